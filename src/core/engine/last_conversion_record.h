#pragma once

#include <string>

namespace quantora {

// What the last conversion left behind for the edit commands and the unit editors.
struct LastConversionRecord {
    long double InputFactor = 0;  // factor of the input unit (for temperature: its offset)
    long double OutputFactor = 0; // factor of the output unit
    std::string PlainComboText;   // last combination result with plain fixed numbers
    std::string ComboText;        // last combination result as shown
    bool ResultValid = false;     // the result field holds a valid result
};

} // namespace quantora
