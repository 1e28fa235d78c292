/*
 * Keeps four category pickers in step over one list of names taken from the database. The hidden
 * combo box holds the current index, the menu and the tabs list the same names in the same order,
 * and the toolbar button shows the current name. Fill has to run first, because Select, Current,
 * ChooseAt and the menu all index into names_. A pick from the menu, the tabs or the step keys
 * becomes CategoryChosen carrying the name. Fill and Select change the tabs with their signals
 * blocked, so a change made from code is never reported as a pick.
 */
#include "ui/main/category_selectors.h"

#include "core/text/name_folding.h"
#include "core/window/category_selection.h"
#include "ui/common/text_boundary.h"
#include "ui/main/category_menu.h"
#include "ui/main/category_tab_bar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace quantora {
namespace {

// The margin is added to the widest caption's width and the minimum is a floor on the button's
// width; see SizeButton.
constexpr int kCategoryButtonMargin = 25;
constexpr int kCategoryButtonMinimum = 111;

// A name shown where an ampersand would mark an access key.
QString Literal(const std::string& name) {
    // A doubled ampersand is shown as itself instead of underlining the next letter.
    return FromCp1252(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

CategorySelectors::CategorySelectors(QMainWindow& window, CategoryTabBar& tabs, QToolBar& toolbar)
    : QObject(&window), tabs_(tabs) {
    PopupMenu1 = new CategoryMenu(&window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, &CategorySelectors::PopupMenu1Popup);
    connect(PopupMenu1, &CategoryMenu::CategoryChosen, this,
            [this](int index) { ChooseAt(index, false); });
    // A tab change is reported as a pick with `fromTabs` set. Fill and Select block this signal
    // while they set the tabs.
    connect(&tabs_, &CategoryTabBar::currentChanged, this, &CategorySelectors::TabControl1Change);

    ToolbarButton973 = new QToolButton(&toolbar);
    ToolbarButton973->setObjectName(QStringLiteral("ToolbarButton973"));
    ToolbarButton973->setPopupMode(QToolButton::InstantPopup);
    ToolbarButton973->setMenu(PopupMenu1);
    ToolbarButton973->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolbarButton973->setAccessibleName(QStringLiteral("Category"));
    toolbar.addWidget(ToolbarButton973);
    ComboBox3 = new QComboBox(&toolbar);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setToolTip(QStringLiteral("Choose Unit Category"));
    // The selector is never shown, but its current index is what Current, StepCategory and the
    // menu's check mark read.
    ComboBox3->hide();

    // Moving through the categories from the keyboard, as tabbed windows do.
    const auto addStep = [this, &window](const QList<QKeySequence>& keys, int step,
                                         const char* name) {
        auto* stepAction = new QAction(&window);
        stepAction->setObjectName(QLatin1String(name));
        stepAction->setShortcuts(keys);
        stepAction->setShortcutContext(Qt::WindowShortcut);
        connect(stepAction, &QAction::triggered, this, [this, step] { StepCategory(step); });
        window.addAction(stepAction);
    };
    addStep({QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1,
            "NextCategory1");
    // Shift+Tab arrives as Backtab, so the backward Ctrl+Shift+Tab is written with Key_Backtab.
    addStep({QKeySequence(Qt::CTRL | Qt::Key_PageUp),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
            -1, "PreviousCategory1");
}

void CategorySelectors::Fill(UnitsDatabase& database, bool tabsShown) {
    names_ = ShownCategoryNames(database);
    QStringList names;
    for (const std::string& name : names_) {
        names.push_back(FromCp1252(name));
    }
    ComboBox3->clear();
    ComboBox3->addItems(names);
    PopupMenu1->SetCategories(names);

    // All tabs in one go: a tab bar that takes its tabs one by one lays them all out again for
    // each, which a database of thousands of categories cannot afford.
    QStringList captions;
    if (tabsShown) {
        captions.reserve(static_cast<qsizetype>(names_.size()));
        for (const std::string& name : names_) {
            captions.push_back(Literal(name));
        }
    }
    // The block keeps the new tab list from emitting currentChanged and so being reported as a
    // pick. When `tabsShown` is false, the tab bar is emptied.
    const QSignalBlocker blocker(&tabs_);
    tabs_.SetTabs(captions);
    // The new menu starts with nothing checked, so the next opening has no old mark to clear.
    checkedItem_ = 0;
}

void CategorySelectors::Select(const std::string& category, bool selectTab, bool tabsShown) {
    const int index = FindName(names_, category);
    ComboBox3->setCurrentIndex(index);
    ToolbarButton973->setText(Literal(category));
    if (selectTab && tabsShown) {
        const QSignalBlocker blocker(&tabs_);
        tabs_.setCurrentIndex(index);
    }
}

bool CategorySelectors::SetCurrent(const QString& name) {
    // The match is exact and case-sensitive on the shown text. When nothing matches, the current
    // index stays as it was.
    const int index = ComboBox3->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        return false;
    }
    ComboBox3->setCurrentIndex(index);
    return true;
}

std::string CategorySelectors::Current() const {
    const int index = ComboBox3->currentIndex();
    // names_ and the selector's items share one order, so the index maps straight across. An index
    // of -1, meaning no current item, gives an empty name.
    return index >= 0 && static_cast<std::size_t>(index) < names_.size()
               ? names_[static_cast<std::size_t>(index)]
               : std::string();
}

void CategorySelectors::ChooseAt(int index, bool fromTabs) {
    if (index >= 0 && static_cast<std::size_t>(index) < names_.size()) {
        Q_EMIT CategoryChosen(FromCp1252(names_[static_cast<std::size_t>(index)]), fromTabs);
    }
}

void CategorySelectors::TabControl1Change(int index) {
    ChooseAt(index, true);
}

void CategorySelectors::StepCategory(int step) {
    const int count = ComboBox3->count();
    if (count == 0) {
        return;
    }
    // Steps wrap both ways, and a missing current index counts as 0. With 5 categories at index 4,
    // a step of 1 gives (4+1+5)%5 = 0; at index 0, a step of -1 gives (0-1+5)%5 = 4. The step only
    // reports the name and does not move the selector.
    const int index = (std::max(ComboBox3->currentIndex(), 0) + step + count) % count;
    Q_EMIT CategoryChosen(ComboBox3->itemText(index), false);
}

void CategorySelectors::PopupMenu1Popup() {
    // The mark from the last opening is cleared before the current one is set, so only one entry
    // shows a check. SetChecked ignores an out-of-range index such as -1.
    PopupMenu1->SetChecked(checkedItem_, false);
    PopupMenu1->SetChecked(ComboBox3->currentIndex(), true);
    checkedItem_ = ComboBox3->currentIndex();
}

void CategorySelectors::ArrangeMenu() {
    PopupMenu1->ArrangeColumns(CategoryMenuColumnBreaks(names_.size()));
}

void CategorySelectors::SizeButton() {
    const QFontMetrics metrics(QApplication::font());
    int widest = 0;
    for (const QString& caption : PopupMenu1->Captions()) {
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    }
    // The width is the widest caption in the application font plus the margin, and never below the
    // minimum. A widest caption of 70 gives 111; one of 120 gives 145.
    ToolbarButton973->setFixedWidth(
        std::max(widest + kCategoryButtonMargin, kCategoryButtonMinimum));
}

} // namespace quantora
