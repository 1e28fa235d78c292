/*
 * Checks how the selected units of a category are captured into a CategoryMemory and applied back
 * to the lists, how that memory is written to an ini file, and where the category menu breaks into
 * columns. Each test fills a MemoryView through a real ConversionEngine and units database, then
 * reads the rows back. Output units are stored as two-character positions in DefaultOrder, while
 * row numbers follow the alphabetical list.
 */
#include "core/window/category_selection.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/ini_store.h"
#include "core/settings/settings_record.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace quantora {
namespace {

UnitRecord Unit(std::string name, long double factor, std::int32_t order, bool hidden = false) {
    UnitRecord unit;
    unit.Name = std::move(name);
    unit.Factor = factor;
    unit.DefaultOrder = order;
    unit.Hidden = hidden ? 1 : 0;
    return unit;
}

// Lengths listed alphabetically, so that list rows and DefaultOrder positions differ:
// by DefaultOrder meter, foot, inch, yard, centimeter; alphabetically centimeter, foot, inch,
// meter, yard.
class CategorySelectionTest : public ::testing::Test {
protected:
    // All Temperature units get factor 1; these tests look only at names, orders and rows.
    CategorySelectionTest() {
        database_.LoadCategory("Length", 0, 0);
        for (const UnitRecord& unit :
             {Unit("meter", 1, 1), Unit("foot", 0.3048L, 2), Unit("inch", 0.0254L, 3),
              Unit("yard", 0.9144L, 4), Unit("centimeter", 0.01L, 5)}) {
            database_.LoadUnit("Length", unit, false);
        }
        database_.LoadCategory("Temperature", 0, 0);
        for (const UnitRecord& unit :
             {Unit("Celsius", 1, 1), Unit("Fahrenheit", 1, 2), Unit("Kelvin", 1, 3)}) {
            database_.LoadUnit("Temperature", unit, false);
        }
        settings_.GeSoUnit = true;
    }

    // Called both before capturing and again before applying, so a restore is checked against
    // freshly filled lists rather than against the selection just made.
    void Open(const char* category) {
        settings_.AktualCate = category;
        view_.SelectInputs({});
        view_.SelectOutputs({});
        engine_.FillUnitLists(category);
    }

    // In Length the rows are centimeter 0, foot 1, inch 2, meter 3 and yard 4.
    int Row(const char* name) const { return view_.RowOf(name); }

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
    // Declared after the three members it refers to, because members are built in declaration
    // order.
    ConversionEngine engine_{database_, settings_, view_};
};

TEST_F(CategorySelectionTest, OutputUnitsAreRememberedByTheirRankInDefaultOrder) {
    Open("Length");
    view_.SelectInputs({Row("foot")});
    view_.SelectOutputs({Row("yard"), Row("meter")});
    const CategoryMemory captured = CaptureSelection(view_, engine_.Rows(), "Length");
    EXPECT_EQ(captured.list1, "foot");
    // Ranks count from zero, so meter gives "00" and yard gives "03".
    EXPECT_EQ(captured.list2m, "0003"); // meter is first by DefaultOrder, yard fourth
    EXPECT_EQ(captured.list2, "");

    Open("Length");
    // The returned row is meter's, 3, which is both the first position decoded and the lower of
    // the two rows.
    EXPECT_EQ(ApplySelection(view_, engine_.Rows(), "Length", captured), Row("meter"));
    EXPECT_TRUE(view_.InputSelected(Row("foot")));
    EXPECT_EQ(view_.InputSelectedCount(), 1);
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{"meter", "yard"}));
}

TEST_F(CategorySelectionTest, SeveralInputUnitsAreRememberedAsMoreAndSelectNone) {
    Open("Length");
    view_.SelectInputs({Row("foot"), Row("inch")});
    view_.SelectOutputs({Row("meter")});
    const CategoryMemory captured = CaptureSelection(view_, engine_.Rows(), "Length");
    // With two inputs, list1 holds the marker "[more]" instead of a name, and applying it leaves
    // no input selected.
    EXPECT_EQ(captured.list1, "[more]");

    Open("Length");
    ApplySelection(view_, engine_.Rows(), "Length", captured);
    EXPECT_EQ(view_.InputSelectedCount(), 0);
}

// Corrupt or stale memory selects what still decodes and falls back on the first row.
struct MemoryCase {
    const char* what;
    const char* list1;
    const char* list2m;
    std::vector<std::string> outputs;
    const char* input;
};

class RememberedSelection : public CategorySelectionTest,
                            public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(RememberedSelection, SelectsWhatDecodes) {
    const MemoryCase& c = GetParam();
    Open("Length");
    CategoryMemory memory;
    memory.list1 = c.list1;
    memory.list2m = c.list2m;
    ApplySelection(view_, engine_.Rows(), "Length", memory);
    EXPECT_EQ(SelectedOutputs(), c.outputs);
    // ASSERT rather than EXPECT, so the next line runs only when exactly one input is selected.
    ASSERT_EQ(view_.InputSelectedCount(), 1);
    EXPECT_EQ(view_.Units()[view_.FirstSelectedInput()], c.input);
}

