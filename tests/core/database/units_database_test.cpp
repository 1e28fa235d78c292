/*
 * Exercises UnitsDatabase through its cursors: a current category and a current unit that
 * searches, walks, moves and deletes leave in defined places. A sorted view that holds copies is
 * tested separately. The fixture builds three categories before each test. Its helpers walk with
 * SelectCategory, FirstUnit, HasUnit and NextUnit, so calling them moves both cursors. Tests that
 * read a current unit afterwards select it again. Further cases cover name folding, the cut to
 * fifty characters, hidden flags, default-order repair and the rewriting of signs in names.
 */
#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

// A small database: Length (foot, inch, meter), Pressure (bar, psi), Mass (gram).
class UnitsDatabaseTest : public ::testing::Test {
protected:
    // inch names foot as its reference unit, which the FindReferenceUnit and ModifyUnit tests rely
    // on. Mass is added with 1, and MoveCategoryHere later reads that back through
    // CurrentCategoryCustom.
    void SetUp() override {
        db.AddCategory("Length", 0);
        db.AddUnit("Length", "foot", "", 0.3048L, 0);
        db.AddUnit("Length", "inch", "foot", 0.0254L, 0);
        db.AddUnit("Length", "meter", "", 1.0L, 0);
        db.AddCategory("Pressure", 0);
        db.AddUnit("Pressure", "bar", "", 1e6L, 0);
        db.AddUnit("Pressure", "psi", "", 68947.57L, 0);
        db.AddCategory("Mass", 1);
        db.AddUnit("Mass", "gram", "", 1.0L, 1);
    }

    // Leaves the category selected and the unit cursor past the last unit.
    std::vector<std::string> UnitNames(const std::string& category) {
        std::vector<std::string> names;
        db.SelectCategory(category);
        for (db.FirstUnit(); db.HasUnit(); db.NextUnit()) {
            names.push_back(db.CurrentUnitName());
        }
        return names;
    }

    std::vector<int> DefaultOrders(const std::string& category) {
        std::vector<int> orders;
        db.SelectCategory(category);
        for (db.FirstUnit(); db.HasUnit(); db.NextUnit()) {
            orders.push_back(db.CurrentUnitDefaultOrder());
        }
        return orders;
    }

    // SkipHiddenCategories is asked before each read. While hiding is off, it lets every category
    // through.
    std::vector<std::string> VisibleCategories() {
        std::vector<std::string> names;
        db.FirstVisibleCategory();
        while (db.SkipHiddenCategories()) {
            names.push_back(db.CurrentCategoryName());
            db.NextVisibleCategory();
        }
        return names;
    }

    UnitsDatabase db;
};

TEST_F(UnitsDatabaseTest, SelectCategoryIgnoresCaseButFindFactorIsExact) {
    EXPECT_TRUE(db.SelectCategory("PRESSURE"));
    EXPECT_EQ(db.CurrentCategoryName(), "Pressure");
    // A result of 0 means not found: FindFactor wants the category name as stored, though
    // SelectCategory folded its case.
    EXPECT_EQ(db.FindFactor("PRESSURE", "bar"), 0.0L);
    EXPECT_FALSE(db.HasCategory()) << "a failed search leaves no current category";
    EXPECT_EQ(db.FindFactor("Pressure", "BAR"), 0.0L);
    EXPECT_EQ(db.FindFactor("Pressure", "bar"), 1e6L);
    EXPECT_EQ(db.CurrentCategoryName(), "Pressure");
    EXPECT_EQ(db.CurrentUnitName(), "bar") << "a found unit stays current";
}

// Only the ASCII letter folds. "\xE9T\xE9" differs from the stored name in t alone and is found,
// while the fully capitalised spelling is not.
TEST_F(UnitsDatabaseTest, FoldingTouchesOnlyAsciiLetters) {
    db.AddCategory("\xE9t\xE9", 0); // "été" in code page 1252
    EXPECT_TRUE(db.CategoryExists("\xC9T\xC9") == false);
    EXPECT_TRUE(db.CategoryExists("\xE9T\xE9"));
}

