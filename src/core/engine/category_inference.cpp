#include "core/engine/category_inference.h"

#include "core/database/unit_aliases.h"
#include "core/database/unit_name_index.h"
#include "core/database/units_database.h"
#include "core/engine/category_kind.h"
#include "core/engine/qualified_names.h"
#include "core/engine/reciprocal_units.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <optional>
#include <span>

namespace quantora {

namespace {

using Place = UnitNameIndex::Place;

// The first shown unit a typed name names in a category.
struct Hit {
    std::uint32_t category = 0;
    const UnitRecord* unit = nullptr;
};

bool UnitShown(const UnitsDatabase& database, const UnitRecord& unit) {
    return !database.HideHidden() || unit.Hidden == 0;
}

// Adds the first shown unit of each category among `places` (in database order) to `hits`,
// in categories that have none yet.
void AddHits(const UnitsDatabase& database, std::span<const Place> places, std::vector<Hit>& hits) {
    const std::size_t before = hits.size();
    const auto known = [&](std::uint32_t category) {
        for (std::size_t i = 0; i < before; ++i) {
            if (hits[i].category == category) {
                return true;
            }
        }
        return hits.size() > before && hits.back().category == category;
    };
    for (const Place& place : places) {
        const UnitRecord& unit = database.CategoryAt(place.category).Units[place.unit];
        if (UnitShown(database, unit) && !known(place.category)) {
            hits.push_back({place.category, &unit});
        }
    }
}

const UnitRecord* HitIn(const std::vector<Hit>& hits, std::uint32_t category) {
    const auto at =
        std::lower_bound(hits.begin(), hits.end(), category,
                         [](const Hit& hit, std::uint32_t c) { return hit.category < c; });
    return at != hits.end() && at->category == category ? at->unit : nullptr;
}

// The units a name typed with or without the parentheses of a qualifier names ("gallon UK",
// "mpg (UK)"), in database order: a walk over every unit, for names found no other way.
std::vector<Place> QualifiedPlaces(const UnitsDatabase& database, const std::string& typed) {
    std::vector<Place> places;
    const std::optional<std::string> folded = QualifierFreeForm(typed, true);
    if (!folded || folded->empty()) {
        return places;
    }
    const std::optional<std::string> exact = QualifierFreeForm(typed, false);
    const UnitAliases& aliases = database.Aliases();
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        const CategoryRecord& category = database.CategoryAt(c);
        for (std::size_t u = 0; u < category.Units.size(); ++u) {
            const UnitRecord& unit = category.Units[u];
            bool named = QualifierFreeForm(unit.Name, true) == folded;
            if (!named && unit.Custom == 0) {
                for (const UnitAlias& alias : aliases.Of(category.Name, unit.Name)) {
                    if (QualifierFreeForm(alias.Text, !alias.Symbol) ==
                        (alias.Symbol ? exact : folded)) {
                        named = true;
                        break;
                    }
                }
            }
            if (named) {
                places.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(u)});
            }
        }
    }
    return places;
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

namespace {

// Per typed name, the first shown unit it names in each category: by a unit's name (exactly,
// ignoring case or ignoring accents alike) before any symbol or alias. Gives every category
// some name names a unit of, sorted and each once.
std::vector<std::uint32_t> HitsPerName(const UnitsDatabase& database,
                                       const std::vector<std::string>& typed,
                                       std::vector<std::vector<Hit>>& hits) {
    const UnitNameIndex& index = database.NameIndex();
    hits.assign(typed.size(), {});
    std::vector<Place> aliasPlaces;
    std::vector<std::uint32_t> candidates;
    for (std::size_t t = 0; t < typed.size(); ++t) {
        AddHits(database, index.NamedIgnoringAccents(typed[t]), hits[t]);
        index.WithAlias(typed[t], aliasPlaces);
        AddHits(database, aliasPlaces, hits[t]);
        if (hits[t].empty()) {
            AddHits(database, QualifiedPlaces(database, typed[t]), hits[t]);
        }
        std::stable_sort(hits[t].begin(), hits[t].end(),
                         [](const Hit& a, const Hit& b) { return a.category < b.category; });
        for (const Hit& hit : hits[t]) {
            candidates.push_back(hit.category);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

// The shown categories that are candidates, in the order of the walk, as (place in the walk,
// category). A category is found by its name, so one whose name the database holds twice
// stands at each of its places with the units of the first.
template <typename Shown>
std::vector<std::pair<std::uint32_t, std::uint32_t>>
InWalkOrder(const UnitNameIndex& index, const std::vector<std::uint32_t>& candidates,
            const Shown& shown) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> visited;
    for (const std::uint32_t category : candidates) {
        if (index.FirstOfName(category) != category) {
            continue; // its units are never reached by its name
        }
        for (const std::uint32_t place : index.NamedLike(category)) {
            if (shown(place)) {
                visited.emplace_back(place, category);
            }
        }
    }
    std::sort(visited.begin(), visited.end());
    return visited;
}

// The categories that read every name, into `choice`. A reciprocal unit is the second reading
// of a name ("cm" is a length before it is a wavelength), so categories that read fewer of the
// names as reciprocal units come first.
void RankCommonCategories(const UnitsDatabase& database, const std::vector<std::string>& typed,
                          const std::vector<std::vector<Hit>>& hits,
                          const std::vector<std::pair<std::uint32_t, std::uint32_t>>& visited,
                          CategoryChoice& choice) {
    choice.PerName.resize(typed.size());
    std::vector<std::pair<int, std::uint32_t>> ranked;
    for (const auto& [place, category] : visited) {
        const std::string& name = database.CategoryAt(category).Name;
        bool all = !typed.empty();
        int reciprocal = 0;
        for (std::size_t t = 0; t < typed.size(); ++t) {
            if (const UnitRecord* unit = HitIn(hits[t], category)) {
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
}

} // namespace

CategoryChoice CategoriesNaming(UnitsDatabase& database, const std::vector<std::string>& typed) {
    const UnitNameIndex& index = database.NameIndex();
    // The walk over the shown categories unhides the first one when all are hidden; it goes
    // first so that the flags read below are the walk's.
    database.FirstVisibleCategory();
    const auto shown = [&database](std::uint32_t category) {
        return !database.HideHidden() || database.CategoryAt(category).Hidden == 0;
    };

    std::vector<std::vector<Hit>> hits;
    const std::vector<std::uint32_t> candidates = HitsPerName(database, typed, hits);
    CategoryChoice choice;
    RankCommonCategories(database, typed, hits, InWalkOrder(index, candidates, shown), choice);
    if (!choice.Common.empty()) {
        return choice;
    }
    // No category has them all: a name that begins a unit's name counts as well, which only a
    // walk over the units finds.
    for (std::size_t place = 0; place < database.CategoryCount(); ++place) {
        const auto category = index.FirstOfName(place);
        if (!shown(static_cast<std::uint32_t>(place))) {
            continue;
        }
        bool all = !typed.empty();
        for (std::size_t t = 0; t < typed.size() && all; ++t) {
            all = HitIn(hits[t], category) != nullptr ||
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
