/*
 * Checks the dialog that manages units and categories against a UnitsDatabase that the fixture
 * fills, with settings and scripted prompts beside it. Tests drive the two CheckListWidget lists
 * with drags, clicks, Space toggles and named QActions. They compare what the lists show, with
 * unchecked names in brackets, against what the database stores, with hidden names in brackets.
 * Together they show that list edits stay in the dialog until an Accept button writes them and
 * that showing another category drops them. They also show that the show-hidden box and newly
 * added items reach the database at once.
 */
#include "ui/manage/manage_dialog.h"

#include "core/database/units_database.h"
#include "core/settings/settings_record.h"
#include "dialog_driver.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "ui/manage/check_list_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quantora {
namespace {

using testing::Child;
using testing::Click;
using testing::OnNextModal;
using testing::Text;
using testing::TypeInto;
using Strings = std::vector<std::string>;

// Length with twelve units of which the 4th and the 9th are hidden, then Area, a hidden Speed
// and a custom Mine.
class ManageDialogTest : public ::testing::Test {
protected:
    // Each Length unit's Factor is its position counted from 1, so meter gets 1 and cubit 12, and
    // the same counter picks yard and link as the hidden pair.
    ManageDialogTest() {
        database_.LoadCategory("Length", 0, 0);
        const char* lengths[] = {"meter", "foot",  "inch", "yard", "mile", "league",
                                 "rod",   "chain", "link", "ell",  "span", "cubit"};
        int position = 0;
        for (const char* name : lengths) {
            ++position;
            UnitRecord unit;
            unit.Name = name;
            unit.Factor = position;
            unit.Hidden = (position == 4 || position == 9) ? 1 : 0;
            database_.LoadUnit("Length", unit, true);
        }
        database_.LoadCategory("Area", 0, 0);
        database_.AddUnit("Area", "acre", "", 1, 0);
        database_.AddUnit("Area", "are", "", 2, 0);
        database_.LoadCategory("Speed", 0, 1);
        database_.AddUnit("Speed", "knot", "", 1, 0);
        database_.AddCategory("Mine", 1);
        // These start values make the sort and show-hidden boxes open unchecked, as the first test
        // expects, and the database's hide flag is set to agree with showhidden being false.
        settings_.GeSoCate = false;
        settings_.showhidden = false;
        database_.SetHideHidden(true);
    }

    // The dialog is destroyed first, so ExpectNoWindowLeft only reports windows a test left open,
    // such as a modal that was never closed.
    void TearDown() override {
        dialog_.reset();
        testing::ExpectNoWindowLeft();
    }

    // show() matters because the drag and toggle helpers need laid-out rows whose visual rects lie
    // inside the viewport.
    void Open() {
        dialog_ =
            std::make_unique<ManageDialog>(database_, settings_, prompts_, NumberLocale{'.', ','});
        dialog_->show();
    }

    CheckListWidget* Categories() { return Child<CheckListWidget>(dialog_.get(), "CategoryList"); }
    CheckListWidget* Units() { return Child<CheckListWidget>(dialog_.get(), "UnitList"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(dialog_.get(), name); }
    QCheckBox* Box(const char* name) { return Child<QCheckBox>(dialog_.get(), name); }
    std::string Label(const char* name) { return Text(Child<QLabel>(dialog_.get(), name)); }
    // Triggers the named QAction directly, so the test does not depend on any menu or shortcut
    // that holds it.
    void Command(const char* action) { Child<QAction>(dialog_.get(), action)->trigger(); }

    // The list as the user sees it: the names, an unchecked one in brackets.
    static Strings Shown(const QListWidget* list) {
        // Bracketing unchecked rows matches StoredUnits and StoredCategories, which bracket hidden
        // ones, so one literal such as kLengths can compare the shown list with the stored one.
        Strings rows;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            const std::string name = item->text().toStdString();
            rows.push_back(item->checkState() == Qt::Checked ? name : "(" + name + ")");
        }
        return rows;
    }

    // Scrolls first because an off-screen row's rectangle lies outside the viewport, and a press
    // there would miss it.
    static QPoint Centre(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        return list->visualItemRect(list->item(row)).center();
    }

    // Presses on one row, moves the mouse onto another and lets go there.
    static void Drag(QListWidget* list, int from, int to) {
        // Only the start row is scrolled into view and the end rectangle is taken as it is, so
        // both rows must be visible together. The move is built by hand so that it carries
        // LeftButton among the held buttons, which a drag needs between press and release.
        QWidget* viewport = list->viewport();
        const QPoint start = Centre(list, from);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        const QPoint end = list->visualItemRect(list->item(to)).center();
        QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    }

