/*
 * Tests the find dialog, which lists every category and unit from the database as "name
 * [category]" rows. It filters them as the user types, by prefix or anywhere depending on
 * settings_.pgsdl5sort, which the dialog reads and writes directly. Hidden categories are listed
 * as well. Accepting with Go, Enter or a double click closes the dialog with the chosen entry in
 * Target(); cancelling leaves Target empty.
 */
#include "ui/manage/find_dialog.h"

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/settings/settings_record.h"
#include "dialog_driver.h"
#include "support/qt_application.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

using testing::Child;
using testing::Click;
using testing::ClickRow;
using testing::Items;
using testing::TypeInto;
using Strings = std::vector<std::string>;

class FindDialogTest : public ::testing::Test {
protected:
    FindDialogTest() {
        const auto add = [this](const char* category, std::initializer_list<const char*> units,
                                bool hidden) {
            // The third argument marks Speed as hidden; the find dialog lists it all the same.
            database_.LoadCategory(category, 0, hidden ? 1 : 0);
            for (const char* unit : units) {
                database_.AddUnit(category, unit, "", 1, 0);
            }
        };
        // Mixed-case names check that sorting and matching ignore case.
        add("Length", {"meter", "Foot", "ftm (fathom)", "furlong"}, false);
        add("lenses", {"diopter"}, false);
        add("Speed", {"ft/s", "knot"}, true);
    }

    void TearDown() override {
        dialog_.reset();
        testing::ExpectNoWindowLeft();
    }

    void Open() {
        dialog_ = std::make_unique<FindDialog>(database_, settings_);
        dialog_->show();
    }

    QListWidget* List() { return Child<QListWidget>(dialog_.get(), "MatchList"); }
    QLineEdit* Search() { return Child<QLineEdit>(dialog_.get(), "SearchEdit"); }
    QPushButton* Go() { return Child<QPushButton>(dialog_.get(), "GoButton"); }

    UnitsDatabase database_;
    SettingsRecord settings_;
    std::unique_ptr<FindDialog> dialog_;
};

TEST_F(FindDialogTest, ListsEveryEntrySortedIgnoringCase) {
    settings_.pgsdl5sort = true;
    Open();
    EXPECT_EQ(dialog_->windowTitle().toStdString(), "Find");
    // Units read "name    [category]" and categories read "name    [Category]", with four spaces,
    // and all are sorted together ignoring case.
    EXPECT_EQ(Items(List()),
              (Strings{"diopter    [lenses]", "Foot    [Length]", "ft/s    [Speed]",
                       "ftm (fathom)    [Length]", "furlong    [Length]", "knot    [Speed]",
                       "Length    [Category]", "lenses    [Category]", "meter    [Length]",
                       "Speed    [Category]"}));
    // pgsdl5sort set means matching at the start only.
    EXPECT_TRUE(Child<QRadioButton>(dialog_.get(), "StartOnlyButton")->isChecked());
    // The first row is selected on opening, so Go is usable at once.
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(Go()->isEnabled());
}

TEST_F(FindDialogTest, FiltersAsTheUserTypesAndAsTheStyleChanges) {
    settings_.pgsdl5sort = true;
    Open();
    // Prefix match ignoring case: Foot and furlong do not start with "ft".
    TypeInto(Search(), "FT");
    EXPECT_EQ(Items(List()), (Strings{"ft/s    [Speed]", "ftm (fathom)    [Length]"}));

    // "[len" starts no name, but in entire-strings mode it matches the "[Length]" and "[lenses]"
    // tags of the shown text.
    TypeInto(Search(), "[len");
    EXPECT_TRUE(Items(List()).empty());
    Click(Child<QRadioButton>(dialog_.get(), "EntireStringsButton"));
    EXPECT_FALSE(settings_.pgsdl5sort) << "written at once";
    EXPECT_EQ(Items(List()),
              (Strings{"diopter    [lenses]", "Foot    [Length]", "ftm (fathom)    [Length]",
                       "furlong    [Length]", "meter    [Length]"}));

    TypeInto(Search(), "nothing has this");
    EXPECT_TRUE(Items(List()).empty());
    EXPECT_FALSE(Go()->isEnabled());
    Search()->clear();
    // An empty search lists all ten entries again.
    EXPECT_EQ(List()->count(), 10);
}

TEST_F(FindDialogTest, GoIsEnabledWithASelectionAndClosesWithTheEntry) {
    // False means matching anywhere, so "f" also matches the furlong row clicked below.
    settings_.pgsdl5sort = false;
    Open();
    TypeInto(Search(), "f");
    ClickRow(List(), "furlong    [Length]");
    EXPECT_TRUE(Go()->isEnabled());
    TypeInto(Search(), "kno");
    EXPECT_EQ(Items(List()), Strings{"knot    [Speed]"});
    // Each refilling selects the first match and drops any earlier selection.
    EXPECT_TRUE(List()->item(0)->isSelected()) << "filtering again selects the first match";
    Click(Go());
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog_->Target().has_value());
    EXPECT_FALSE(dialog_->Target()->IsCategory);
    EXPECT_EQ(dialog_->Target()->Name, "knot");
    EXPECT_EQ(dialog_->Target()->Category, "Speed");
}

