/*
 * Manages which categories and units are shown, using two CheckListWidget lists: categories on the
 * left, and on the right the units of one category, shownCategory_. Checks and order change only
 * the lists' rows until an Accept button hands them to the database through AcceptCategoryRows or
 * AcceptUnitRows; the Reset buttons reload the rows from the database. Activating a category with
 * a double click or Enter shows its units, while merely selecting it only updates the counter
 * above the list. Categories and Units open the custom dialogs and afterwards rebuild the rows,
 * carrying over the user's unaccepted checks through RestoreRememberedRows. changed_ records any
 * database write for the owner.
 */
#include "ui/manage/manage_dialog.h"

#include "core/database/units_database.h"
#include "core/settings/settings_record.h"
#include "platform/prompts.h"
#include "ui/common/text_boundary.h"
#include "ui/manage/check_list_widget.h"
#include "ui/manage/custom_categories_dialog.h"
#include "ui/manage/custom_units_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantora {
namespace {

// Shown when AcceptCategoryRows refuses the category rows.
constexpr const char* kNoCategoryChecked = "You have to choose at least one category.";

QPushButton* MakeButton(QWidget* parent, const char* caption, const char* name) {
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    // No button here becomes the dialog's default, so an Enter that the lists do not take presses
    // no button.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

ManageDialog::ManageDialog(UnitsDatabase& database, SettingsRecord& settings, Prompts& prompts,
                           const NumberLocale& locale, QWidget* parent)
    : QDialog(parent), database_(database), settings_(settings), prompts_(prompts),
      locale_(locale) {
    setObjectName(QStringLiteral("ManageDialog"));
    setWindowTitle(QStringLiteral("Manage Units and Categories"));

    CreateControls();
    ArrangeControls();
    ConnectControls();

    // Showing the dialog.
    SortCategoriesBox->setChecked(settings_.GeSoCate);
    // Dragging is disabled while categories are kept sorted, since a drag would break the
    // alphabetical order.
    CategoryList->SetMovingAllowed(!settings_.GeSoCate);
    ShowHiddenBox->setChecked(settings_.showhidden);
    // Connected after the initial states are set, so those setChecked calls do not run the
    // handlers.
    connect(SortCategoriesBox, &QCheckBox::toggled, this, &ManageDialog::SortCategoriesToggled);
    connect(ShowHiddenBox, &QCheckBox::toggled, this, &ManageDialog::ShowHiddenToggled);

    CategoryList->SetRows(CategoryCheckRows(database_));
    // Selects the first category and shows its units. With no categories, SelectRow(0) clears the
    // selection and ShowUnits receives an empty name.
    CategoryList->SelectRow(0);
    ShowUnits(CategoryList->SelectedName(), 0);
}

// The category list and its buttons, the unit list with its counters and buttons, Close.
void ManageDialog::CreateControls() {
    CategoryList = new CheckListWidget(this);
    CategoryList->setObjectName(QStringLiteral("CategoryList"));
    CategoryList->setAccessibleName(QStringLiteral("Categories"));
    CategoryCounter = MakeLabel(this, "CategoryCounter");
    ResetCategoriesButton = MakeButton(this, "&Reset", "ResetCategoriesButton");
    CategoriesButton = MakeButton(this, "&Categories", "CategoriesButton");
    AcceptCategoriesButton = MakeButton(this, "&Accept", "AcceptCategoriesButton");
    SortCategoriesBox =
        new QCheckBox(QStringLiteral("&Sort Categories in Alphabetical Order"), this);
    SortCategoriesBox->setObjectName(QStringLiteral("SortCategoriesBox"));
    // The false flag builds the category commands; the unit list gets the unit set below.
    CategoryPopup = CreatePopup(CategoryList, "CategoryPopup", false);

    UnitList = new CheckListWidget(this);
    UnitList->setObjectName(QStringLiteral("UnitList"));
    UnitList->setAccessibleName(QStringLiteral("Units"));
    ShownCategoryLabel = MakeLabel(this, "ShownCategoryLabel");
    UnitCountLabel = MakeLabel(this, "UnitCountLabel");
    VisibleCountLabel = MakeLabel(this, "VisibleCountLabel");
    ResetUnitsButton = MakeButton(this, "R&eset", "ResetUnitsButton");
    UnitsButton = MakeButton(this, "&Units", "UnitsButton");
    AcceptUnitsButton = MakeButton(this, "Acce&pt", "AcceptUnitsButton");
    UnitPopup = CreatePopup(UnitList, "UnitPopup", true);

    ShowHiddenBox =
        new QCheckBox(QStringLiteral("Show &Hidden  (ignore visibility settings)"), this);
    ShowHiddenBox->setObjectName(QStringLiteral("ShowHiddenBox"));
    CloseButton = MakeButton(this, "C&lose", "CloseButton");
}

// Categories on the left, the units of one of them on the right.
void ManageDialog::ArrangeControls() {
    auto* categoryHead = new QHBoxLayout;
    auto* categoriesLabel = new QLabel(QStringLiteral("Categories:"), this);
    categoriesLabel->setBuddy(CategoryList);
    categoryHead->addWidget(categoriesLabel);
    categoryHead->addStretch();
    categoryHead->addWidget(CategoryCounter);
    auto* categoryButtons = new QHBoxLayout;
    categoryButtons->addWidget(ResetCategoriesButton);
    categoryButtons->addWidget(CategoriesButton);
    categoryButtons->addWidget(AcceptCategoriesButton);

    auto* unitHead = new QHBoxLayout;
    auto* unitsLabel = new QLabel(QStringLiteral("Units of Category:"), this);
    unitsLabel->setBuddy(UnitList);
    unitHead->addWidget(unitsLabel);
    unitHead->addWidget(ShownCategoryLabel, 1);
    auto* unitCounters = new QHBoxLayout;
    unitCounters->addWidget(new QLabel(QStringLiteral("Units:"), this));
    unitCounters->addWidget(UnitCountLabel);
    unitCounters->addSpacing(16);
    unitCounters->addWidget(new QLabel(QStringLiteral("Visible:"), this));
    unitCounters->addWidget(VisibleCountLabel);
    unitCounters->addStretch();
    auto* unitButtons = new QHBoxLayout;
    unitButtons->addWidget(ResetUnitsButton);
    unitButtons->addWidget(UnitsButton);
    unitButtons->addWidget(AcceptUnitsButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ShowHiddenBox);
    bottom->addStretch();
    bottom->addWidget(CloseButton);

    auto* layout = new QGridLayout(this);
    layout->addLayout(categoryHead, 0, 0);
    layout->addWidget(CategoryList, 1, 0);
    layout->addLayout(categoryButtons, 2, 0);
    layout->addWidget(SortCategoriesBox, 3, 0);
    layout->addLayout(unitHead, 0, 1);
    layout->addWidget(UnitList, 1, 1);
    layout->addLayout(unitCounters, 2, 1);
    layout->addLayout(unitButtons, 3, 1);
    layout->addLayout(bottom, 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    resize(620, 440);
}

void ManageDialog::ConnectControls() {
    connect(CategoryList, &QListWidget::itemSelectionChanged, this,
            &ManageDialog::CategoryListClick);
    connect(CategoryList, &CheckListWidget::RowActivated, this,
            &ManageDialog::CategoryListActivated);
    connect(ResetCategoriesButton, &QPushButton::clicked, this,
            &ManageDialog::ResetCategoriesClick);
    connect(CategoriesButton, &QPushButton::clicked, this, &ManageDialog::CategoriesClick);
    connect(AcceptCategoriesButton, &QPushButton::clicked, this,
            &ManageDialog::AcceptCategoriesClick);
    connect(ResetUnitsButton, &QPushButton::clicked, this, &ManageDialog::ResetUnitsClick);
    connect(UnitsButton, &QPushButton::clicked, this, &ManageDialog::UnitsClick);
    connect(AcceptUnitsButton, &QPushButton::clicked, this, &ManageDialog::AcceptUnitsClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

QMenu* ManageDialog::CreatePopup(CheckListWidget* list, const char* name, bool unitCommands) {
    auto* popup = new QMenu(this);
    popup->setObjectName(QLatin1String(name));
    const auto add = [popup](const char* caption, const char* actionName, auto handler) {
        QAction* action = popup->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(actionName));
        // The popup is the connection's context, so the connection ends when the popup is
        // destroyed.
        QObject::connect(action, &QAction::triggered, popup, handler);
    };
    // Builds a handler that changes only the list's rows, not the database. SetRows clears the
    // selection, so the selected row is read first and restored afterwards.
    const auto checks = [list](CheckCommand command) {
        return [list, command] {
            CheckRows rows = list->Rows();
            ApplyCheckCommand(rows, command);
            const int selected = list->SelectedRow();
            list->SetRows(rows);
            list->SelectRow(selected);
        };
    };
    add(unitCommands ? "&Select All" : "&Select all",
        unitCommands ? "UnitsSelectAll" : "CategoriesSelectAll", checks(CheckCommand::CheckAll));
    add("&Unselect All", unitCommands ? "UnitsUnselectAll" : "CategoriesUnselectAll",
        checks(CheckCommand::UncheckAll));
    add("&Invert Selection", unitCommands ? "UnitsInvertSelection" : "CategoriesInvertSelection",
        checks(CheckCommand::Invert));
    popup->addSeparator();
    if (unitCommands) {
        add("&Alphabetical Order", "UnitsAlphabeticalOrder",
            [this] { SortUnitList(UnitOrder::ByName); });
        add("&Default Order", "UnitsDefaultOrder",
            [this] { SortUnitList(UnitOrder::ByDefaultOrder); });
    } else {
        add("&Alphabetical Order", "CategoriesAlphabeticalOrder", [this] { SortCategoryList(); });
    }
    // Right-clicking a list opens its popup at the click point, mapped to screen coordinates.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, popup,
            [list, popup](const QPoint& position) { popup->popup(list->mapToGlobal(position)); });
    return popup;
}

void ManageDialog::ShowUnits(const std::string& category, int selectRow) {
    shownCategory_ = category;
    ShownCategoryLabel->setText(FromCp1252(category));
    UnitList->SetRows(UnitCheckRows(database_, category));
    // A negative selectRow becomes row 0; an empty list gets no selection.
    UnitList->SelectRow(UnitList->count() > 0 ? std::max(selectRow, 0) : -1);
    // The counters come from the database, so checks that have not been accepted are not counted.
    const UnitTally tally = CountUnits(database_, category);
    ShowUnitCounters(tally.units, tally.visible);
}

void ManageDialog::ShowCategoryCounter() {
    const std::string category = CategoryList->SelectedName();
    // SelectedName is empty when nothing is selected; in that case the counter is cleared.
    if (CategoryList->SelectedRow() < 0) {
        CategoryCounter->clear();
        return;
    }
    const UnitTally tally = CountUnits(database_, category);
    CategoryCounter->setText(
        QStringLiteral("Units/Visible    %1/%2").arg(tally.units).arg(tally.visible));
}

void ManageDialog::ShowUnitCounters(int units, int visible) {
    UnitCountLabel->setText(QString::number(units));
    VisibleCountLabel->setText(QString::number(visible));
}

void ManageDialog::SortCategoryList() {
    const std::string selected = CategoryList->SelectedName();
    const bool hadSelection = CategoryList->SelectedRow() >= 0;
    CheckRows rows = CategoryList->Rows();
    SortCheckRowsByName(rows);
    CategoryList->SetRows(rows);
    // The same name is selected again, and a negative row from CheckRowOf becomes row 0. Without
    // an earlier selection, row 0 is selected.
    CategoryList->SelectRow(hadSelection ? std::max(CheckRowOf(rows, selected), 0) : 0);
}

void ManageDialog::SortUnitList(UnitOrder order) {
    const std::string selected = UnitList->SelectedName();
    const CheckRows rows = OrderUnitCheckRows(database_, shownCategory_, UnitList->Rows(), order);
    UnitList->SetRows(rows);
    // Unlike the Reset handlers, a negative row here is passed through, which leaves no unit
    // selected.
    UnitList->SelectRow(CheckRowOf(rows, selected));
}

void ManageDialog::CategoryListClick() {
    // Selecting a category only updates the counter; its units are shown only when the row is
    // activated.
    ShowCategoryCounter();
}

void ManageDialog::CategoryListActivated(int row) {
    const CheckRows& rows = CategoryList->Rows();
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
        ShowUnits(rows[static_cast<std::size_t>(row)].Name, 0);
    }
}

void ManageDialog::ResetCategoriesClick() {
    const std::string selected = CategoryList->SelectedName();
    CheckRows rows = CategoryCheckRows(database_);
    // Reset keeps the sort setting, so a reset list is sorted again when sorting is on.
    if (settings_.GeSoCate) {
        SortCheckRowsByName(rows);
    }
    CategoryList->SetRows(rows);
    CategoryList->SelectRow(std::max(CheckRowOf(rows, selected), 0));
}

void ManageDialog::AcceptCategoriesClick() {
    // When the rows are refused, nothing is written and changed_ is left as it was.
    if (!AcceptCategoryRows(database_, CategoryList->Rows())) {
        prompts_.Warning(kNoCategoryChecked);
        return;
    }
    changed_ = true;
}

void ManageDialog::ResetUnitsClick() {
    const std::string selected = UnitList->SelectedName();
    const CheckRows rows = UnitCheckRows(database_, shownCategory_);
    UnitList->SetRows(rows);
    UnitList->SelectRow(std::max(CheckRowOf(rows, selected), 0));
}

void ManageDialog::AcceptUnitsClick() {
    const CheckRows& rows = UnitList->Rows();
    AcceptUnitRows(database_, shownCategory_, rows);
    changed_ = true;
    // The counters are taken from the accepted rows without reading the database again; for
    // example, 10 rows with 7 checked show 10 and 7.
    ShowUnitCounters(static_cast<int>(rows.size()), CheckedCount(rows));
    // The category counter is refreshed only when it shows the category just accepted.
    if (CategoryList->SelectedName() == shownCategory_) {
        ShowCategoryCounter();
    }
}

void ManageDialog::CategoriesClick() {
    // The unaccepted rows and selections are saved before the child dialog, which can add, rename
    // or remove categories.
    const CheckRows rememberedCategories = CategoryList->Rows();
    const CheckRows rememberedUnits = UnitList->Rows();
    const std::string selectedCategory = CategoryList->SelectedName();
    const std::string selectedUnit = UnitList->SelectedName();
    const std::string shownBefore = shownCategory_;

    CustomCategoriesDialog categories(database_, prompts_, locale_, this);
    categories.exec();
    changed_ = changed_ || categories.DatabaseChanged();

    CheckRows rows = CategoryCheckRows(database_);
    // Every row starts checked, and RestoreRememberedRows then applies the remembered rows, so
    // categories the user had not seen start checked.
    ApplyCheckCommand(rows, CheckCommand::CheckAll);
    RestoreRememberedRows(rows, rememberedCategories, settings_.GeSoCate);
    CategoryList->SetRows(rows);
    CategoryList->SelectRow(std::max(CheckRowOf(rows, selectedCategory), 0));

    // The units shown are now those of the selected category, which may differ from shownBefore.
    const std::string category = CategoryList->SelectedName();
    CheckRows units = UnitCheckRows(database_, category);
    // Remembered unit checks are restored only when the same category is shown again; otherwise
    // the units come straight from the database.
    if (category == shownBefore) {
        ApplyCheckCommand(units, CheckCommand::CheckAll);
        RestoreRememberedRows(units, rememberedUnits, false);
    }
    shownCategory_ = category;
    ShownCategoryLabel->setText(FromCp1252(category));
    UnitList->SetRows(units);
    UnitList->SelectRow(std::max(CheckRowOf(units, selectedUnit), 0));
    const UnitTally tally = CountUnits(database_, category);
    ShowUnitCounters(tally.units, tally.visible);
}

void ManageDialog::UnitsClick() {
    const CheckRows rememberedUnits = UnitList->Rows();
    const std::string selectedUnit = UnitList->SelectedName();

    // No position is passed, so the units dialog is centred on the screen.
    CustomUnitsDialog units(database_, prompts_, locale_, shownCategory_, this);
    units.exec();
    changed_ = changed_ || units.DatabaseChanged();

    CheckRows rows = UnitCheckRows(database_, shownCategory_);
    ApplyCheckCommand(rows, CheckCommand::CheckAll);
    RestoreRememberedRows(rows, rememberedUnits, false);
    UnitList->SetRows(rows);
    UnitList->SelectRow(std::max(CheckRowOf(rows, selectedUnit), 0));
    const UnitTally tally = CountUnits(database_, shownCategory_);
    ShowUnitCounters(tally.units, tally.visible);
    // The category counter is refreshed too, since custom units may have been added or removed.
    ShowCategoryCounter();
}

void ManageDialog::SortCategoriesToggled(bool on) {
    settings_.GeSoCate = on;
    // Turning sorting off only allows dragging again; the current order is kept.
    CategoryList->SetMovingAllowed(!on);
    if (on) {
        SortCategoryList();
    }
}

void ManageDialog::ShowHiddenToggled(bool on) {
    settings_.showhidden = on;
    // The database hides hidden entries exactly when the box is unchecked.
    database_.SetHideHidden(!on);
}

} // namespace quantora
