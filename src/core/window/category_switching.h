#pragma once

#include "core/settings/category_memory.h"
#include "core/window/kept_selection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionView;
class IniStore;
class UnitRowTables;
class UnitsDatabase;
struct FindEntry;

// How the window moves between categories, decided without a widget: which category the
// lists show after they were built anew, which selection the unit lists get back, and whether
// going to a Find target first needs hidden units shown.

// The category to show once the category lists were filled from `shownNames`: the remembered
// one while the database still shows it (spelled as the database stores it), else the first
// one shown; empty when nothing is shown.
std::string CategoryAfterRebuild(UnitsDatabase& database, std::string_view remembered,
                                 const std::vector<std::string>& shownNames);

// What the unit lists of `category` get back after they were filled again.
struct RestoredSelection {
    // The lowest selected output row, to scroll into view; -1 when the lists are empty.
    int lowestOutput = -1;
    // The quantity to show: the category's remembered one when its memory was read, none when
    // the typed quantity stays.
    std::optional<std::string> quantity;
};

// While the lists still show the category the selection was captured in (`capturedIn`), that
// selection is applied again, unit by unit, and the typed quantity stays; a different category
// reads its own memory from the settings file, quantity included.
RestoredSelection RestoreSelection(ConversionView& view, const UnitRowTables& rows,
                                   const IniStore& store, std::string_view category,
                                   std::string_view capturedIn, const KeptSelection& captured);

// Whether Show Hidden must be turned on before going to a Find target: a category the lists do
// not show, or a unit hidden itself or by its category while hidden ones are not shown.
bool FindTargetNeedsShowHidden(UnitsDatabase& database, const FindEntry& target,
                               const std::vector<std::string>& shownNames, bool showHidden);

} // namespace quantora
