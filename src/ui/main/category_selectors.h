#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QMainWindow;
class QToolBar;
class QToolButton;

namespace quantora {

class CategoryMenu;
class CategoryTabBar;
class UnitsDatabase;

// The places where the user picks a category: the category menu `PopupMenu1`, the toolbar button
// `ToolbarButton973` that opens it and shows the current category, the category tabs, the keys
// that step to the next or the previous category, and the hidden selector `ComboBox3` that
// holds the current one. All list the categories the database shows, in its order. Picking one
// is reported; the window decides what follows.
class CategorySelectors : public QObject {
    Q_OBJECT
public:
    // The button and the selector stand on `toolbar`; the menu and the step keys are the
    // window's.
    CategorySelectors(QMainWindow& window, CategoryTabBar& tabs, QToolBar& toolbar);

    CategoryMenu* PopupMenu1 = nullptr;
    QToolButton* ToolbarButton973 = nullptr;
    QComboBox* ComboBox3 = nullptr;

    // The categories shown, in their order.
    const std::vector<std::string>& Names() const { return names_; }
    // Lists the categories the database shows; the tabs carry them only when `tabsShown`.
    void Fill(UnitsDatabase& database, bool tabsShown);
    // Shows `category` as the current one in the selector and on the button, and on the tabs
    // when `selectTab`, without reporting a pick.
    void Select(const std::string& category, bool selectTab, bool tabsShown);
    // Makes the category of this caption the selector's current one; false when none is shown.
    bool SetCurrent(const QString& name);
    // The selector's current category; empty when there is none.
    std::string Current() const;
    // The menu's columns for the number of categories, and the button wide enough for the
    // widest of them.
    void ArrangeMenu();
    void SizeButton();

Q_SIGNALS:
    // The user picked the category of this caption; `fromTabs` when by the tabs.
    void CategoryChosen(const QString& name, bool fromTabs);

private:
    void PopupMenu1Popup();
    void TabControl1Change(int index);
    void StepCategory(int step);
    void ChooseAt(int index, bool fromTabs);

    CategoryTabBar& tabs_;
    std::vector<std::string> names_;
    int checkedItem_ = 0;
};

} // namespace quantora