TEST_F(UnitsDatabaseTest, FindFactorLooksIntoLaterCategoriesOfTheSameName) {
    db.LoadCategory("Length", 1, 0); // a second category of the same name, now current
    db.LoadUnit("Length", UnitRecord{"furlong", "", 0, 0, 201.168L, 1}, false);
    // UnitCount sees only the first Length: 3 units from SetUp plus league gives 4. FindFactor
    // still finds furlong in the second Length.
    db.AddUnit("Length", "league", "", 4828.032L, 1); // AddUnit goes to the first match
    EXPECT_EQ(db.UnitCount("Length"), 4);
    EXPECT_EQ(db.FindFactor("Length", "furlong"), 201.168L);
    EXPECT_EQ(db.FindFactor("Length", "league"), 4828.032L);
}

TEST_F(UnitsDatabaseTest, SearchesReportAbsentNames) {
    EXPECT_FALSE(db.UnitExists("Nothing", "foot"));
    // A missing category counts as a taken name. Both names fold case, so "length" and "FOOT"
    // match foot.
    EXPECT_TRUE(db.UnitNameTaken("Nothing", "foot"));
    EXPECT_TRUE(db.UnitNameTaken("length", "FOOT"));
    EXPECT_FALSE(db.UnitNameTaken("Length", "yard"));
    EXPECT_EQ(db.UnitCount("nothing"), 0);
    EXPECT_EQ(db.UnitCount("LENGTH"), 3);
    EXPECT_EQ(db.FindReferenceUnit("Length", "inch"), "foot");
    EXPECT_EQ(db.FindReferenceUnit("Length", "yard"), "Error!");
    EXPECT_TRUE(db.UnitOrCategoryHidden("Length", "yard"));
    EXPECT_FALSE(db.UnitOrCategoryHidden("Length", "foot"));
    db.SelectCategory("Length");
    db.SetCurrentCategoryHidden(1);
    EXPECT_TRUE(db.UnitOrCategoryHidden("Length", "foot"));
}

TEST_F(UnitsDatabaseTest, UnitExistsLeavesTheCursorsOnTheFoundRecords) {
    ASSERT_TRUE(db.UnitExists("length", "INCH"));
    EXPECT_EQ(db.CurrentCategoryName(), "Length");
    EXPECT_EQ(db.CurrentUnitName(), "inch");
    EXPECT_FALSE(db.UnitExists("Length", "yard"));
    EXPECT_EQ(db.CurrentCategoryName(), "Length");
    // A failed unit search keeps the category found but leaves no current unit.
    EXPECT_FALSE(db.HasUnit());
}

TEST_F(UnitsDatabaseTest, NamesAreCutToFiftyOnStoringAndSearching) {
    const std::string sixty(60, 'x');
    db.AddCategory(sixty, 1);
    EXPECT_EQ(db.CurrentCategoryName(), std::string(50, 'x'));
    EXPECT_TRUE(db.SelectCategory(sixty));
    db.AddUnit(sixty, sixty + "y", sixty, 2.0L, 1);
    // Both names become fifty x's: the 61-character stored name and the 53-character query are cut
    // to the same text, so the factor 2 is found.
    EXPECT_EQ(db.FindFactor(sixty, std::string(50, 'x') + "zzz"), 2.0L);
    EXPECT_EQ(db.FindReferenceUnit(sixty, sixty), std::string(50, 'x'));
}

