/*
 * Swaps the window's input and output units and decides what quantity to type back.
 * InvertConversion picks one of three exchanges: the focused rows for single-selection kinds, the
 * lowest selected rows when each side has one unit, and a row-by-row flip for combinations. The
 * result text becomes the quantity after blanks and extra separators are removed. With thousands
 * separators and a combination output, it becomes the plain text the last conversion kept,
 * provided the shown text still matches.
 */
#include "core/window/invert_conversion.h"

#include "core/engine/category_kind.h"
#include "core/engine/conversion_view.h"
#include "core/engine/last_conversion_record.h"
#include "core/settings/settings_record.h"

namespace quantora {
namespace {

// The number format with thousands separators in the result.
constexpr int kFixedWithSeparators = 3;

bool Blank(char c) {
    return c == ' ' || c == '\0' || c == '\xA0';
}

template <typename Selected> int LowestSelected(int count, Selected selected) {
    for (int row = 0; row < count; ++row) {
        if (selected(row)) {
            return row;
        }
    }
    // Returns 0 when nothing is selected, so the caller's range check only fails for an empty
    // list.
    return 0;
}

// One unit on each side: the selected rows change lists.
void ExchangeSingleUnits(ConversionView& view) {
    const int count = view.UnitCount();
    const int input = LowestSelected(count, [&view](int row) { return view.InputSelected(row); });
    const int output = LowestSelected(count, [&view](int row) { return view.OutputSelected(row); });
    if (input >= count || output >= count) {
        return;
    }
    // When both sides hold the same row, the four calls leave that row selected in both lists.
    view.SetInputSelected(input, false);
    view.SetInputSelected(output, true);
    view.SetOutputSelected(output, false);
    view.SetOutputSelected(input, true);
}

// Temperature and Numbers: the focused rows change lists (a row selected in a single-selection
// list becomes its focused row).
void ExchangeFocusedRows(ConversionView& view) {
    const int input = view.InputItemIndex();
    const int output = view.OutputItemIndex();
    // A negative index means the list has no focused row.
    if (input < 0 || output < 0) {
        return;
    }
    view.SetInputSelected(output, true);
    view.SetOutputSelected(input, true);
}

// A unit combination on a side: every row selected in one list and not in the other flips in
// both, which exchanges the two selections.
void ExchangeSelections(ConversionView& view) {
    // Rows selected in both lists or in neither stay; input {1} and output {2,3} become input
    // {2,3} and output {1}.
    for (int row = view.UnitCount() - 1; row >= 0; --row) {
        const bool input = view.InputSelected(row);
        const bool output = view.OutputSelected(row);
        if (input != output) {
            view.SetInputSelected(row, !input);
            view.SetOutputSelected(row, !output);
        }
    }
}

} // namespace

std::string CleanInvertedResult(std::string_view resultText) {
    std::string text(resultText);
    bool separatorMet = false;
    // Walks from the end so the first separator met is the decimal one: "1.234,5" becomes
    // "1234,5", and "1 234.5" becomes "1234.5".
    for (std::size_t i = text.size(); i-- > 0;) {
        if (Blank(text[i])) {
            text.erase(i, 1);
        }
        // After the last character is erased, `i` equals the size and there is nothing to test.
        if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
            if (separatorMet) {
                text.erase(i, 1);
            } else {
                separatorMet = true;
            }
        }
    }
    return text;
}

InvertOutcome InvertConversion(ConversionView& view, std::string_view category,
                               const SettingsRecord& settings, const LastConversionRecord& last,
                               std::string_view resultText) {
    InvertOutcome outcome;
    const bool single = SingleSelectionKind(KindOfCategoryName(category));
    if (single || (view.InputSelectedCount() < 2 && view.OutputSelectedCount() < 2)) {
        const std::string cleaned = CleanInvertedResult(resultText);
        if (single) {
            ExchangeFocusedRows(view);
        } else {
            ExchangeSingleUnits(view);
        }
        // The cleaned result is used only when SwopValue is set; the selections are exchanged even
        // when the result was invalid.
        if (settings.SwopValue && last.ResultValid) {
            outcome.quantity = cleaned;
        }
        return outcome;
    }

    std::string quantity(resultText);
    if (settings.ReNumber == kFixedWithSeparators) {
        if (view.OutputSelectedCount() >= 2) {
            // A display that no longer matches means the quantity or units changed since the
            // conversion, so the kept plain text would be wrong.
            if (resultText != last.ComboText) {
                outcome.proceed = false;
                return outcome;
            }
            quantity = last.PlainComboText;
        } else {
            quantity = CleanInvertedResult(resultText);
        }
    }
    // For combinations an invalid result leaves the selections as they were.
    if (last.ResultValid) {
        ExchangeSelections(view);
        outcome.quantity = quantity;
    }
    return outcome;
}

} // namespace quantora