    // The click makes the row current, so the Space key toggles that row's check state.
    static void ToggleWithSpace(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(list, row));
        QTest::keyClick(list, Qt::Key_Space);
    }

    // Moves the database's cursor and current category as a side effect. The tests expect hidden
    // units here too, as kLengths shows, even though hidden items are set to be hidden.
    Strings StoredUnits(const char* category) {
        Strings names;
        database_.SelectCategory(category);
        for (database_.FirstUnit(); database_.HasUnit(); database_.NextUnit()) {
            const std::string name = database_.CurrentUnitName();
            names.push_back(database_.CurrentUnitHidden() != 0 ? "(" + name + ")" : name);
        }
        return names;
    }

    Strings StoredCategories() {
        Strings names;
        for (database_.FirstCategory(); database_.HasCategory(); database_.NextCategory()) {
            const std::string name = database_.CurrentCategoryName();
            names.push_back(database_.CurrentCategoryHidden() != 0 ? "(" + name + ")" : name);
        }
        return names;
    }

    UnitsDatabase database_;
    SettingsRecord settings_;
    testing::ScriptedPrompts prompts_;
    std::unique_ptr<ManageDialog> dialog_;
};

// The fixture order with yard and link bracketed; while nothing is accepted it serves both as the
// shown list and as the stored list.
const Strings kLengths{"meter", "foot",  "inch",   "(yard)", "mile", "league",
                       "rod",   "chain", "(link)", "ell",    "span", "cubit"};

TEST_F(ManageDialogTest, ShowsEveryCategoryAndTheFirstOnesUnitsWithTheirCounts) {
    Open();
    EXPECT_EQ(dialog_->windowTitle().toStdString(), "Manage Units and Categories");
    EXPECT_EQ(Shown(Categories()), (Strings{"Length", "Area", "(Speed)", "Mine"}));
    EXPECT_EQ(Categories()->SelectedName(), "Length");
    EXPECT_EQ(Label("ShownCategoryLabel"), "Length");
    EXPECT_EQ(Shown(Units()), kLengths);
    EXPECT_EQ(Units()->SelectedName(), "meter");
    // Twelve units less the two hidden ones, yard and link, gives 12/10.
    EXPECT_EQ(Label("CategoryCounter"), "Units/Visible    12/10");
    EXPECT_EQ(Label("UnitCountLabel"), "12");
    EXPECT_EQ(Label("VisibleCountLabel"), "10");
    EXPECT_FALSE(Box("SortCategoriesBox")->isChecked());
    EXPECT_FALSE(Box("ShowHiddenBox")->isChecked());

    // A click counts the clicked category; its units show only on a double click or Enter.
    testing::ClickRow(Categories(), "Area");
    // Area's two units, acre and are, are both visible, so the counter reads 2/2, while the shown
    // category stays Length because a single click does not show units.
    EXPECT_EQ(Label("CategoryCounter"), "Units/Visible    2/2");
    EXPECT_EQ(Label("ShownCategoryLabel"), "Length");
    QTest::keyClick(Categories(), Qt::Key_Return);
    EXPECT_EQ(Shown(Units()), (Strings{"acre", "are"}));
    EXPECT_EQ(Label("UnitCountLabel"), "2");
}

TEST_F(ManageDialogTest, AcceptingNoCategoryIsRefusedAndChangesNothing) {
    Open();
    Command("CategoriesUnselectAll");
    EXPECT_EQ(Shown(Categories()), (Strings{"(Length)", "(Area)", "(Speed)", "(Mine)"}));
    // With every category unchecked, Accept raises one warning through the prompts and leaves the
    // stored list as it was.
    Click(Button("AcceptCategoriesButton"));
    EXPECT_EQ(prompts_.Events(), (std::vector<testing::ScriptedPrompts::Event>{
                                     {testing::ScriptedPrompts::Kind::Warning,
                                      "You have to choose at least one category."}}));
    EXPECT_EQ(StoredCategories(), (Strings{"Length", "Area", "(Speed)", "Mine"}));

    // Invert checks all four, Space on row 0 unchecks Length, and dragging Mine from row 3 onto
    // row 1 puts it second. Accepting then stores that order with Length hidden and Speed visible
    // again, so a check means visible.
    Command("CategoriesInvertSelection");
    ToggleWithSpace(Categories(), 0);
    Drag(Categories(), 3, 1);
    EXPECT_EQ(Shown(Categories()), (Strings{"(Length)", "Mine", "Area", "Speed"}));
    Click(Button("AcceptCategoriesButton"));
    EXPECT_EQ(StoredCategories(), (Strings{"(Length)", "Mine", "Area", "Speed"}));
    EXPECT_TRUE(dialog_->DatabaseChanged());
}

