#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quantora {

class ConversionView;
struct LastConversionRecord;
struct SettingsRecord;

// The result text made fit to be typed back as a quantity: spaces, NUL characters and
// no-break spaces go, and of the "." and "," only the last one (the decimal separator) stays.
// The text is walked from its end; a character that moves into the place of a deleted one is
// looked at again for a separator.
std::string CleanInvertedResult(std::string_view resultText);

// What inverting leaves to the window once the two lists have exchanged their units.
struct InvertOutcome {
    // False when the command must do nothing at all, not even convert: a combination result
    // with thousands separators that no longer matches the quantity.
    bool proceed = true;
    // The new quantity for the quantity field, if it changes.
    std::optional<std::string> quantity;
};

// Inverts the conversion shown in the window: the input and output units change places
// (in Temperature and Numbers the focused rows, elsewhere the selections), and the result
// becomes the quantity when `SwopValue` asks for it (always for a unit combination) and the
// last result was valid. `resultText` is the result field's text.
InvertOutcome InvertConversion(ConversionView& view, std::string_view category,
                               const SettingsRecord& settings, const LastConversionRecord& last,
                               std::string_view resultText);

} // namespace quantora
