/*
 * Records the selections of both unit lists by unit name and reapplies them after the lists are
 * rebuilt. KeepSelection reads the selected and focused rows' texts from the view.
 * RestoreSelection maps the names back to rows through the input list's texts alone, so both lists
 * must show the same names in the same rows. Restoring only sets rows selected and never clears
 * any.
 */
#include "core/window/kept_selection.h"

#include "core/engine/category_kind.h"
#include "core/engine/conversion_view.h"

#include <algorithm>
#include <unordered_map>

namespace quantora {
namespace {

std::vector<std::string> SelectedNames(const ConversionView& view, bool input) {
    std::vector<std::string> names;
    for (int row = 0; row < view.UnitCount(); ++row) {
        if (input ? view.InputSelected(row) : view.OutputSelected(row)) {
            names.push_back(input ? view.InputUnitText(row) : view.OutputUnitText(row));
        }
    }
    return names;
}

std::string FocusedName(const ConversionView& view, bool input) {
    const int row = input ? view.InputItemIndex() : view.OutputItemIndex();
    // A focus outside the list is kept as an empty name, which matches no row on restore.
    if (row < 0 || row >= view.UnitCount()) {
        return {};
    }
    return input ? view.InputUnitText(row) : view.OutputUnitText(row);
}

} // namespace

KeptSelection KeepSelection(const ConversionView& view) {
    KeptSelection kept;
    kept.inputs = SelectedNames(view, true);
    kept.outputs = SelectedNames(view, false);
    kept.inputFocus = FocusedName(view, true);
    kept.outputFocus = FocusedName(view, false);
    return kept;
}

int RestoreSelection(ConversionView& view, std::string_view category, const KeptSelection& kept) {
    const int count = view.UnitCount();
    if (count == 0) {
        return -1;
    }
    // Names are compared exactly: the lists were filled from the same database.
    std::unordered_map<std::string, int> rowOf;
    // Walking from the bottom makes a name listed twice map to its lowest row.
    for (int row = count - 1; row >= 0; --row) {
        rowOf[view.InputUnitText(row)] = row;
    }
    const auto rowsOf = [&rowOf](const std::vector<std::string>& names) {
        std::vector<int> rows;
        for (const std::string& name : names) {
            if (const auto found = rowOf.find(name); found != rowOf.end()) {
                rows.push_back(found->second);
            }
        }
        // Sorted so `front()` is the lowest row, used for the fallback and the return value.
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    std::vector<int> inputs = rowsOf(kept.inputs);
    std::vector<int> outputs = rowsOf(kept.outputs);
    // The fallback applies only when something was kept; an input list kept empty stays empty.
    if (inputs.empty() && !kept.inputs.empty()) {
        inputs.push_back(0);
    }
    if (outputs.empty()) {
        outputs.push_back(0);
    }
    if (SingleSelectionKind(KindOfCategoryName(category))) {
        // One unit per list: the focused one if it is still there.
        const auto focused = [&rowOf](const std::string& name, int fallback) {
            const auto found = rowOf.find(name);
            return found != rowOf.end() ? found->second : fallback;
        };
        // Focused "yard" gone and inputs {3,5} gives row 3; with no inputs it gives row 0, so
        // these kinds always select an input.
        inputs = {focused(kept.inputFocus, inputs.empty() ? 0 : inputs.front())};
        outputs = {focused(kept.outputFocus, outputs.front())};
    }
    for (const int row : inputs) {
        view.SetInputSelected(row, true);
    }
    for (const int row : outputs) {
        view.SetOutputSelected(row, true);
    }
    // The focus stays on its unit where it was on a selected one.
    if (const auto found = rowOf.find(kept.inputFocus);
        found != rowOf.end() && view.InputSelected(found->second)) {
        view.SetInputItemIndex(found->second);
    }
    // `outputs` holds at least one row here, so `front()` is valid.
    return outputs.front();
}

} // namespace quantora
