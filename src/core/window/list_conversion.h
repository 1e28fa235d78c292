#pragma once

#include "core/engine/conversion_controller.h"
#include "core/engine/memory_view.h"
#include "core/engine/number_locale.h"
#include "core/settings/settings_record.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quantora {

class ConversionView;
class UnitsDatabase;

// The lines of a text, one quantity a line: CR LF, LF and a lone CR all end a line, so a
// column pasted from a spreadsheet or from any editor reads the same. A line end at the very
// end of the text ends the last line and starts no empty one; an empty text has no lines.
std::vector<std::string_view> SplitLines(std::string_view text);

// Whether a line holds no quantity at all (nothing but spaces and tabs): its result stays
// blank, where the quantity field would read an empty text as 0.
bool IsBlankLine(std::string_view line);

// The clipboard texts of a converted list: the results one a line, and each quantity with its
// result after a tab (two columns for a spreadsheet), lines joined by CR LF. A blank line stays
// an empty line in both.
std::string ResultsText(const std::vector<std::string>& results);
std::string QuantitiesAndResultsText(const std::vector<std::string_view>& quantities,
                                     const std::vector<std::string>& results);

// The units a list starts with, taken from the window's lists: the focused or first selected
// input unit, and the one output unit selected. Of several output units (a result split over
// them) the largest, which the split names first; with none selected, the focused or first
// row. Empty when the category lists no unit.
struct ListUnits {
    std::string input;
    std::string output;
};
ListUnits ListUnitsOf(const ConversionView& view, UnitsDatabase& database,
                      std::string_view category);

// Converts a list of quantities, each on its own, between one input and one output unit of a
// category, and answers for each exactly what the result field of the window shows when that
// quantity is typed there with those units selected: the same number format, and the same
// message where the quantity is refused. It has its own lists and engine over the database, so
// the window's selection and result are left alone; Show All Results does not apply here.
// Texts are code page 1252, as the engine's.
class ListConversion {
public:
    ListConversion(UnitsDatabase& database, const SettingsRecord& settings,
                   std::string_view category, NumberLocale locale = {});

    const std::string& Category() const { return settings_.AktualCate; }
    // The category's units in the order the window lists them.
    const std::vector<std::string>& Units() const { return view_.Units(); }
    // The row of a unit name as the window would find it typed, -1 if not listed.
    int FindUnit(std::string_view name) const { return controller_.FindUnit(name); }

    // The units to convert between; a row outside the list selects no unit there. Results
    // answered before for other units are forgotten.
    void SetUnits(int inputRow, int outputRow);
    int InputRow() const { return inputRow_; }
    int OutputRow() const { return outputRow_; }

    // The result text of one line; empty for a blank line. A list is mostly retyped a line at a
    // time, so the answers are kept by quantity (up to a bound) and every other line costs a
    // look-up instead of a conversion.
    std::string Convert(std::string_view quantity);
    // The results of every line of a text, in order.
    std::vector<std::string> ConvertText(std::string_view text);

private:
    static constexpr std::size_t kKeptAnswers = 100000;

    SettingsRecord settings_;
    MemoryView view_;
    ConversionController controller_;
    int inputRow_ = -1;
    int outputRow_ = -1;
    std::vector<int> outputRows_;
    std::unordered_map<std::string, std::string> answers_;
};

} // namespace quantora
