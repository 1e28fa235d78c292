/*
 * Checks that KeepSelection records the input and output selections of a MemoryView by unit name,
 * and that RestoreSelection selects the same units again after the lists are refilled in a
 * different order or with different units. Each parameterized case fills the view with its before
 * list, selects units by name, keeps the selection, refills with the after list, restores, and
 * compares the selected names row by row. RestoreSelection must return the lowest selected output
 * row, or -1 when the lists are empty. Temperature cases run the view in single selection, so each
 * list holds one unit.
 */
#include "core/window/kept_selection.h"

#include "core/engine/memory_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

using Names = std::vector<std::string>;

// The lists before a rebuild, what was selected in them, the lists after it, and what must be
// selected then.
struct RebuildCase {
    // Test name suffix, taken by the name generator of the instantiation; category is passed to
    // RestoreSelection, and "Temperature" also turns on single selection.
    const char* what;
    const char* category;
    // before and after are the unit lists around the rebuild; inputs and outputs are selected by
    // name in before; keptInputs and keptOutputs are expected in the row order of after.
    Names before;
    Names inputs;
    Names outputs;
    Names after;
    Names keptInputs;
    Names keptOutputs;
};

class KeptSelectionTest : public ::testing::TestWithParam<RebuildCase> {
protected:
    // The same helper builds the list before and after KeepSelection; emptying the lists first
    // makes the after list replace the before list instead of extending it.
    static void Fill(MemoryView& view, const Names& units, bool single) {
        view.ClearUnitLists();
        view.SetSingleSelection(single);
        for (const std::string& unit : units) {
            view.AppendUnit(unit);
        }
    }

    // Walks the rows top to bottom, so names come out in list order, not selection order; in
    // units_sorted, inch (row 1) precedes meter (row 2) although meter was selected first.
    static Names Selected(const MemoryView& view, bool input) {
        Names names;
        for (int row = 0; row < view.UnitCount(); ++row) {
            if (input ? view.InputSelected(row) : view.OutputSelected(row)) {
                names.push_back(view.Units()[static_cast<std::size_t>(row)]);
            }
        }
        return names;
    }
};

TEST_P(KeptSelectionTest, CarriesTheSelectionByUnit) {
    const RebuildCase& c = GetParam();
    // Only the Temperature category gets single selection; every Length case may select several
    // units per list.
    const bool single = std::string(c.category) == "Temperature";
    MemoryView view;
    Fill(view, c.before, single);
    // RowOf is looked up in the before list, so each name must be present there.
    for (const std::string& name : c.inputs) {
        view.SetInputSelected(view.RowOf(name), true);
    }
    for (const std::string& name : c.outputs) {
        view.SetOutputSelected(view.RowOf(name), true);
    }
    // The selection is captured before Fill replaces the lists; taken afterwards it would describe
    // the new rows.
    const KeptSelection kept = KeepSelection(view);

    Fill(view, c.after, single);
    // The returned row must be the lowest selected output row, as checked below.
    const int lowest = RestoreSelection(view, c.category, kept);
    EXPECT_EQ(Selected(view, true), c.keptInputs);
    EXPECT_EQ(Selected(view, false), c.keptOutputs);
    // Every case has at least one kept output, so front() is valid, and it is the lowest row
    // because Selected returns names in row order.
    EXPECT_EQ(lowest, view.RowOf(c.keptOutputs.front()));
}

// Before list shared by the Length cases: meter, foot, inch, yard at rows 0 to 3.
const Names kListed{"meter", "foot", "inch", "yard"};

// In all_gone_selects_the_first_row, inch is selected in both lists but the after list lacks it,
// so both fall back to row 0, meter. In no_input_unit_stays_none, nothing was selected as input,
// and nothing is selected after the rebuild either.
INSTANTIATE_TEST_SUITE_P(Rebuilds, KeptSelectionTest,
                         ::testing::Values(
                             // Show Hidden puts a unit in front of the selected ones: positions
                             // would now name yard and foot.
                             RebuildCase{"hidden_unit_shown_before_them",
                                         "Length",
                                         kListed,
                                         {"meter"},
                                         {"foot", "inch"},
                                         {"meter", "mile", "foot", "inch", "yard"},
                                         {"meter"},
                                         {"foot", "inch"}},
                             RebuildCase{"units_sorted",
                                         "Length",
                                         kListed,
                                         {"yard"},
                                         {"meter", "inch"},
                                         {"foot", "inch", "meter", "yard"},
                                         {"yard"},
                                         {"inch", "meter"}},
                             RebuildCase{"several_input_units_stay_selected",
                                         "Length",
                                         kListed,
                                         {"foot", "inch"},
                                         {"meter"},
                                         {"foot", "inch", "meter", "yard"},
                                         {"foot", "inch"},
                                         {"meter"}},
                             RebuildCase{"a_unit_no_longer_listed_drops_out",
                                         "Length",
                                         kListed,
                                         {"meter"},
                                         {"foot", "inch"},
                                         {"meter", "foot", "yard"},
                                         {"meter"},
                                         {"foot"}},
                             RebuildCase{"all_gone_selects_the_first_row",
                                         "Length",
                                         kListed,
                                         {"inch"},
                                         {"inch"},
                                         {"meter", "foot", "yard"},
                                         {"meter"},
                                         {"meter"}},
                             RebuildCase{"no_input_unit_stays_none",
                                         "Length",
                                         kListed,
                                         {},
                                         {"yard"},
                                         {"foot", "inch", "meter", "yard"},
                                         {},
                                         {"yard"}},
                             RebuildCase{"one_unit_per_list_in_temperature",
                                         "Temperature",
                                         {"Celsius", "Fahrenheit", "Kelvin"},
                                         {"Kelvin"},
                                         {"Fahrenheit"},
                                         {"Celsius", "Rankine", "Fahrenheit", "Kelvin"},
                                         {"Kelvin"},
                                         {"Fahrenheit"}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.what); });

// A unit was kept, but the lists are now empty: RestoreSelection returns -1 and selects no output
// row.
TEST(KeptSelection, EmptyListsSelectNothing) {
    MemoryView view;
    view.AppendUnit("meter");
    view.SetOutputSelected(0, true);
    const KeptSelection kept = KeepSelection(view);
    view.ClearUnitLists();
    EXPECT_EQ(RestoreSelection(view, "Length", kept), -1);
    EXPECT_EQ(view.OutputSelectedCount(), 0);
}

} // namespace
} // namespace quantora
