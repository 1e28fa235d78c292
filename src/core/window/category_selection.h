#pragma once

#include "core/engine/conversion_controller.h" // ShownCategoryNames, for the window's lists
#include "core/settings/category_memory.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionView;
class IniStore;
class UnitRowTables;

// What the window keeps of a category between visits, and the row selections it is made of.
// Everything here works on the engine's view of the window, so it runs the same over the real
// lists and over a MemoryView.

// The input text that stands for two or more selected input units: the quantity then names
// its own units, so none is selected when the category is visited again.
inline constexpr const char* kSeveralInputUnits = "[more]";

// The selection as the category's memory stores it (hodnota stays empty): in Temperature and
// Numbers the focused unit of each list by name; elsewhere the input unit by name (or
// "[more]") and the output units as position codes of their rank by DefaultOrder.
CategoryMemory CaptureSelection(const ConversionView& view, const UnitRowTables& rows,
                                std::string_view category);

// Selects rows from a captured or remembered selection; rows are only ever added. A unit that
// is no longer listed selects the first row, and so does an output selection that decodes to
// nothing. Returns the lowest selected output row (for scrolling it into view), -1 when the
// lists are empty.
int ApplySelection(ConversionView& view, const UnitRowTables& rows, std::string_view category,
                   const CategoryMemory& selection);

// The output half of ApplySelection outside Temperature and Numbers: selects the rows the
// position codes name, or the first row when none does. Returns the lowest selected row.
int ApplyOutputCodes(ConversionView& view, const UnitRowTables& rows, std::string_view codes);

// Makes one row the only selected row of the input or the output list. A row outside the list
// becomes row 0; an empty list is left alone.
void SelectInputRow(ConversionView& view, std::string_view category, int row);
void SelectOutputRow(ConversionView& view, std::string_view category, int row);

// Writes the category's memory: the quantity and the selection. In Temperature and Numbers
// only the names that are set; elsewhere the input and the output codes even when empty.
// Writes the settings file refuses are skipped.
void WriteCategoryMemory(IniStore& store, std::string_view category, std::string_view quantity,
                         const CategoryMemory& selection);

// Where the category menu starts a new column: from ten items on, three columns of
// ceil(n / 3) items (the last one shorter); fewer items stay in one column.
std::vector<std::size_t> CategoryMenuColumnBreaks(std::size_t itemCount);

} // namespace quantora
