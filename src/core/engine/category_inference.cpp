#include "core/engine/category_inference.h"

#include "core/database/units_database.h"
#include "core/engine/category_kind.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/reciprocal_units.h"
#include "core/text/name_folding.h"

#include <algorithm>

namespace quantora {

namespace {

struct ShownCategory {
    const CategoryRecord* record = nullptr;
    std::vector<const UnitRecord*> units;
};

std::vector<ShownCategory> ShownCategories(UnitsDatabase& database) {
    std::vector<ShownCategory> shown;
    for (const std::string& name : ShownCategoryNames(database)) {
        for (std::size_t i = 0; i < database.CategoryCount(); ++i) {
            const CategoryRecord& record = database.CategoryAt(i);
            if (record.Name != name) {
                continue;
            }
            ShownCategory category{&record, {}};
            for (const UnitRecord& unit : record.Units) {
                if (!database.HideHidden() || unit.Hidden == 0) {
                    category.units.push_back(&unit);
                }
            }
            shown.push_back(std::move(category));
            break;
        }
    }
    return shown;
}

const UnitRecord* UnitOfAlias(const ShownCategory& category, const std::string& typed,
                              const UnitAliases& aliases) {
    for (const UnitRecord* unit : category.units) {
        if (unit->Custom != 0) {
            continue;
        }
        for (const UnitAlias& alias : aliases.Of(category.record->Name, unit->Name)) {
            if (alias.Is(typed)) {
                return unit;
            }
        }
    }
    return nullptr;
}

bool BeginsAUnit(const ShownCategory& category, const std::string& typed) {
    return std::any_of(category.units.begin(), category.units.end(), [&](const UnitRecord* unit) {
        const std::string_view name = unit->Name;
        return name.size() > typed.size() &&
               SameNameIgnoringAccents(name.substr(0, typed.size()), typed);
    });
}

} // namespace

CategoryChoice CategoriesNaming(UnitsDatabase& database, const std::vector<std::string>& typed) {
    const std::vector<ShownCategory> categories = ShownCategories(database);
    const UnitAliases& aliases = database.Aliases();

    // The categories in which some alias is one of the typed names: only they are asked for
    // their units' aliases.
    std::vector<std::vector<std::string>> aliasCategories;
    for (const std::string& name : typed) {
        aliasCategories.push_back(aliases.CategoriesWith(name));
    }
    const auto unitNamed = [&](const ShownCategory& category, std::size_t t) -> const UnitRecord* {
        for (const UnitRecord* unit : category.units) {
            if (SameNameIgnoringAccents(unit->Name, typed[t])) {
                return unit; // exactly, ignoring case or ignoring accents alike
            }
        }
        const bool mayHaveAlias =
            std::any_of(aliasCategories[t].begin(), aliasCategories[t].end(),
                        [&](const std::string& name) { return name == category.record->Name; });
        return mayHaveAlias ? UnitOfAlias(category, typed[t], aliases) : nullptr;
    };
    const auto namesAUnit = [&](const ShownCategory& category, std::size_t t) {
        return unitNamed(category, t) != nullptr;
    };

    CategoryChoice choice;
    choice.PerName.resize(typed.size());
    // A reciprocal unit is the second reading of a name ("cm" is a length before it is a
    // wavelength), so categories that read fewer of the names as reciprocal units come first.
    std::vector<std::pair<int, std::string>> ranked;
    for (const ShownCategory& category : categories) {
        bool all = !typed.empty();
        int reciprocal = 0;
        const auto reciprocalNames = ReciprocalNamesOf(KindOfCategoryName(category.record->Name));
        for (std::size_t t = 0; t < typed.size(); ++t) {
            if (const UnitRecord* unit = unitNamed(category, t)) {
                choice.PerName[t].push_back(category.record->Name);
                reciprocal += IsReciprocalName(reciprocalNames, unit->Name) ? 1 : 0;
            } else {
                all = false;
            }
        }
        if (all) {
            ranked.emplace_back(reciprocal, category.record->Name);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [reciprocal, name] : ranked) {
        choice.Common.push_back(std::move(name));
    }
    choice.Leaders = static_cast<std::size_t>(
        std::count_if(ranked.begin(), ranked.end(),
                      [&ranked](const auto& entry) { return entry.first == ranked[0].first; }));
    if (!choice.Common.empty()) {
        return choice;
    }
    for (const ShownCategory& category : categories) {
        bool all = !typed.empty();
        for (std::size_t t = 0; t < typed.size() && all; ++t) {
            all = namesAUnit(category, t) || BeginsAUnit(category, typed[t]);
        }
        if (all) {
            choice.Common.push_back(category.record->Name);
        }
    }
    choice.Leaders = choice.Common.size();
    return choice;
}

} // namespace quantora