TEST_F(UnitsDatabaseTest, CategoryShownFollowsHideHidden) {
    db.SelectCategory("Pressure");
    db.SetCurrentCategoryHidden(1);
    // The hidden flag has no effect until SetHideHidden(true). A category that does not exist is
    // never shown.
    EXPECT_TRUE(db.CategoryShown("Pressure"));
    db.SetHideHidden(true);
    EXPECT_FALSE(db.CategoryShown("Pressure"));
    EXPECT_FALSE(db.CategoryShown("Nothing"));
    EXPECT_EQ(VisibleCategories(), (std::vector<std::string>{"Length", "Mass"}));
}

TEST_F(UnitsDatabaseTest, AllHiddenCategoriesUnhideTheFirst) {
    for (db.FirstCategory(); db.HasCategory(); db.NextCategory()) {
        db.SetCurrentCategoryHidden(1);
    }
    db.SetHideHidden(true);
    EXPECT_EQ(VisibleCategories(), (std::vector<std::string>{"Length"}));
    db.SelectCategory("Length");
    EXPECT_EQ(db.CurrentCategoryHidden(), 0) << "the unhiding is permanent";
}

TEST_F(UnitsDatabaseTest, VisibleUnitWalkSkipsHiddenUnits) {
    // UnitExists puts the unit cursor on inch so that the next line hides it.
    db.UnitExists("Length", "inch");
    db.SetCurrentUnitHidden(1);
    db.SetHideHidden(true);
    std::vector<std::string> names;
    db.SelectCategory("Length");
    db.FirstUnit();
    while (db.SkipHiddenUnits()) {
        names.push_back(db.CurrentUnitName());
        db.NextVisibleUnit();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"foot", "meter"}));
}

TEST_F(UnitsDatabaseTest, ClosedRingWrapsAndOpenRingEnds) {
    db.UnitExists("Length", "meter");
    // From meter, the closed ring wraps to foot. Two more steps pass inch and reach meter again.
    // After the ring is opened, the step past meter ends the walk.
    db.CloseUnitRing();
    db.NextUnit();
    ASSERT_TRUE(db.HasUnit());
    EXPECT_EQ(db.CurrentUnitName(), "foot");
    db.NextUnit();
    db.NextUnit();
    db.OpenUnitRing();
    EXPECT_EQ(db.CurrentUnitName(), "meter");
    db.NextUnit();
    EXPECT_FALSE(db.HasUnit());
}

TEST_F(UnitsDatabaseTest, ClosedRingOfHiddenUnitsEndsTheVisibleWalk) {
    db.SelectCategory("Pressure");
    for (db.FirstUnit(); db.HasUnit(); db.NextUnit()) {
        db.SetCurrentUnitHidden(1);
    }
    db.SetHideHidden(true);
    db.FirstUnit();
    db.CloseUnitRing();
    // With every Pressure unit hidden and the ring closed, the visible walk still reports that
    // nothing is left.
    EXPECT_FALSE(db.SkipHiddenUnits());
    db.OpenUnitRing();
}

