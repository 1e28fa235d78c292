/*
 * Lets the user pick any category in a combo box, lists that category's custom units, and edits
 * them through UnitEditorDialog. The combo holds every category the database walks, sorted for
 * display. Changing the combo refills the unit list through FillUnits, which then calls
 * UpdateControls. UpdateControls disables the whole unit side for a category that
 * CustomUnitsAllowed refuses. Otherwise it enables Modify and Remove only while a unit is
 * selected, and describes that unit. Each edit or removal refills the list from the database, and
 * changed_ is set once something was written.
 */
#include "ui/manage/custom_units_dialog.h"

#include "core/database/units_database.h"
#include "core/window/custom_units.h"
#include "platform/prompts.h"
#include "ui/common/button_column.h"
#include "ui/common/text_boundary.h"
#include "ui/manage/name_items.h"
#include "ui/manage/unit_editor_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantora {
namespace {

// Walks the database's own current-category cursor. When the loop ends, HasCategory is false, so
// the cursor is left past the last category.
std::vector<std::string> AllCategoryNames(UnitsDatabase& database) {
    std::vector<std::string> names;
    for (database.FirstCategory(); database.HasCategory(); database.NextCategory()) {
        names.push_back(database.CurrentCategoryName());
    }
    return names;
}

} // namespace

CustomUnitsDialog::CustomUnitsDialog(UnitsDatabase& database, Prompts& prompts,
                                     const NumberLocale& locale, const std::string& category,
                                     QWidget* parent, std::optional<QPoint> position)
    : QDialog(parent), database_(database), prompts_(prompts), locale_(locale) {
    setObjectName(QStringLiteral("CustomUnitsDialog"));
    setWindowTitle(QStringLiteral("Custom Units"));

    auto* categoryLabel = new QLabel(QStringLiteral("In This Category:"), this);
    CategoryBox = new QComboBox(this);
    CategoryBox->setObjectName(QStringLiteral("CategoryBox"));
    CategoryBox->setMinimumContentsLength(24);
    categoryLabel->setBuddy(CategoryBox);
    UnitList = new QListWidget(this);
    UnitList->setObjectName(QStringLiteral("UnitList"));
    UnitList->setAccessibleName(QStringLiteral("Custom units"));
    UnitList->setSelectionMode(QAbstractItemView::SingleSelection);
    DescriptionLabel = new QLabel(this);
    DescriptionLabel->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionLabel->setWordWrap(true);
    DescriptionLabel->setMinimumHeight(DescriptionLabel->fontMetrics().height() * 2);
    DescriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const ButtonColumn column = MakeButtonColumn(this, {{"Add", "AddButton"},
                                                        {"Modify", "ModifyButton"},
                                                        {"Remove", "RemoveButton"},
                                                        {"Close", "CloseButton"}});
    AddButton = column.buttons[0];
    ModifyButton = column.buttons[1];
    RemoveButton = column.buttons[2];
    CloseButton = column.buttons[3];
    auto* layout = new QGridLayout(this);
    layout->addWidget(categoryLabel, 0, 0);
    layout->addWidget(CategoryBox, 1, 0);
    layout->addWidget(UnitList, 2, 0);
    layout->addLayout(column.layout, 1, 1, 2, 1);
    layout->addWidget(DescriptionLabel, 3, 0, 1, 2);
    resize(380, 320);

    for (const std::string& name : SortedForDisplay(AllCategoryNames(database_))) {
        AddNameItem(CategoryBox, name);
    }
    // When the name is not found as given, the database is asked to select it and its current
    // category name is tried instead. If that also fails, the first category is shown.
    int preselected = RowOfName(CategoryBox, category);
    if (preselected < 0 && database_.SelectCategory(category)) {
        preselected = RowOfName(CategoryBox, database_.CurrentCategoryName());
    }
    CategoryBox->setCurrentIndex(preselected >= 0 ? preselected : 0);

    // Connected after the preselection, so setting the index does not run FillUnits. FillUnits is
    // then called explicitly, once.
    connect(CategoryBox, &QComboBox::currentIndexChanged, this, &CustomUnitsDialog::FillUnits);
    connect(UnitList, &QListWidget::itemSelectionChanged, this, &CustomUnitsDialog::UpdateControls);
    connect(AddButton, &QPushButton::clicked, this, [this] { EditUnit(false); });
    connect(ModifyButton, &QPushButton::clicked, this, [this] { EditUnit(true); });
    connect(RemoveButton, &QPushButton::clicked, this, &CustomUnitsDialog::RemoveClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    FillUnits();
    // An explicit position wins; otherwise the dialog is centred on the screen.
    if (position) {
        move(*position);
    } else {
        CentreOnScreen(this);
    }
}

std::string CustomUnitsDialog::SelectedCategory() const {
    return NameOfItem(CategoryBox, CategoryBox->currentIndex());
}

void CustomUnitsDialog::FillUnits() {
    // Blocks itemSelectionChanged while the list is cleared and refilled; UpdateControls runs once
    // at the end.
    const QSignalBlocker blocker(UnitList);
    UnitList->clear();
    for (const std::string& name :
         SortedForDisplay(CustomUnitNames(database_, SelectedCategory()))) {
        AddNameItem(UnitList, name);
    }
    // No unit is selected after a refill, so Modify and Remove start disabled.
    UnitList->setCurrentRow(-1);
    UpdateControls();
}

void CustomUnitsDialog::UpdateControls() {
    const std::string category = SelectedCategory();
    // The list is still filled for such a category, but shown disabled with the explanation text
    // below it.
    if (!CustomUnitsAllowed(category)) {
        UnitList->setEnabled(false);
        AddButton->setEnabled(false);
        ModifyButton->setEnabled(false);
        RemoveButton->setEnabled(false);
        DescriptionLabel->setText(QString::fromLatin1(kNoCustomUnitsText));
        return;
    }
    UnitList->setEnabled(true);
    AddButton->setEnabled(true);
    // Add needs only an allowed category; Modify and Remove also need a selected unit.
    const bool selected = !UnitList->selectedItems().isEmpty();
    ModifyButton->setEnabled(selected);
    RemoveButton->setEnabled(selected);
    DescriptionLabel->setText(selected ? FromCp1252(DescribeCustomUnit(
                                             database_, category, SelectedName(UnitList), locale_))
                                       : QString());
}

void CustomUnitsDialog::EditUnit(bool modify) {
    UnitEditorDialog editor(database_, prompts_, locale_, SelectedCategory(),
                            modify ? UnitEditorDialog::Mode::Modify : UnitEditorDialog::Mode::Add,
                            modify ? SelectedName(UnitList) : std::string(), this);
    if (editor.exec() == QDialog::Accepted) {
        changed_ = true;
    }
    // The list is refilled even after a cancel, which clears the selection.
    FillUnits();
}

void CustomUnitsDialog::RemoveClick() {
    // Read before the prompt, while the unit is still selected; Remove is enabled only while a
    // unit is selected.
    const std::string unit = SelectedName(UnitList);
    prompts_.Beep();
    if (prompts_.YesCancel(kRemoveUnitQuestion)) {
        database_.DeleteUnit(SelectedCategory(), unit);
        changed_ = true;
    }
    // The list is refilled after either answer, so the selection is cleared in both cases.
    FillUnits();
}

} // namespace quantora