// "01" is rank 1, foot, and "02" is rank 2, inch. In "0Z0z04" the first pair points past the five
// units, "0z" is not read, and "04" is rank 4, centimeter. "010" reads as "01". An unknown list1
// such as furlong selects the first row.
INSTANTIATE_TEST_SUITE_P(
    Memory, RememberedSelection,
    ::testing::Values(
        MemoryCase{"unit_by_name_ignoring_case", "YARD", "01", {"foot"}, "yard"},
        MemoryCase{"removed_unit_selects_first_row", "furlong", "02", {"inch"}, "centimeter"},
        MemoryCase{"position_beyond_list_and_lower_case_skipped",
                   "inch",
                   "0Z0z04",
                   {"centimeter"},
                   "inch"},
        MemoryCase{"nothing_decodes_selects_first_row", "inch", "zz", {"centimeter"}, "inch"},
        MemoryCase{"odd_last_character_ignored", "inch", "010", {"foot"}, "inch"}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST_F(CategorySelectionTest, PositionCodeZeroZSelectsTheThirtySixthUnit) {
    database_.LoadCategory("Many", 0, 0);
    // These are forty units with DefaultOrder 1 to 40. "unit 101" comes first alphabetically, and
    // "0Z" decodes to zero-based rank 35, the 36th unit, "unit 136".
    for (int order = 1; order <= 40; ++order) {
        database_.LoadUnit("Many", Unit("unit " + std::to_string(100 + order), order, order),
                           false);
    }
    Open("Many");
    CategoryMemory memory;
    memory.list2m = "0Z";
    ApplySelection(view_, engine_.Rows(), "Many", memory);
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{"unit 136"}));

    Open("Many");
    // Lower-case z is not read as a position, so nothing decodes and the first row, "unit 101", is
    // selected.
    memory.list2m = "0z";
    ApplySelection(view_, engine_.Rows(), "Many", memory);
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{"unit 101"}));
}

TEST_F(CategorySelectionTest, TemperatureRemembersTheFocusedUnitsByName) {
    Open("Temperature");
    view_.SetInputSelected(Row("Kelvin"), true);
    view_.SetOutputSelected(Row("Fahrenheit"), true);
    // Temperature keeps its output by name in list2 and leaves list2m empty, unlike Length.
    const CategoryMemory captured = CaptureSelection(view_, engine_.Rows(), "Temperature");
    EXPECT_EQ(captured.list1, "Kelvin");
    EXPECT_EQ(captured.list2, "Fahrenheit");
    EXPECT_EQ(captured.list2m, "");

    Open("Temperature");
    CategoryMemory stale = captured;
    stale.list2 = "Rankine";
    ApplySelection(view_, engine_.Rows(), "Temperature", stale);
    EXPECT_EQ(view_.InputItemIndex(), Row("Kelvin"));
    // "Rankine" is not in the list, so the output falls back to row 0, while the input name still
    // finds Kelvin.
    EXPECT_EQ(view_.OutputItemIndex(), 0);
}

TEST_F(CategorySelectionTest, SelectRowLeavesOnlyThatRowSelected) {
    Open("Length");
    view_.SelectOutputs({Row("meter"), Row("inch"), Row("yard")});
    SelectOutputRow(view_, "Length", Row("foot"));
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{"foot"}));
    // Any row outside the list selects row 0, centimeter.
    SelectOutputRow(view_, "Length", 99); // outside the list: the first row
    EXPECT_EQ(SelectedOutputs(), (std::vector<std::string>{"centimeter"}));

    view_.SelectInputs({Row("meter"), Row("yard")});
    SelectInputRow(view_, "Length", Row("yard"));
    EXPECT_EQ(view_.InputSelectedCount(), 1);
    EXPECT_TRUE(view_.InputSelected(Row("yard")));
}

TEST_F(CategorySelectionTest, MemoryIsWrittenAsTheKindOfCategoryNeeds) {
    testing::TemporaryFolder folder;
    IniStore store(folder.Path() / "quantora.ini");
    // For Length the list keys are written even when empty, so ReadString returns "" and not the
    // "absent" default. Temperature gets list1 written but no list2 key at all.
    WriteCategoryMemory(store, "Length", "5 foot", CategoryMemory{"", "", "", ""});
    WriteCategoryMemory(store, "Temperature", "100", CategoryMemory{"", "Kelvin", "", ""});
    const CategoryMemory length = ReadCategoryMemoryKeys(store, "Length");
    EXPECT_EQ(length.hodnota, "5 foot");
    EXPECT_EQ(store.ReadString("Length", "list1", "absent"), "");
    EXPECT_EQ(store.ReadString("Length", "list2m", "absent"), "");
    EXPECT_EQ(store.ReadString("Temperature", "list1", "absent"), "Kelvin");
    EXPECT_EQ(store.ReadString("Temperature", "list2", "absent"), "absent");
}

TEST(CategoryMenu, ThreeColumnsFromTenItems) {
    // The breaks fit columns of a third of the count rounded up: 10 and 12 give 4, so breaks at 4
    // and 8, and 13 gives 5, so 5 and 10. Below ten there is one column.
    EXPECT_EQ(CategoryMenuColumnBreaks(9), (std::vector<std::size_t>{}));
    EXPECT_EQ(CategoryMenuColumnBreaks(10), (std::vector<std::size_t>{4, 8}));
    EXPECT_EQ(CategoryMenuColumnBreaks(12), (std::vector<std::size_t>{4, 8}));
    EXPECT_EQ(CategoryMenuColumnBreaks(13), (std::vector<std::size_t>{5, 10}));
}

} // namespace
} // namespace quantora