TEST_F(ManageDialogTest, AUnitMovedToTheTopGoesBackByDefaultOrder) {
    Open();
    // The list becomes rod, meter, foot and so on, and rod stays selected.
    Drag(Units(), 6, 0); // rod to the top
    EXPECT_EQ(Units()->SelectedName(), "rod");
    EXPECT_EQ(StoredUnits("Length"), kLengths) << "nothing stored before accepting";
    Click(Button("AcceptUnitsButton"));
    EXPECT_EQ(StoredUnits("Length").front(), "rod");
    EXPECT_EQ(StoredUnits("Length")[1], "meter");

    // Default order resets only the list; the stored order keeps rod first until Accept is clicked
    // again.
    Command("UnitsDefaultOrder");
    EXPECT_EQ(Shown(Units()), kLengths);
    EXPECT_EQ(StoredUnits("Length").front(), "rod");
    Click(Button("AcceptUnitsButton"));
    EXPECT_EQ(StoredUnits("Length"), kLengths);
}

TEST_F(ManageDialogTest, UncheckedUnitsStayUncheckedInAlphabeticalOrder) {
    Open();
    ToggleWithSpace(Units(), 1); // foot
    Command("UnitsAlphabeticalOrder");
    EXPECT_EQ(Shown(Units()), (Strings{"chain", "cubit", "ell", "(foot)", "inch", "league",
                                       "(link)", "meter", "mile", "rod", "span", "(yard)"}));
    EXPECT_EQ(Units()->SelectedName(), "foot");
    Click(Button("AcceptUnitsButton"));
    EXPECT_EQ(Label("UnitCountLabel"), "12");
    // After accepting, foot joins yard and link as hidden, so 12 less 3 gives 9 visible.
    EXPECT_EQ(Label("VisibleCountLabel"), "9");
    EXPECT_EQ(Label("CategoryCounter"), "Units/Visible    12/9");
    // Accept stored the alphabetical order too: chain, cubit and ell come first, then foot at
    // index 3.
    EXPECT_EQ(StoredUnits("Length")[3], "(foot)");
}

TEST_F(ManageDialogTest, ShowingAnotherCategoryDropsUnacceptedUnitChanges) {
    Open();
    ToggleWithSpace(Units(), 0);
    Drag(Units(), 2, 1);
    // The true argument gives the click that shows a category, as ShownCategoryLabel confirms.
    // Leaving Length drops the unchecked meter and the moved inch, so showing Length again reads
    // the stored order.
    testing::ClickRow(Categories(), "Area", true);
    EXPECT_EQ(Label("ShownCategoryLabel"), "Area");
    testing::ClickRow(Categories(), "Length", true);
    EXPECT_EQ(Shown(Units()), kLengths);
    EXPECT_EQ(StoredUnits("Length"), kLengths);
}

TEST_F(ManageDialogTest, SortedCategoriesCannotBeDraggedAndResetShowsThemSorted) {
    Open();
    // With sorting off the drag works, and Length goes from the top to the bottom.
    Drag(Categories(), 0, 3);
    EXPECT_EQ(Shown(Categories()), (Strings{"Area", "(Speed)", "Mine", "Length"}));
    testing::ClickRow(Categories(), "Mine");
    // Checking the box writes GeSoCate at once and sorts the list by name, keeping Mine selected.
    Box("SortCategoriesBox")->click();
    EXPECT_TRUE(settings_.GeSoCate);
    EXPECT_EQ(Shown(Categories()), (Strings{"Area", "Length", "Mine", "(Speed)"}));
    EXPECT_EQ(Categories()->SelectedName(), "Mine");
    Drag(Categories(), 0, 3);
    EXPECT_EQ(Shown(Categories()), (Strings{"Area", "Length", "Mine", "(Speed)"}));

    testing::ClickRow(Categories(), "Mine");
    // Reset rebuilds the list sorted by name, while the stored order stays as the fixture loaded
    // it.
    Click(Button("ResetCategoriesButton"));
    EXPECT_EQ(Shown(Categories()), (Strings{"Area", "Length", "Mine", "(Speed)"}));
    EXPECT_EQ(Categories()->SelectedName(), "Mine");
    EXPECT_EQ(StoredCategories(), (Strings{"Length", "Area", "(Speed)", "Mine"}))
        << "the window sorts the database when it rebuilds";

    Box("SortCategoriesBox")->click();
    EXPECT_FALSE(settings_.GeSoCate);
    // With sorting off again, Speed can be dragged from the bottom to the top.
    Drag(Categories(), 3, 0);
    EXPECT_EQ(Shown(Categories()).front(), "(Speed)");
}

