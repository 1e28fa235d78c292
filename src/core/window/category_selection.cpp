/*
 * Moves unit-list selections between a ConversionView and a category's stored memory.
 * CaptureSelection turns the view into a CategoryMemory, ApplySelection and ApplyOutputCodes turn
 * one back into selected rows, and WriteCategoryMemory saves it through an IniStore. Each path
 * first asks whether the category is of a single-selection kind: those keep one unit name per
 * list, while the others keep the input by name and the outputs as ranks in DefaultOrder, which
 * UnitRowTables maps to and from view rows.
 */
#include "core/window/category_selection.h"

#include "core/engine/category_kind.h"
#include "core/engine/conversion_view.h"
#include "core/engine/unit_row_tables.h"
#include "core/settings/ini_store.h"
#include "core/text/name_folding.h"

namespace quantora {
namespace {

bool SingleSelectionCategory(std::string_view category) {
    return SingleSelectionKind(KindOfCategoryName(category));
}

// Scans from the top, so this is the topmost selected output; -1 when none is.
int LowestSelectedOutput(const ConversionView& view) {
    for (int row = 0; row < view.UnitCount(); ++row) {
        if (view.OutputSelected(row)) {
            return row;
        }
    }
    return -1;
}

// selectedCount must equal the number of rows selected now, since the loop stops after meeting
// that many. Example: rows 1 and 3 selected, target 3, count 2: row 1 is cleared, row 3 is passed
// over, the count reaches 0 and row 3 is set.
template <typename IsSelected, typename Select>
void SelectOnly(int count, int row, IsSelected isSelected, Select select, int selectedCount) {
    // Deselect the others from the top, and stop as soon as only the target may be left.
    for (int other = 0; other < count && selectedCount > 0; ++other) {
        if (!isSelected(other)) {
            continue;
        }
        if (other != row) {
            select(other, false);
        }
        --selectedCount;
    }
    select(row, true);
}

} // namespace

CategoryMemory CaptureSelection(const ConversionView& view, const UnitRowTables& rows,
                                std::string_view category) {
    CategoryMemory selection;
    if (category.empty()) {
        return selection;
    }
    if (SingleSelectionCategory(category)) {
        // The focused item is range-checked, so an index of -1 or past the end leaves the name
        // empty.
        if (const int input = view.InputItemIndex(); input >= 0 && input < view.UnitCount()) {
            selection.list1 = view.InputUnitText(input);
        }
        if (const int output = view.OutputItemIndex(); output >= 0 && output < view.UnitCount()) {
            selection.list2 = view.OutputUnitText(output);
        }
        return selection;
    }
    if (view.InputSelectedCount() == 1) {
        selection.list1 = view.InputUnitText(view.FirstSelectedInput());
    } else if (view.InputSelectedCount() >= 2) {
        selection.list1 = kSeveralInputUnits;
    }
    std::vector<int> positions;
    const auto& unitRows = rows.UnitRows();
    const auto& byDefaultOrder = rows.RowsByDefaultOrder();
    // The rank is stored instead of the view row, and ApplyOutputCodes maps it back through the
    // same tables, so the same units return whatever order the list shows.
    for (std::size_t position = 0; position < byDefaultOrder.size(); ++position) {
        if (view.OutputSelected(unitRows[byDefaultOrder[position]].RowIndex)) {
            positions.push_back(static_cast<int>(position));
        }
    }
    selection.list2m = EncodePositions(positions);
    return selection;
}

int ApplySelection(ConversionView& view, const UnitRowTables& rows, std::string_view category,
                   const CategoryMemory& selection) {
    const int count = view.UnitCount();
    if (count == 0) {
        return -1;
    }
    const int input =
        FindName(count, selection.list1, [&view](int row) { return view.InputUnitText(row); });
    if (SingleSelectionCategory(category)) {
        const int output =
            FindName(count, selection.list2, [&view](int row) { return view.OutputUnitText(row); });
        // A name no longer listed falls back to row 0 in that list; the row returned is the output
        // just selected.
        view.SetInputSelected(input < 0 ? 0 : input, true);
        view.SetOutputSelected(output < 0 ? 0 : output, true);
        return output < 0 ? 0 : output;
    }
    if (input >= 0) {
        view.SetInputSelected(input, true);
    } else if (selection.list1 != kSeveralInputUnits) {
        view.SetInputSelected(0, true);
    }
    return ApplyOutputCodes(view, rows, selection.list2m);
}

int ApplyOutputCodes(ConversionView& view, const UnitRowTables& rows, std::string_view codes) {
    if (view.UnitCount() == 0) {
        return -1;
    }
    const auto& unitRows = rows.UnitRows();
    const auto& byDefaultOrder = rows.RowsByDefaultOrder();
    for (const int position : DecodePositions(codes)) {
        // Ranks past the current table are skipped, e.g. rank 12 when the category now has 10
        // units.
        if (position >= 0 && static_cast<std::size_t>(position) < byDefaultOrder.size()) {
            view.SetOutputSelected(unitRows[byDefaultOrder[position]].RowIndex, true);
        }
    }
    // Rows selected before this call count too; row 0 is chosen only when no output is selected at
    // all.
    const int lowest = LowestSelectedOutput(view);
    if (lowest >= 0) {
        return lowest;
    }
    view.SetOutputSelected(0, true);
    return 0;
}

namespace {

// Selects one row of a list (the first when the row is outside it): a single-selection list
// just takes it, a multi-selection list drops every other selected row.
template <typename IsSelected, typename SetSelected>
void SelectRow(ConversionView& view, std::string_view category, int row, IsSelected isSelected,
               SetSelected setSelected, int selectedCount) {
    const int count = view.UnitCount();
    if (count == 0) {
        return;
    }
    if (row < 0 || row >= count) {
        row = 0;
    }
    // A single-selection list only has the row set; no other row is cleared here.
    if (SingleSelectionCategory(category)) {
        setSelected(row, true);
        return;
    }
    SelectOnly(count, row, isSelected, setSelected, selectedCount);
}

} // namespace

void SelectInputRow(ConversionView& view, std::string_view category, int row) {
    SelectRow(
        view, category, row, [&view](int other) { return view.InputSelected(other); },
        [&view](int other, bool on) { view.SetInputSelected(other, on); },
        view.InputSelectedCount());
}

void SelectOutputRow(ConversionView& view, std::string_view category, int row) {
    SelectRow(
        view, category, row, [&view](int other) { return view.OutputSelected(other); },
        [&view](int other, bool on) { view.SetOutputSelected(other, on); },
        view.OutputSelectedCount());
}

void WriteCategoryMemory(IniStore& store, std::string_view category, std::string_view quantity,
                         const CategoryMemory& selection) {
    // One file replacement for the whole memory; a file that cannot be written loses it.
    const IniStore::Batch batch(store);
    // Each key is written on its own, so a refused key does not stop the others.
    const auto write = [&store, category](std::string_view key, std::string_view value) {
        try {
            WriteCategoryMemoryKey(store, category, key, value);
        } catch (const IniWriteError&) {
            // A settings file that cannot be written loses the memory, nothing else.
        }
    };
    write("hodnota", quantity);
    // Only captured names are written, so an empty one keeps the stored value; list2m is left
    // alone.
    if (SingleSelectionCategory(category)) {
        if (!selection.list1.empty()) {
            write("list1", selection.list1);
        }
        if (!selection.list2.empty()) {
            write("list2", selection.list2);
        }
        return;
    }
    // Both keys are written even when empty, replacing what an earlier visit stored; list2 is not
    // written here.
    write("list1", selection.list1);
    write("list2m", selection.list2m);
}

std::vector<std::size_t> CategoryMenuColumnBreaks(std::size_t itemCount) {
    if (itemCount < 10) {
        return {};
    }
    // Ceiling of n / 3. Example: 10 items give 4 per column and breaks at 4 and 8, so the columns
    // hold 4, 4 and 2; 13 items give breaks at 5 and 10.
    const std::size_t perColumn = (itemCount + 2) / 3;
    return {perColumn, 2 * perColumn};
}

} // namespace quantora
