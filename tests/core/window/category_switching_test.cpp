/*
 * Checks what happens when the shown categories are rebuilt or the current category changes. It
 * covers which category stays current, how a kept selection or the category's stored memory is
 * restored to the lists, and when jumping to a found entry needs hidden entries shown. Tests run
 * against a real units database, conversion engine and MemoryView, with an ini file in a temporary
 * folder.
 */
#include "core/window/category_switching.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/ini_store.h"
#include "core/settings/settings_record.h"
#include "core/window/category_selection.h"
#include "core/window/find_entries.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

UnitRecord Unit(std::string name, std::int32_t order, bool hidden = false) {
    UnitRecord unit;
    unit.Name = std::move(name);
    // Factor just reuses the order, since no test converts a value.
    unit.Factor = order;
    unit.DefaultOrder = order;
    unit.Hidden = hidden ? 1 : 0;
    return unit;
}

// Length (with the hidden unit "rod"), a hidden category Secret and Mass; the database hides
// hidden ones unless a test shows them, and the lists show units alphabetically.
class CategorySwitchingTest : public ::testing::Test {
protected:
    CategorySwitchingTest() {
        database_.LoadCategory("Length", 0, 0);
        for (const UnitRecord& unit :
             {Unit("meter", 1), Unit("foot", 2), Unit("inch", 3), Unit("rod", 4, true)}) {
            database_.LoadUnit("Length", unit, false);
        }
        // Secret is the one category loaded with a third argument of 1.
        database_.LoadCategory("Secret", 0, 1);
        database_.LoadUnit("Secret", Unit("cubit", 1), false);
        database_.LoadCategory("Mass", 0, 0);
        for (const UnitRecord& unit : {Unit("gram", 1), Unit("pound", 2), Unit("ounce", 3)}) {
            database_.LoadUnit("Mass", unit, false);
        }
        // Parameterized tests call SetHideHidden again to pick their own setting.
        database_.SetHideHidden(true);
    }

    // The selections are cleared before each refill, so a restore after a second Open starts from
    // unselected lists.
    void Open(const std::string& category) {
        settings_.AktualCate = category;
        view_.SelectInputs({});
        view_.SelectOutputs({});
        engine_.FillUnitLists(category);
    }

    std::string SelectedInput() const {
        // Gives the empty string unless exactly one input is selected, so several inputs fail any
        // comparison with a name.
        return view_.InputSelectedCount() == 1 ? view_.Units()[view_.FirstSelectedInput()] : "";
    }
    std::vector<std::string> SelectedOutputs() const {
        std::vector<std::string> names;
        for (int row = 0; row < view_.UnitCount(); ++row) {
            if (view_.OutputSelected(row)) {
                names.push_back(view_.Units()[row]);
            }
        }
        return names;
    }

    UnitsDatabase database_;
    SettingsRecord settings_;
    MemoryView view_;
    ConversionEngine engine_{database_, settings_, view_};
    testing::TemporaryFolder folder_;
    // Declared after folder_, so the folder exists when the store is built and is destroyed after
    // it.
    IniStore store_{folder_.Path() / "quantora.ini"};
};

struct AfterRebuildCase {
    const char* what;
    const char* remembered;
    bool showHidden;
    const char* expected;
};

class CategoryAfterRebuildTest : public CategorySwitchingTest,
                                 public ::testing::WithParamInterface<AfterRebuildCase> {};

TEST_P(CategoryAfterRebuildTest, RememberedWhileShownElseFirstShown) {
    const AfterRebuildCase& c = GetParam();
    database_.SetHideHidden(!c.showHidden);
    EXPECT_EQ(CategoryAfterRebuild(database_, c.remembered, ShownCategoryNames(database_)),
              c.expected);
}

