#pragma once

#include "core/engine/number_locale.h"
#include "core/window/check_rows.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

namespace quantora {

class CheckListWidget;
class Prompts;
class UnitsDatabase;
struct SettingsRecord;

// Decides which categories and units the window offers and in which order. Both lists are
// edited freely and reach the database only by their accept buttons; the two check boxes
// write their settings at once. The owner rebuilds its lists when the dialog has closed.
class ManageDialog : public QDialog {
    Q_OBJECT
public:
    ManageDialog(UnitsDatabase& database, SettingsRecord& settings, Prompts& prompts,
                 const NumberLocale& locale, QWidget* parent = nullptr);

    // Whether an accept or a child dialog changed the database.
    bool DatabaseChanged() const { return changed_; }

private:
    void CreateControls();
    void ArrangeControls();
    void ConnectControls();
    QMenu* CreatePopup(CheckListWidget* list, const char* name, bool unitCommands);
    void ShowUnits(const std::string& category, int selectRow);
    void ShowCategoryCounter();
    void ShowUnitCounters(int units, int visible);
    void SortCategoryList();
    void SortUnitList(UnitOrder order);

    void CategoryListClick();
    void CategoryListActivated(int row);
    void ResetCategoriesClick();
    void AcceptCategoriesClick();
    void CategoriesClick();
    void ResetUnitsClick();
    void AcceptUnitsClick();
    void UnitsClick();
    void SortCategoriesToggled(bool on);
    void ShowHiddenToggled(bool on);

    UnitsDatabase& database_;
    SettingsRecord& settings_;
    Prompts& prompts_;
    NumberLocale locale_;
    bool changed_ = false;
    std::string shownCategory_; // the category whose units the unit list shows

    CheckListWidget* CategoryList = nullptr;
    QLabel* CategoryCounter = nullptr;
    QPushButton* ResetCategoriesButton = nullptr;
    QPushButton* CategoriesButton = nullptr;
    QPushButton* AcceptCategoriesButton = nullptr;
    QCheckBox* SortCategoriesBox = nullptr;
    QMenu* CategoryPopup = nullptr;
    CheckListWidget* UnitList = nullptr;
    QLabel* ShownCategoryLabel = nullptr;
    QLabel* UnitCountLabel = nullptr;
    QLabel* VisibleCountLabel = nullptr;
    QPushButton* ResetUnitsButton = nullptr;
    QPushButton* UnitsButton = nullptr;
    QPushButton* AcceptUnitsButton = nullptr;
    QMenu* UnitPopup = nullptr;
    QCheckBox* ShowHiddenBox = nullptr;
    QPushButton* CloseButton = nullptr;
};

} // namespace quantora