TEST_F(UnitsDatabaseTest, SortedViewHoldsCopies) {
    db.AddUnit("Length", "Angstrom", "", 1e-10L, 0);
    db.SortUnitsByName("length");
    std::vector<std::string> names;
    for (db.FirstSorted(); db.HasSorted(); db.NextSorted()) {
        names.push_back(db.CurrentSortedName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Angstrom", "foot", "inch", "meter"}));
    db.FirstSorted();
    // Hiding the copy in the sorted view leaves the stored Angstrom visible. The category name is
    // matched ignoring case, and an unknown category gives an empty view.
    db.SetCurrentSortedHidden(1);
    EXPECT_EQ(db.CurrentSortedHidden(), 1);
    EXPECT_FALSE(db.UnitOrCategoryHidden("Length", "Angstrom"));

    db.SortUnitsByName("Nothing");
    db.FirstSorted();
    EXPECT_FALSE(db.HasSorted());
}

TEST_F(UnitsDatabaseTest, SortByNamePutsPrefixesFirstAndComparesUnsignedBytes) {
    db.AddCategory("Words", 1);
    for (const char* name : {"\xB5m", "ab", "a", "B", "abc", "Z"}) {
        db.AddUnit("Words", name, "", 1.0L, 1);
    }
    db.SortUnitsByName("Words");
    std::vector<std::string> names;
    for (db.FirstSorted(); db.HasSorted(); db.NextSorted()) {
        names.push_back(db.CurrentSortedName());
    }
    // B follows abc, so case is folded, and a shorter prefix sorts first. The byte above 0x7F
    // comes after Z only because bytes compare as unsigned.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "ab", "abc", "B", "Z", "\xB5m"}));
}

TEST_F(UnitsDatabaseTest, SortByDefaultOrder) {
    db.UnitExists("Length", "foot");
    // With foot current at the front, meter and foot trade places. Each keeps its default order,
    // so sorting by default order restores foot, inch, meter.
    db.MoveUnitHere("meter");
    EXPECT_EQ(UnitNames("Length"), (std::vector<std::string>{"meter", "inch", "foot"}));
    db.SortUnitsByDefaultOrder("Length");
    std::vector<std::string> names;
    for (db.FirstSorted(); db.HasSorted(); db.NextSorted()) {
        names.push_back(db.CurrentSortedName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"foot", "inch", "meter"}));
}

TEST_F(UnitsDatabaseTest, MoveUnitHereKeepsEachDefaultOrder) {
    db.SelectCategory("Length");
    db.FirstUnit();
    db.MoveUnitHere("meter");
    EXPECT_EQ(db.CurrentUnitName(), "meter") << "the position stays current";
    EXPECT_EQ(UnitNames("Length"), (std::vector<std::string>{"meter", "inch", "foot"}));
    // Orders 3, 2, 1 show that each unit carried its own default order through the exchange.
    EXPECT_EQ(DefaultOrders("Length"), (std::vector<int>{3, 2, 1}));
    db.SelectCategory("Length");
    db.FirstUnit();
    db.NextUnit();
    // The cursor is on inch, after meter, so the search misses and nothing moves.
    db.MoveUnitHere("meter"); // only searched from the current unit onwards
    EXPECT_EQ(UnitNames("Length"), (std::vector<std::string>{"meter", "inch", "foot"}));
}

TEST_F(UnitsDatabaseTest, MoveCategoryHereExchangesWholeCategories) {
    db.FirstCategory();
    // Mass and Length trade places whole, including Mass's custom flag of 1 and Length's units.
    // The second call with "mass" finds nothing.
    db.MoveCategoryHere("Mass");
    EXPECT_EQ(db.CurrentCategoryName(), "Mass");
    EXPECT_EQ(db.CurrentCategoryCustom(), 1);
    db.FirstCategory();
    db.NextCategory();
    db.MoveCategoryHere("mass"); // exact names only
    EXPECT_EQ(VisibleCategories(), (std::vector<std::string>{"Mass", "Pressure", "Length"}));
    EXPECT_EQ(UnitNames("Length"), (std::vector<std::string>{"foot", "inch", "meter"}));
}

TEST_F(UnitsDatabaseTest, SortCategoriesByNameFoldsCase) {
    db.AddCategory("angle", 1);
    db.SortCategoriesByName();
    // angle comes first, although the raw byte 'a' is greater than 'L', because case is folded.
    EXPECT_EQ(VisibleCategories(),
              (std::vector<std::string>{"angle", "Length", "Mass", "Pressure"}));
}

TEST_F(UnitsDatabaseTest, RenameCategoryNeedsTheExactOldName) {
    db.RenameCategory("length", "Distance");
    EXPECT_TRUE(db.CategoryExists("Length"));
    db.RenameCategory("Length", "Distance");
    EXPECT_FALSE(db.CategoryExists("Length"));
    EXPECT_EQ(db.FindFactor("Distance", "foot"), 0.3048L);
}

TEST_F(UnitsDatabaseTest, DeleteCategoryLeavesTheLastCategoryCurrent) {
    db.DeleteCategory("length"); // exact names only
    EXPECT_TRUE(db.CategoryExists("Length"));
    // Once Length and Pressure are gone, Mass is current with gram as its unit. Deleting Mass
    // leaves neither cursor set.
    db.DeleteCategory("Length");
    EXPECT_FALSE(db.CategoryExists("Length"));
    db.DeleteCategory("Pressure");
    EXPECT_EQ(db.CurrentCategoryName(), "Mass");
    ASSERT_TRUE(db.HasUnit());
    EXPECT_EQ(db.CurrentUnitName(), "gram");
    db.DeleteCategory("Mass");
    EXPECT_FALSE(db.HasCategory());
    EXPECT_FALSE(db.HasUnit());
}

TEST_F(UnitsDatabaseTest, DeleteUnitRenumbersAndMovesTheCursor) {
    db.AddCategory("Five", 1);
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        db.AddUnit("Five", name, "", 1.0L, 1);
    }
    db.UnitExists("Five", "d");
    // Removing b closes the gap in the default orders, from 1, 2, 3, 4, 5 down to 1, 2, 3, 4.
    db.DeleteUnit("Five", "b");
    EXPECT_EQ(UnitNames("Five"), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(DefaultOrders("Five"), (std::vector<int>{1, 2, 3, 4}));

    db.UnitExists("Five", "d");
    db.DeleteUnit("Five", "d");
    ASSERT_TRUE(db.HasUnit());
    EXPECT_EQ(db.CurrentUnitName(), "a") << "deleting the current unit makes the first current";
    db.DeleteUnit("Five", "zzz");
    EXPECT_EQ(UnitNames("Five"), (std::vector<std::string>{"a", "c", "e"}));
}

TEST_F(UnitsDatabaseTest, RepairDefaultOrder) {
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    };
    // Orders are ranked by value, with ties kept in unit order. For example, {0, 5, -2} gives -2
    // the rank 1, 0 the rank 2 and 5 the rank 3. A set that is already 1 to n stays as it is.
    const std::vector<Case> cases = {
        {{3, 3, 7}, {1, 2, 3}},
        {{2, 1, 3}, {2, 1, 3}}, // already sound: untouched
        {{0, 5, -2}, {2, 3, 1}},
        {{10, 20, 30}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Each case builds its own database, so the fixture's db is left alone. The category name
        // "c" is matched ignoring case.
        UnitsDatabase fixture;
        fixture.AddCategory("C", 1);
        for (int order : c.before) {
            fixture.LoadUnit("C", UnitRecord{"u" + std::to_string(order), "", 0, 0, 1, order},
                             false);
        }
        fixture.RepairDefaultOrder("c");
        std::vector<int> orders;
        fixture.SelectCategory("C");
        for (fixture.FirstUnit(); fixture.HasUnit(); fixture.NextUnit()) {
            orders.push_back(fixture.CurrentUnitDefaultOrder());
        }
        EXPECT_EQ(orders, c.after) << "from " << ::testing::PrintToString(c.before);
    }
}

TEST_F(UnitsDatabaseTest, ModifyUnitFollowsReferencesInItsCategoryOnly) {
    db.AddUnit("Pressure", "foot of water", "foot", 29890.0L, 1);
    // Renaming foot to feet updates inch's reference in Length only. Pressure's foot of water
    // still names foot, and the default orders stay 1, 2, 3.
    db.ModifyUnit("Length", "foot", "feet", "meter", 0.3048L, 1);
    EXPECT_EQ(db.FindReferenceUnit("Length", "inch"), "feet");
    EXPECT_EQ(db.FindReferenceUnit("Length", "feet"), "meter");
    EXPECT_EQ(db.FindReferenceUnit("Pressure", "foot of water"), "foot");
    EXPECT_EQ(DefaultOrders("Length"), (std::vector<int>{1, 2, 3}));
}

TEST_F(UnitsDatabaseTest, AddUnitToAnAbsentCategoryDoesNothing) {
    db.AddUnit("Nothing", "x", "", 1.0L, 1);
    EXPECT_FALSE(db.CategoryExists("Nothing"));
}

TEST_F(UnitsDatabaseTest, LoadUnitCreatesItsCategoryWhenMissing) {
    db.LoadUnit("Speed", UnitRecord{"knot", "", 0, 0, 0.514444L, 1}, true);
    // The missing Speed category is created with its custom and hidden flags at 0. yard's default
    // order of 99 comes back as 4, the next after SetUp's three units.
    db.LoadUnit("Length", UnitRecord{"yard", "", 0, 0, 0.9144L, 99}, true);
    ASSERT_TRUE(db.SelectCategory("Speed"));
    EXPECT_EQ(db.CurrentCategoryCustom(), 0);
    EXPECT_EQ(db.CurrentCategoryHidden(), 0);
    EXPECT_EQ(DefaultOrders("Length"), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(UnitsDatabaseTest, ClearDatabaseKeepsTheFlags) {
    db.SetHideHidden(true);
    db.SetReadOldFormat(true);
    db.SortUnitsByName("Length");
    // Categories and the sorted view are emptied, but the hide-hidden and old-format flags
    // survive.
    db.ClearDatabase();
    EXPECT_EQ(db.CategoryCount(), 0u);
    EXPECT_FALSE(db.HasCategory());
    db.FirstSorted();
    EXPECT_FALSE(db.HasSorted());
    EXPECT_TRUE(db.HideHidden());
    EXPECT_TRUE(db.ReadOldFormat());
}

TEST(TransliterateNamesTest, RewritesSignsWithWords) {
    struct Case {
        std::string before;
        std::string after;
    };
    // After a digit, the degree sign becomes " degrees"; elsewhere it becomes "degree". The
    // squared and cubed signs become words placed before the word they follow, and "10^9" becomes
    // "1E9". In the last case, "square " plus 43 letters makes 50 characters, the cut for names.
    const std::vector<Case> cases = {
        {"BTU-inch/hour-foot\xB2-\xB0"
         "F",
         "BTU-inch/hour-square foot-degree F"},
        {"p/s(Gasoline at 15.5\xB0"
         "C)",
         "p/s(Gasoline at 15.5 degrees C)"},
        {"60\xB0"
         "F to \xB0"
         "C",
         "60 degrees F to degree C"},
        {"meter\xB2", "square meter"},
        {"kilometer/second\xB2", "kilometer/square second"},
        {"foot\xB3", "cubic foot"},
        {"\xB2x", "square x"},
        {"gigabyte (10^9 bytes)", "gigabyte (1E9 bytes)"},
        {"inch water (60\xB0"
         "F)",
         "inch water (60 degrees F)"},
        {"BTU/pound \xB0"
         "F",
         "BTU/pound degree F"},
        {"calorie (int)/second-centimeter-\xB0"
         "C",
         "calorie (int)/second-centimeter-degree C"},
        {std::string(48, 'a') + "\xB2", "square " + std::string(43, 'a')},
    };
    for (const Case& c : cases) {
        UnitsDatabase db;
        db.AddCategory(c.before, 0);
        // The same text serves as the category, unit and reference name, so all three are checked
        // against one expected result.
        db.AddUnit(c.before, c.before, c.before, 1.0L, 0);
        db.TransliterateNames();
        ASSERT_TRUE(db.HasCategory());
        EXPECT_EQ(db.CurrentCategoryName(), c.after);
        ASSERT_TRUE(db.HasUnit()) << "the unit cursor runs over the first category";
        EXPECT_EQ(db.CurrentUnitName(), c.after);
        EXPECT_EQ(db.CurrentUnitRecord().ReferenceUnit, c.after);
    }
}

} // namespace
} // namespace quantora