// Matching ignores case and returns the database spelling. A hidden, removed or empty name falls
// back to Length, the first shown category.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryAfterRebuildTest,
    ::testing::Values(AfterRebuildCase{"remembered_and_shown", "Mass", false, "Mass"},
                      AfterRebuildCase{"spelled_as_the_database_does", "mASS", false, "Mass"},
                      AfterRebuildCase{"remembered_but_hidden", "Secret", false, "Length"},
                      AfterRebuildCase{"hidden_but_hidden_ones_shown", "Secret", true, "Secret"},
                      AfterRebuildCase{"removed_meanwhile", "Volume", false, "Length"},
                      AfterRebuildCase{"none_remembered", "", false, "Length"}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(CategorySwitchingTest, NothingShownGivesNoCategory) {
    UnitsDatabase empty;
    // With no category shown there is nothing to fall back on, so the result is empty.
    EXPECT_EQ(CategoryAfterRebuild(empty, "Length", ShownCategoryNames(empty)), "");
}

TEST_F(CategorySwitchingTest, SameCategoryGetsTheCapturedSelectionAndKeepsTheQuantity) {
    WriteCategoryMemory(store_, "Length", "7", CategoryMemory{"", "inch", "", "00"});
    Open("Length");
    view_.SelectInputs({view_.RowOf("foot")});
    view_.SelectOutputs({view_.RowOf("inch"), view_.RowOf("meter")});
    const KeptSelection captured = KeepSelection(view_);

    Open("Length");
    const RestoredSelection restored =
        RestoreSelection(view_, engine_.Rows(), store_, "Length", "Length", captured);
    EXPECT_FALSE(restored.quantity.has_value());
    EXPECT_EQ(SelectedInput(), "foot");
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{"inch", "meter"}));
    // With rod hidden the rows are foot 0, inch 1 and meter 2, so the lowest selected output row
    // is inch.
    EXPECT_EQ(restored.lowestOutput, view_.RowOf("inch"));
}

TEST_F(CategorySwitchingTest, OtherCategoryReadsItsMemoryWithItsQuantity) {
    WriteCategoryMemory(store_, "Mass", "3 lb", CategoryMemory{"", "pound", "", "02"});
    Open("Length");
    view_.SelectInputs({view_.RowOf("foot")});
    const KeptSelection captured = KeepSelection(view_);

    Open("Mass");
    const RestoredSelection restored =
        RestoreSelection(view_, engine_.Rows(), store_, "Mass", "Length", captured);
    EXPECT_EQ(restored.quantity, "3 lb");
    EXPECT_EQ(SelectedInput(), "pound");
    // "02" is rank 2 by DefaultOrder among gram, pound and ounce, which is ounce.
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{"ounce"}));
}

TEST_F(CategorySwitchingTest, OtherCategoryWithoutMemorySelectsTheFirstRows) {
    Open("Mass");
    const RestoredSelection restored =
        RestoreSelection(view_, engine_.Rows(), store_, "Mass", "Length", KeptSelection{});
    // Unlike the same-category case, the quantity is present when no memory exists, as an empty
    // string.
    EXPECT_EQ(restored.quantity, "");
    EXPECT_EQ(SelectedInput(), view_.Units().front());
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{view_.Units().front()}));
}

TEST_F(CategorySwitchingTest, EmptyListsRestoreNothing) {
    view_.ClearUnitLists();
    const RestoredSelection restored =
        RestoreSelection(view_, engine_.Rows(), store_, "", "Length", KeptSelection{});
    // -1 stands for no output row at all.
    EXPECT_EQ(restored.lowestOutput, -1);
}

struct FindTargetCase {
    const char* what;
    bool isCategory;
    const char* category;
    const char* name;
    bool showHidden;
    bool needsShowHidden;
};

class FindTargetTest : public CategorySwitchingTest,
                       public ::testing::WithParamInterface<FindTargetCase> {};

TEST_P(FindTargetTest, ShowHiddenOnlyForWhatTheListsDoNotShow) {
    const FindTargetCase& c = GetParam();
    database_.SetHideHidden(!c.showHidden);
    FindEntry target;
    target.IsCategory = c.isCategory;
    target.Category = c.category;
    target.Name = c.name;
    EXPECT_EQ(
        FindTargetNeedsShowHidden(database_, target, ShownCategoryNames(database_), c.showHidden),
        c.needsShowHidden);
}

// Showing hidden entries is needed only while they are hidden and the target is a hidden category,
// a hidden unit or a unit of a hidden category.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTargetTest,
    ::testing::Values(
        FindTargetCase{"shown_category", true, "Mass", "Mass", false, false},
        FindTargetCase{"hidden_category", true, "Secret", "Secret", false, true},
        FindTargetCase{"hidden_category_already_shown", true, "Secret", "Secret", true, false},
        FindTargetCase{"shown_unit", false, "Length", "foot", false, false},
        FindTargetCase{"hidden_unit", false, "Length", "rod", false, true},
        FindTargetCase{"unit_of_a_hidden_category", false, "Secret", "cubit", false, true},
        FindTargetCase{"hidden_unit_already_shown", false, "Length", "rod", true, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

} // namespace
} // namespace quantora
