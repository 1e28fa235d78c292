/*
 * Shows the custom category names, sorted for display, in a single-selection list with a column of
 * buttons. Add and Rename open CategoryEditorDialog and refill the list when it is accepted.
 * Remove asks first, then deletes the category from the database and drops only its item. Units
 * opens CustomUnitsDialog on the selected category, placed at an offset from this dialog. changed_
 * collects whether any of these wrote to the database, and UpdateControls enables Rename, Remove
 * and Units only while a category is selected and shows that category's contents text below the
 * list.
 */
#include "ui/manage/custom_categories_dialog.h"

#include "core/database/units_database.h"
#include "core/window/custom_categories.h"
#include "platform/prompts.h"
#include "ui/common/button_column.h"
#include "ui/common/text_boundary.h"
#include "ui/manage/category_editor_dialog.h"
#include "ui/manage/custom_units_dialog.h"
#include "ui/manage/name_items.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantora {

CustomCategoriesDialog::CustomCategoriesDialog(UnitsDatabase& database, Prompts& prompts,
                                               const NumberLocale& locale, QWidget* parent)
    : QDialog(parent), database_(database), prompts_(prompts), locale_(locale) {
    setObjectName(QStringLiteral("CustomCategoriesDialog"));
    setWindowTitle(QStringLiteral("Custom Categories"));

    CategoryList = new QListWidget(this);
    CategoryList->setObjectName(QStringLiteral("CategoryList"));
    CategoryList->setAccessibleName(QStringLiteral("Custom categories"));
    CategoryList->setSelectionMode(QAbstractItemView::SingleSelection);
    ContentsLabel = new QLabel(this);
    ContentsLabel->setObjectName(QStringLiteral("ContentsLabel"));
    // One text line plus 4 pixels, so the label keeps its height while it is empty.
    ContentsLabel->setMinimumHeight(ContentsLabel->fontMetrics().height() + 4);

    const ButtonColumn column = MakeButtonColumn(this, {{"Add", "AddButton"},
                                                        {"Rename", "RenameButton"},
                                                        {"Remove", "RemoveButton"},
                                                        {"Units", "UnitsButton"},
                                                        {"&Close", "CloseButton"}});
    AddButton = column.buttons[0];
    RenameButton = column.buttons[1];
    RemoveButton = column.buttons[2];
    UnitsButton = column.buttons[3];
    CloseButton = column.buttons[4];
    auto* layout = new QGridLayout(this);
    layout->addWidget(CategoryList, 0, 0);
    layout->addLayout(column.layout, 0, 1);
    layout->addWidget(ContentsLabel, 1, 0, 1, 2);
    resize(360, 280);

    connect(CategoryList, &QListWidget::itemSelectionChanged, this,
            &CustomCategoriesDialog::UpdateControls);
    connect(AddButton, &QPushButton::clicked, this, [this] { EditCategory(false); });
    connect(RenameButton, &QPushButton::clicked, this, [this] { EditCategory(true); });
    connect(RemoveButton, &QPushButton::clicked, this, &CustomCategoriesDialog::RemoveClick);
    connect(UnitsButton, &QPushButton::clicked, this, &CustomCategoriesDialog::UnitsClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    FillList();
}

void CustomCategoriesDialog::FillList() {
    // Blocks itemSelectionChanged during clear and refill, so UpdateControls runs once at the end
    // instead of once per removed item.
    const QSignalBlocker blocker(CategoryList);
    CategoryList->clear();
    for (const std::string& name : SortedForDisplay(CustomCategoryNames(database_))) {
        AddNameItem(CategoryList, name);
    }
    // No row is selected after a refill, so the selection-dependent buttons stay disabled until
    // the user picks a category.
    CategoryList->setCurrentRow(-1);
    UpdateControls();
}

void CustomCategoriesDialog::UpdateControls() {
    const bool selected = !CategoryList->selectedItems().isEmpty();
    RenameButton->setEnabled(selected);
    RemoveButton->setEnabled(selected);
    UnitsButton->setEnabled(selected);
    ContentsLabel->setText(
        selected ? FromCp1252(CategoryContentsText(database_, SelectedName(CategoryList)))
                 : QString());
}

void CustomCategoriesDialog::EditCategory(bool rename) {
    CategoryEditorDialog editor(database_, prompts_,
                                rename ? CategoryEditorDialog::Mode::Rename
                                       : CategoryEditorDialog::Mode::Add,
                                rename ? SelectedName(CategoryList) : std::string(), this);
    // On cancel the list and changed_ stay as they were, but the controls are still refreshed.
    if (editor.exec() == QDialog::Accepted) {
        changed_ = true;
        FillList();
    }
    UpdateControls();
}

void CustomCategoriesDialog::RemoveClick() {
    const QList<QListWidgetItem*> selected = CategoryList->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    prompts_.Beep();
    if (!prompts_.YesCancel(kRemoveCategoryQuestion)) {
        return;
    }
    // The name is read from the item before the item is taken out. Only that one item is deleted,
    // so the other rows keep their places without a refill.
    database_.DeleteCategory(NameOfItem(selected.front()));
    changed_ = true;
    delete CategoryList->takeItem(CategoryList->row(selected.front()));
    CategoryList->clearSelection();
    UpdateControls();
}

void CustomCategoriesDialog::UnitsClick() {
    // The child dialog opens at this dialog's position shifted by the same offset on both axes,
    // instead of centred on the screen.
    const int offset = ChildDialogOffset(this);
    CustomUnitsDialog units(database_, prompts_, locale_, SelectedName(CategoryList), this,
                            pos() + QPoint(offset, offset));
    units.exec();
    // The OR keeps changed_ true once any earlier action has set it.
    changed_ = changed_ || units.DatabaseChanged();
    // Refreshes the contents text, since the selected category's units may have changed.
    UpdateControls();
}

} // namespace quantora
