#pragma once

#include <string>
#include <vector>

namespace quantora {

class UnitsDatabase;

// Which categories typed unit names point to, for a conversion that names its units but not
// its category.
struct CategoryChoice {
    // The shown categories in which every typed name names a unit: those that read fewer of
    // the names as reciprocal units first ("cm" is a length before it is a wavelength), then in
    // database order.
    std::vector<std::string> Common;
    // How many of the first categories of Common stand alike (as many plain readings of the
    // names): between them only their place in the database decides.
    std::size_t Leaders = 0;
    // Per typed name, the shown categories in which it names a unit.
    std::vector<std::vector<std::string>> PerName;
};

// A name names a unit of a category when it is the name of one of its shown units (exactly,
// ignoring case or ignoring accents) or a symbol or alias of one of its shown shipped units.
// When no category has them all that way, a name that begins a unit's name counts as well
// ("psi" in Pressure; "cup" in Volume, where the look-up then finds it ambiguous).
CategoryChoice CategoriesNaming(UnitsDatabase& database, const std::vector<std::string>& typed);

} // namespace quantora
