/*
 * Builds the dialog that adds or modifies a custom unit, fills it from the database and passes the
 * typed entry to AddCustomUnit or ModifyCustomUnit. The constructor creates the controls. Fill
 * then loads the reference units and, when modifying, the unit's name and current factor;
 * UpdateOkButton sets OK's state before anything is typed. OkClick turns the fields back into
 * bytes and gets either a refusal text, which is shown while the dialog stays open, or none, which
 * accepts it. An empty category, or a unit that is its category's only one, shows the base-unit
 * text in place of a value and reference.
 */
#include "ui/manage/unit_editor_dialog.h"

#include "core/database/units_database.h"
#include "core/engine/factor_ratio_text.h"
#include "core/engine/last_conversion_record.h"
#include "core/window/custom_units.h"
#include "platform/prompts.h"
#include "ui/common/ok_cancel_buttons.h"
#include "ui/common/text_boundary.h"
#include "ui/manage/name_items.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace quantora {
namespace {

// Limits on typed characters; QLineEdit cuts longer pasted text down to these lengths.
constexpr int kMaxUnitNameLength = 40;
constexpr int kMaxValueLength = 80;

} // namespace

UnitEditorDialog::UnitEditorDialog(UnitsDatabase& database, Prompts& prompts,
                                   const NumberLocale& locale, std::string category, Mode mode,
                                   std::string unit, QWidget* parent)
    : QDialog(parent), database_(database), prompts_(prompts), locale_(locale),
      category_(std::move(category)), mode_(mode), unit_(std::move(unit)) {
    setObjectName(QStringLiteral("UnitEditorDialog"));
    setWindowTitle(mode_ == Mode::Add ? QStringLiteral("Add custom unit")
                                      : QStringLiteral("Modify custom unit"));

    auto* nameLabel = new QLabel(QStringLiteral("Name of Unit"), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMaxLength(kMaxUnitNameLength);
    nameLabel->setBuddy(NameEdit);
    auto* valueLabel = new QLabel(QStringLiteral("One of These Units is Equal To"), this);
    ValueEdit = new QLineEdit(this);
    ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    ValueEdit->setMaxLength(kMaxValueLength);
    valueLabel->setBuddy(ValueEdit);
    ReferenceBox = new QComboBox(this);
    ReferenceBox->setObjectName(QStringLiteral("ReferenceBox"));
    ReferenceBox->setAccessibleName(QStringLiteral("Reference unit"));
    ReferenceBox->setMinimumContentsLength(24);

    const OkCancelButtons buttons = MakeOkCancelButtons(*this);
    OkButton = buttons.ok;
    CancelButton = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(NameEdit);
    layout->addSpacing(6);
    layout->addWidget(valueLabel);
    layout->addWidget(ValueEdit);
    layout->addWidget(ReferenceBox);
    layout->addSpacing(6);
    layout->addWidget(buttons.row);
    setSizeGripEnabled(false);

    // Every edit in either field checks again whether OK may be pressed.
    connect(NameEdit, &QLineEdit::textChanged, this, &UnitEditorDialog::UpdateOkButton);
    connect(ValueEdit, &QLineEdit::textChanged, this, &UnitEditorDialog::UpdateOkButton);
    connect(OkButton, &QPushButton::clicked, this, &UnitEditorDialog::OkClick);

    // UpdateOkButton runs after Fill so that OK reflects what Fill put in the fields; the
    // base-unit text, for one, makes the value field non-empty.
    Fill();
    UpdateOkButton();
    NameEdit->setFocus(Qt::OtherFocusReason);
}

// ShowAsBaseUnit disables the value field, and OkClick relies on that when modifying to tell the
// base-unit case from typed text.
void UnitEditorDialog::ShowAsBaseUnit() {
    ValueEdit->setText(QString::fromLatin1(kBaseUnitText));
    ValueEdit->setEnabled(false);
    ReferenceBox->setEnabled(false);
    // The fields that do not apply read as part of the dialog, not as fields to fill.
    for (QWidget* field : std::initializer_list<QWidget*>{ValueEdit, ReferenceBox}) {
        QPalette colors = field->palette();
        colors.setColor(QPalette::Disabled, QPalette::Base,
                        colors.color(QPalette::Active, QPalette::Window));
        field->setPalette(colors);
    }
}

void UnitEditorDialog::Fill() {
    // Counted before the edited unit is removed, so when modifying, a count of 1 means the unit is
    // its category's only one.
    std::vector<std::string> references = AllUnitNames(database_, category_);
    const int unitCount = static_cast<int>(references.size());
    if (mode_ == Mode::Modify) {
        // A unit cannot be its own reference. erase drops every entry equal to the unit.
        std::erase(references, unit_);
    }
    for (const std::string& name : SortedForDisplay(std::move(references))) {
        AddNameItem(ReferenceBox, name);
    }

    if (mode_ == Mode::Add) {
        // When adding to an empty category, the box has no entries and the new unit becomes the
        // base. Otherwise the first name in display order is preselected.
        if (unitCount == 0) {
            ShowAsBaseUnit();
        } else {
            ReferenceBox->setCurrentIndex(0);
        }
        return;
    }

    NameEdit->setText(FromCp1252(unit_));
    NameEdit->selectAll();
    if (unitCount == 1) {
        // With no other unit the box is empty; index -1 makes OkClick send an empty reference.
        ReferenceBox->setCurrentIndex(-1);
        ShowAsBaseUnit();
        return;
    }
    int index = 0;
    if (const std::optional<std::string> held = HeldReference(database_, category_, unit_)) {
        // The stored reference is preselected when it is still listed. When there is none, or
        // RowOfName gives -1, max turns that into index 0, the first entry.
        index = std::max(RowOfName(ReferenceBox, *held), 0);
    }
    ReferenceBox->setCurrentIndex(index);
    // A local record is handed to FactorRatioText and dropped afterwards, so nothing stored in it
    // goes anywhere else. The value shown is what one of this unit equals in the preselected
    // reference.
    LastConversionRecord scratch;
    ValueEdit->setText(FromCp1252(FactorRatioText(
        database_, category_, unit_, NameOfItem(ReferenceBox, index), locale_, scratch)));
}

void UnitEditorDialog::UpdateOkButton() {
    // Only emptiness is checked; whitespace counts as text, and the database calls judge
    // everything else.
    OkButton->setEnabled(!NameEdit->text().isEmpty() && !ValueEdit->text().isEmpty());
}

void UnitEditorDialog::OkClick() {
    UnitEdit edit;
    edit.category = category_;
    edit.oldName = unit_;
    edit.name = ToCp1252(NameEdit->text());
    edit.valueText = ToCp1252(ValueEdit->text());
    // Empty when the box has no current item.
    edit.reference = NameOfItem(ReferenceBox, ReferenceBox->currentIndex());
    // Adding takes any value reading "(Base Unit)" as the base; modifying only the one the
    // editor put there itself for the category's only unit.
    edit.baseUnit =
        edit.valueText == kBaseUnitText && (mode_ == Mode::Add || !ValueEdit->isEnabled());
    const std::optional<std::string> refusal = mode_ == Mode::Add
                                                   ? AddCustomUnit(database_, edit, reader_)
                                                   : ModifyCustomUnit(database_, edit, reader_);
    // A refusal leaves the fields as typed, so the user can correct them and press OK again.
    if (refusal) {
        prompts_.Beep();
        prompts_.Information(*refusal);
        return;
    }
    accept();
}

} // namespace quantora
