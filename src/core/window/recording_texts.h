#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionEngine;
class ConversionView;
struct SettingsRecord;

// The texts the record and the clipboard commands make of a conversion, read from the
// engine's view of the window.

// The current conversion as one line, "5 foot = 1.524 meter", or empty when there is nothing
// to record. In Temperature and Numbers it needs a focused row in each list and keeps the
// quantity as typed; elsewhere it needs a selection in both lists, trims the quantity, names
// the input unit only when the quantity names none and one unit is selected, and the output
// unit only when one is selected (a combination result names its own units).
// `quantityHasUnits` is the engine's reading of the quantity.
std::string ConversionText(const ConversionView& view, std::string_view category,
                           std::string_view resultText, bool quantityHasUnits);

// The quantity in every listed unit, one line per unit in list order ("1 foot = 12 inch"),
// joined by carriage return and line feed. `collected` holds one result per listed row as the
// engine collects them; rows beyond it are left out. Empty when there is nothing to copy.
std::string AllConversionsText(const ConversionView& view, std::string_view category,
                               bool quantityHasUnits, const std::vector<std::string>& collected);

// Converts the quantity into every unit of the category without touching the result field,
// the output list or the last conversion, and returns AllConversionsText of it. Show All
// Results is forced on for the pass; the engine's collecting state and the setting are put
// back whatever happens. `view` is the engine's view.
std::string CollectAllConversions(ConversionEngine& engine, SettingsRecord& settings,
                                  const ConversionView& view, bool categoryReady);

} // namespace quantora