TEST_F(ManageDialogTest, ShowHiddenIsWrittenAtOnce) {
    Open();
    // Each click writes both the setting and the database's hide flag without any Accept.
    Box("ShowHiddenBox")->click();
    EXPECT_TRUE(settings_.showhidden);
    EXPECT_FALSE(database_.HideHidden());
    Box("ShowHiddenBox")->click();
    EXPECT_FALSE(settings_.showhidden);
    EXPECT_TRUE(database_.HideHidden());
}

TEST_F(ManageDialogTest, ANewCategoryKeepsTheUnacceptedMovesAndComesCheckedBelow) {
    Open();
    Drag(Categories(), 3, 0);                  // Mine to the top
    ToggleWithSpace(Categories(), 2);          // Area unchecked
    testing::ClickRow(Categories(), "Length"); // selected, its units shown
    ToggleWithSpace(Units(), 0);               // meter unchecked
    Drag(Units(), 4, 1);                       // mile second
    testing::ClickRow(Units(), "rod");
    // The editor's handler is registered inside the categories dialog's handler, before the Add
    // click that opens the editor.
    OnNextModal([](QDialog& categories) {
        OnNextModal([](QDialog& editor) {
            TypeInto(Child<QLineEdit>(&editor, "NameEdit"), "Fresh");
            Click(Child<QPushButton>(&editor, "OkButton"));
        });
        Click(Child<QPushButton>(&categories, "AddButton"));
        Click(Child<QPushButton>(&categories, "CloseButton"));
    });
    Click(Button("CategoriesButton"));
    // The unaccepted moves and unchecks survive the added category, and Fresh comes checked at the
    // bottom.
    EXPECT_EQ(Shown(Categories()), (Strings{"Mine", "Length", "(Area)", "(Speed)", "Fresh"}));
    EXPECT_EQ(Categories()->SelectedName(), "Length");
    EXPECT_EQ(Shown(Units()), (Strings{"(meter)", "mile", "foot", "inch", "(yard)", "league", "rod",
                                       "chain", "(link)", "ell", "span", "cubit"}));
    EXPECT_EQ(Units()->SelectedName(), "rod");
    EXPECT_EQ(Label("UnitCountLabel"), "12");
    // Counts come from the stored units, so meter, which is unchecked only in the list, still
    // counts as visible: 12 less yard and link is 10.
    EXPECT_EQ(Label("VisibleCountLabel"), "10");
    // The store holds the fixture order with Fresh appended, because the drag and the unchecks
    // were never accepted.
    EXPECT_EQ(StoredCategories(), (Strings{"Length", "Area", "(Speed)", "Mine", "Fresh"}));
    // Adding a category alone marks the database changed, since neither Accept button was clicked.
    EXPECT_TRUE(dialog_->DatabaseChanged());
}

TEST_F(ManageDialogTest, NewUnitsComeCheckedBelowTheRememberedOnes) {
    Open();
    testing::ClickRow(Categories(), "Area", true);
    // are moves above acre, then Space on row 1 unchecks acre and leaves it selected.
    Drag(Units(), 1, 0);
    ToggleWithSpace(Units(), 1); // acre unchecked
    OnNextModal([](QDialog& units) {
        // The units dialog opens on the category that the manage dialog shows.
        EXPECT_EQ(Child<QComboBox>(&units, "CategoryBox")->currentText().toStdString(), "Area");
        OnNextModal([](QDialog& editor) {
            TypeInto(Child<QLineEdit>(&editor, "NameEdit"), "hide");
            TypeInto(Child<QLineEdit>(&editor, "ValueEdit"), "100");
            Click(Child<QPushButton>(&editor, "OkButton"));
        });
        Click(Child<QPushButton>(&units, "AddButton"));
        Click(Child<QPushButton>(&units, "CloseButton"));
    });
    Click(Button("UnitsButton"));
    EXPECT_EQ(Shown(Units()), (Strings{"are", "(acre)", "hide"}));
    EXPECT_EQ(Units()->SelectedName(), "acre");
    EXPECT_EQ(Label("UnitCountLabel"), "3");
}

} // namespace
} // namespace quantora
