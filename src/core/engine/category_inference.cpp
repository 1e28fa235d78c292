#include "core/engine/category_inference.h"

#include "core/database/unit_name_index.h"
#include "core/database/units_database.h"
#include "core/engine/category_kind.h"
#include "core/engine/reciprocal_units.h"
#include "core/text/name_folding.h"

#include <algorithm>

namespace quantora {

namespace {

// The categories the walk over shown categories gives, each by the place the searches by name
// find it at.
std::vector<std::uint32_t> ShownCategories(UnitsDatabase& database, const UnitNameIndex& index) {
    // The walk unhides the first category when all are hidden; it runs first so that the shown
    // flags below are the walk's.
    database.FirstVisibleCategory();
    std::vector<std::uint32_t> shown;
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        if (!database.HideHidden() || database.CategoryAt(c).Hidden == 0) {
            shown.push_back(index.FirstOfName(c));
        }
    }
    return shown;
}

bool UnitShown(const UnitsDatabase& database, const UnitRecord& unit) {
    return !database.HideHidden() || unit.Hidden == 0;
}

// The first shown unit of `category` among `places` (in database order), or null.
const UnitRecord* FirstShownIn(const UnitsDatabase& database,
                               const std::vector<UnitNameIndex::Place>& places,
                               std::uint32_t category) {
    auto at = std::lower_bound(
        places.begin(), places.end(), category,
        [](const UnitNameIndex::Place& place, std::uint32_t c) { return place.category < c; });
    for (; at != places.end() && at->category == category; ++at) {
        const UnitRecord& unit = database.CategoryAt(category).Units[at->unit];
        if (UnitShown(database, unit)) {
            return &unit;
        }
    }
    return nullptr;
}

bool BeginsAUnit(const UnitsDatabase& database, const CategoryRecord& category,
                 const std::string& typed) {
    return std::any_of(category.Units.begin(), category.Units.end(), [&](const UnitRecord& unit) {
        const std::string_view name = unit.Name;
        return UnitShown(database, unit) && name.size() > typed.size() &&
               SameNameIgnoringAccents(name.substr(0, typed.size()), typed);
    });
}

} // namespace

CategoryChoice CategoriesNaming(UnitsDatabase& database, const std::vector<std::string>& typed) {
    const UnitNameIndex& index = database.NameIndex();
    const std::vector<std::uint32_t> categories = ShownCategories(database, index);

    // Per typed name, the units it names: by their names (exactly, ignoring case or ignoring
    // accents alike) and by their symbols and aliases.
    std::vector<std::vector<UnitNameIndex::Place>> byName(typed.size());
    std::vector<std::vector<UnitNameIndex::Place>> byAlias(typed.size());
    for (std::size_t t = 0; t < typed.size(); ++t) {
        byName[t] = index.NamedIgnoringAccents(typed[t]);
        index.WithAlias(typed[t], byAlias[t]);
    }
    // A unit's name comes before any alias in its category.
    const auto unitNamed = [&](std::uint32_t category, std::size_t t) -> const UnitRecord* {
        if (const UnitRecord* unit = FirstShownIn(database, byName[t], category)) {
            return unit;
        }
        return FirstShownIn(database, byAlias[t], category);
    };

    CategoryChoice choice;
    choice.PerName.resize(typed.size());
    // A reciprocal unit is the second reading of a name ("cm" is a length before it is a
    // wavelength), so categories that read fewer of the names as reciprocal units come first.
    std::vector<std::pair<int, std::uint32_t>> ranked;
    for (const std::uint32_t category : categories) {
        const std::string& name = database.CategoryAt(category).Name;
        bool all = !typed.empty();
        int reciprocal = 0;
        for (std::size_t t = 0; t < typed.size(); ++t) {
            if (const UnitRecord* unit = unitNamed(category, t)) {
                choice.PerName[t].push_back(name);
                const auto reciprocalNames = ReciprocalNamesOf(KindOfCategoryName(name));
                reciprocal += IsReciprocalName(reciprocalNames, unit->Name) ? 1 : 0;
            } else {
                all = false;
            }
        }
        if (all) {
            ranked.emplace_back(reciprocal, category);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [reciprocal, category] : ranked) {
        choice.Common.push_back(database.CategoryAt(category).Name);
    }
    choice.Leaders = static_cast<std::size_t>(
        std::count_if(ranked.begin(), ranked.end(),
                      [&ranked](const auto& entry) { return entry.first == ranked[0].first; }));
    if (!choice.Common.empty()) {
        return choice;
    }
    for (const std::uint32_t category : categories) {
        bool all = !typed.empty();
        for (std::size_t t = 0; t < typed.size() && all; ++t) {
            all = unitNamed(category, t) != nullptr ||
                  BeginsAUnit(database, database.CategoryAt(category), typed[t]);
        }
        if (all) {
            choice.Common.push_back(database.CategoryAt(category).Name);
        }
    }
    choice.Leaders = choice.Common.size();
    return choice;
}

} // namespace quantora
