/*
 * Tests the helpers that edit a list of named, checked rows: moving one row, checking or inverting
 * all, sorting by name and restoring remembered rows. It also tests the functions that read such
 * rows from a UnitsDatabase and write them back. Rows built from the database are checked exactly
 * where the record is not hidden, and accepting rows stores their order and, through the checks,
 * the hidden flags. Each expectation compares whole lists, so order and checks are verified
 * together.
 */
#include "core/window/check_rows.h"

#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// Lets an expectation be written as a literal list, and equality of CheckRows then covers both the
// name and the check of every row.
CheckRows Rows(std::initializer_list<CheckRow> rows) {
    return CheckRows(rows);
}

// Drops the checks so that a test can compare order alone.
Strings Names(const CheckRows& rows) {
    Strings names;
    for (const CheckRow& row : rows) {
        names.push_back(row.Name);
    }
    return names;
}

// Three categories (one hidden) and a Length of five units, one hidden, numbered in list order.
class CheckRowsTest : public ::testing::Test {
protected:
    CheckRowsTest() {
        database_.LoadCategory("Length", 0, 0);
        const std::pair<const char*, bool> units[] = {
            {"meter", false}, {"foot", false}, {"inch", true}, {"yard", false}, {"Mile", false}};
        for (const auto& [name, hidden] : units) {
            UnitRecord unit;
            unit.Name = name;
            unit.Factor = 1;
            // Only inch gets the hidden flag, so StoredUnits later reads it back unchecked.
            unit.Hidden = hidden ? 1 : 0;
            database_.LoadUnit("Length", unit, true);
        }
        // Area is the hidden category: its third LoadCategory argument of 1 is what leaves it
        // unchecked in the database's rows.
        database_.LoadCategory("Area", 0, 1);
        database_.LoadCategory("Speed", 0, 0);
    }

    // The database's own order and flags of Length's units.
    CheckRows StoredUnits() { return UnitCheckRows(database_, "Length"); }

    UnitsDatabase database_;
};

// Moving 3 to 0 takes d to the top and pushes a, b and c down one. Moving 0 to 3 pulls b, c and d
// up one. A move onto itself or past the end leaves the list as it was.
TEST(CheckRowTest, MovingARowShiftsTheRowsBetweenTowardsItsOldPlace) {
    struct Case {
        std::size_t from;
        std::size_t to;
        Strings expected;
    };
    const Case cases[] = {
        {3, 0, {"d", "a", "b", "c", "e"}}, {0, 3, {"b", "c", "d", "a", "e"}},
        {1, 2, {"a", "c", "b", "d", "e"}}, {4, 4, {"a", "b", "c", "d", "e"}},
        {4, 9, {"a", "b", "c", "d", "e"}}, // outside: nothing moves
    };
    for (const Case& c : cases) {
        // Rebuilt for each case because MoveCheckRow edits the list in place.
        CheckRows rows = Rows({{"a", true}, {"b", false}, {"c", true}, {"d", false}, {"e", true}});
        MoveCheckRow(rows, c.from, c.to);
        EXPECT_EQ(Names(rows), c.expected) << c.from << " -> " << c.to;
        // Checks travel with their rows.
        EXPECT_FALSE(rows[static_cast<std::size_t>(CheckRowOf(rows, "b"))].Checked);
        // CheckRowOf gives a signed index, hence the cast; d, like b, started unchecked and must
        // stay so wherever it lands.
        EXPECT_FALSE(rows[static_cast<std::size_t>(CheckRowOf(rows, "d"))].Checked);
    }
}

TEST(CheckRowTest, CheckCommandsAndSortingKeepEachRowsCheck) {
    CheckRows rows = Rows({{"b", true}, {"A", false}, {"c", true}});
    // Invert flips each row's check, and the sort that follows must carry those flipped checks
    // along with the names.
    ApplyCheckCommand(rows, CheckCommand::Invert);
    EXPECT_EQ(rows, Rows({{"b", false}, {"A", true}, {"c", false}}));
    SortCheckRowsByName(rows);
    EXPECT_EQ(rows, Rows({{"A", true}, {"b", false}, {"c", false}}));
    ApplyCheckCommand(rows, CheckCommand::CheckAll);
    EXPECT_EQ(CheckedCount(rows), 3);
    ApplyCheckCommand(rows, CheckCommand::UncheckAll);
    EXPECT_EQ(CheckedCount(rows), 0);
}