TEST_F(FindDialogTest, TheKeyboardAloneFindsAndGoes) {
    settings_.pgsdl5sort = true;
    Open();
    QTest::keyClicks(Search(), QStringLiteral("f"));
    const auto selected = [this] {
        const QList<QListWidgetItem*> items = List()->selectedItems();
        return items.size() == 1 ? items.front()->text().toStdString() : std::string("(none)");
    };
    // Prefix "f" sorted ignoring case gives Foot, ft/s, ftm (fathom), furlong; the arrows in the
    // search field move the selection through this order.
    EXPECT_EQ(selected(), "Foot    [Length]");
    QTest::keyClick(Search(), Qt::Key_Down);
    QTest::keyClick(Search(), Qt::Key_Down);
    EXPECT_EQ(selected(), "ftm (fathom)    [Length]");
    QTest::keyClick(Search(), Qt::Key_Up);
    EXPECT_EQ(selected(), "ft/s    [Speed]");
    EXPECT_EQ(Search()->text().toStdString(), "f") << "the arrows type nothing";

    // Typed again, the list is refilled and its first match chosen.
    Search()->clear();
    QTest::keyClicks(Search(), QStringLiteral("f"));
    EXPECT_EQ(selected(), "Foot    [Length]");
    // Tab into the list and Enter: the first match, not the one after it.
    dialog_->activateWindow();
    // Focus changes by Tab only work once the dialog is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    Search()->setFocus();
    QTest::keyClick(Search(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), List());
    EXPECT_EQ(selected(), "Foot    [Length]");
    // Enter in the list accepts the selected row.
    QTest::keyClick(List(), Qt::Key_Return);
    ASSERT_TRUE(dialog_->Target().has_value());
    EXPECT_EQ(dialog_->Target()->Name, "Foot");

    // Opening again replaces the dialog, so the earlier one is destroyed.
    Open();
    QTest::keyClicks(Search(), QStringLiteral("zz"));
    EXPECT_FALSE(Go()->isEnabled());
    QTest::keyClick(Search(), Qt::Key_Return);
    EXPECT_TRUE(dialog_->isVisible()) << "Enter with nothing found goes nowhere";
}

TEST_F(FindDialogTest, SymbolsAndOtherNamesFindTheirUnitsUnderTheNameFound) {
    database_.LoadCategory("Pressure", 0, 0);
    // The pressure unit name ends in the byte \xB2, and the expected entry shows it as U+00B2.
    for (const auto& [category, unit] :
         {std::pair{"Pressure", "pound-force/inch\xB2"}, std::pair{"Speed", "mile/hour"}}) {
        UnitRecord shipped;
        shipped.Name = unit;
        shipped.Factor = 1;
        database_.LoadUnit(category, shipped, true);
    }
    UnitAliases aliases;
    aliases.Add("Pressure", "pound-force/inch\xB2", {"psi", true});
    aliases.Add("Speed", "mile/hour", {"mph", true});
    database_.SetAliases(std::move(aliases));
    settings_.pgsdl5sort = true;
    Open();
    QTest::keyClicks(Search(), QStringLiteral("psi"));
    // A match on another name lists the unit under its own name, with the matched name in
    // parentheses after it.
    EXPECT_EQ(Items(List()), Strings{"pound-force/inch\u00B2    [Pressure]    (psi)"});
    // The other names are matched ignoring case too.
    TypeInto(Search(), "MPH");
    EXPECT_EQ(Items(List()), Strings{"mile/hour    [Speed]    (mph)"});
    Click(Go());
    ASSERT_TRUE(dialog_->Target().has_value());
    // Target holds the unit's name, not the name that was searched for.
    EXPECT_EQ(dialog_->Target()->Name, "mile/hour");
    EXPECT_EQ(dialog_->Target()->Category, "Speed");
}

TEST_F(FindDialogTest, ADoubleClickGoesToTheCategoryAndEscapeCancels) {
    Open();
    // A double click accepts at once; a category row gives a Target marked IsCategory.
    ClickRow(List(), "lenses    [Category]", true);
    ASSERT_TRUE(dialog_->Target().has_value());
    EXPECT_TRUE(dialog_->Target()->IsCategory);
    EXPECT_EQ(dialog_->Target()->Name, "lenses");

    Open();
    // Escape rejects the dialog and leaves no Target.
    QTest::keyClick(Search(), Qt::Key_Escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_FALSE(dialog_->Target().has_value());
}

} // namespace
} // namespace quantora
