/*
 * Asks for the name of a custom category: either a new category, or a new name for `category_`.
 * OkClick converts the text to the engine's encoding and passes it to AddCustomCategory or
 * RenameCustomCategory. If a refusal comes back, it is shown with a beep and the dialog stays
 * open; with no refusal, the dialog is accepted.
 */
#include "ui/manage/category_editor_dialog.h"

#include "core/window/custom_categories.h"
#include "platform/prompts.h"
#include "ui/common/ok_cancel_buttons.h"
#include "ui/common/text_boundary.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace quantora {

CategoryEditorDialog::CategoryEditorDialog(UnitsDatabase& database, Prompts& prompts, Mode mode,
                                           std::string category, QWidget* parent)
    : QDialog(parent), database_(database), prompts_(prompts), mode_(mode),
      category_(std::move(category)) {
    setObjectName(QStringLiteral("CategoryEditorDialog"));
    setWindowTitle(mode_ == Mode::Add ? QStringLiteral("Add Custom Category")
                                      : QStringLiteral("Rename Custom Category"));

    auto* label = new QLabel(QStringLiteral("Name of Category"), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    // Wide enough for about 36 average characters of the edit's font.
    NameEdit->setMinimumWidth(NameEdit->fontMetrics().averageCharWidth() * 36);
    label->setBuddy(NameEdit);
    const OkCancelButtons buttons = MakeOkCancelButtons(*this);
    OkButton = buttons.ok;
    CancelButton = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(NameEdit);
    layout->addSpacing(6);
    layout->addWidget(buttons.row);

    // OK is enabled only while the name is non-empty, so OkClick never receives an empty name.
    connect(NameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { OkButton->setEnabled(!text.isEmpty()); });
    connect(OkButton, &QPushButton::clicked, this, &CategoryEditorDialog::OkClick);

    if (mode_ == Mode::Rename) {
        NameEdit->setText(FromCp1252(category_));
        // Selecting the old name lets typing replace it outright.
        NameEdit->selectAll();
    }
    // Sets the initial state for Add mode, where the text never changes before the dialog shows.
    OkButton->setEnabled(!NameEdit->text().isEmpty());
    NameEdit->setFocus(Qt::OtherFocusReason);
}

void CategoryEditorDialog::OkClick() {
    const std::string name = ToCp1252(NameEdit->text());
    const std::optional<std::string> refusal =
        mode_ == Mode::Add ? AddCustomCategory(database_, name)
                           : RenameCustomCategory(database_, category_, name);
    // The dialog stays open with the entered name, so the user can correct it or cancel.
    if (refusal) {
        prompts_.Beep();
        prompts_.Information(*refusal);
        return;
    }
    accept();
}

} // namespace quantora