TEST_F(CheckRowsTest, RowsComeFromTheDatabaseCheckedWhereNotHidden) {
    EXPECT_EQ(CategoryCheckRows(database_),
              Rows({{"Length", true}, {"Area", false}, {"Speed", true}}));
    EXPECT_EQ(
        StoredUnits(),
        Rows({{"meter", true}, {"foot", true}, {"inch", false}, {"yard", true}, {"Mile", true}}));
    // The lower-case length still finds Length; the tally is five units, four of them not hidden.
    EXPECT_EQ(CountUnits(database_, "length"), (UnitTally{5, 4}));
    EXPECT_EQ(CountUnits(database_, "Area"), (UnitTally{0, 0}));
    // A category the database lacks yields an empty list rather than a failure.
    EXPECT_TRUE(UnitCheckRows(database_, "Volume").empty());
}

TEST_F(CheckRowsTest, AcceptingUnitsReordersAndDefaultOrderRestoresTheFormerOrder) {
    CheckRows rows = StoredUnits();
    // After the move the list is yard, meter, foot, inch, Mile, so index 1 below is meter.
    MoveCheckRow(rows, 3, 0); // yard to the top
    rows[1].Checked = false;  // meter
    AcceptUnitRows(database_, "Length", rows);
    EXPECT_EQ(
        StoredUnits(),
        Rows({{"yard", true}, {"meter", false}, {"foot", true}, {"inch", false}, {"Mile", true}}));

    // The default order puts yard back, each row keeping its check, and the database waits for
    // the next accept.
    rows = OrderUnitCheckRows(database_, "Length", StoredUnits(), UnitOrder::ByDefaultOrder);
    EXPECT_EQ(
        rows,
        Rows({{"meter", false}, {"foot", true}, {"inch", false}, {"yard", true}, {"Mile", true}}));
    EXPECT_EQ(Names(StoredUnits()), (Strings{"yard", "meter", "foot", "inch", "Mile"}));
    AcceptUnitRows(database_, "Length", rows);
    EXPECT_EQ(StoredUnits(), rows);
}

TEST_F(CheckRowsTest, AlphabeticalOrderCarriesTheListsChecksNotTheDatabases) {
    CheckRows rows = StoredUnits();
    rows[0].Checked = false; // meter unchecked in the list only
    rows[2].Checked = true;  // inch checked in the list only
    // The name sort ignores case: meter precedes Mile because e precedes i, and Mile precedes
    // yard. The checks come from the edited list while the database keeps its own.
    EXPECT_EQ(
        OrderUnitCheckRows(database_, "Length", rows, UnitOrder::ByName),
        Rows({{"foot", true}, {"inch", true}, {"meter", false}, {"Mile", true}, {"yard", true}}));
    EXPECT_EQ(StoredUnits()[0], (CheckRow{"meter", true}));
    EXPECT_EQ(StoredUnits()[2], (CheckRow{"inch", false}));
}

TEST_F(CheckRowsTest, AcceptingCategoriesNeedsOneCheckedRow) {
    CheckRows rows = CategoryCheckRows(database_);
    ApplyCheckCommand(rows, CheckCommand::UncheckAll);
    // With no row checked the accept is refused and the stored categories stay untouched.
    EXPECT_FALSE(AcceptCategoryRows(database_, rows));
    EXPECT_EQ(CategoryCheckRows(database_),
              Rows({{"Length", true}, {"Area", false}, {"Speed", true}}));

    rows = Rows({{"Speed", false}, {"Area", true}, {"Length", true}});
    // A valid accept stores the new order and, through the checks, makes Area visible and Speed
    // hidden.
    EXPECT_TRUE(AcceptCategoryRows(database_, rows));
    EXPECT_EQ(CategoryCheckRows(database_), rows);
    EXPECT_EQ(Names(StoredUnits()).size(), 5u) << "units travel with their category";
}

TEST(RememberedRowsTest, RememberedMovesAndChecksSurviveAndNewRowsStayBelowChecked) {
    // Before the child dialog the user had moved Speed up and unchecked Length; meanwhile the
    // database gained Custom and lost Area.
    const CheckRows remembered = Rows({{"Speed", true}, {"Length", false}, {"Area", true}});
    CheckRows rows = Rows({{"Length", true}, {"Custom", true}, {"Speed", true}});
    // With false the remembered order leads: Speed is above Length, and Length's check is
    // restored. Area is dropped because the rows no longer hold it, and the new Custom goes last.
    RestoreRememberedRows(rows, remembered, false);
    EXPECT_EQ(rows, Rows({{"Speed", true}, {"Length", false}, {"Custom", true}}));

    rows = Rows({{"Length", true}, {"Custom", true}, {"Speed", true}});
    // With true the rows come out alphabetically, Custom, Length, Speed, and only Length's
    // remembered check is applied.
    RestoreRememberedRows(rows, remembered, true);
    EXPECT_EQ(rows, Rows({{"Custom", true}, {"Length", false}, {"Speed", true}}));
}

} // namespace
} // namespace quantora
