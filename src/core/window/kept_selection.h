#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionView;

// The selection of both unit lists by unit name, held while the lists are rebuilt in one
// session (Show Hidden, Sort Units, the management dialogs). Rows and position codes name
// other units once the set of listed units changes, names do not.
struct KeptSelection {
    std::vector<std::string> inputs;  // selected input units, top to bottom
    std::vector<std::string> outputs; // selected output units, top to bottom
    std::string inputFocus;           // the focused row of each list, empty if none
    std::string outputFocus;
};

KeptSelection KeepSelection(const ConversionView& view);

// Selects again the kept units that are still listed; the others drop out. An output list
// left with nothing selected, and an input list whose kept units are all gone, select their
// first row, so there is always something to convert. An input list that had nothing selected
// (the quantity names its own units) stays so. Returns the lowest selected output row, -1
// when the lists are empty.
int RestoreSelection(ConversionView& view, std::string_view category, const KeptSelection& kept);

} // namespace quantora
