/*
 * Finds the categories and units whose names, symbols or other names hold a text, and gives a
 * unit's symbols. Names and aliases are compared after FoldAccentsAndCase folding. Aliases come
 * from the database's alias table by category and unit name; a custom unit has none. Symbols keeps
 * only the aliases flagged as symbols, in their order.
 */
#include "core/engine/unit_search.h"

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/text/name_folding.h"

namespace quantora {

namespace {

std::vector<std::string> Symbols(const std::vector<UnitAlias>& aliases) {
    std::vector<std::string> symbols;
    for (const UnitAlias& alias : aliases) {
        if (alias.Symbol) {
            symbols.push_back(alias.Text);
        }
    }
    return symbols;
}

} // namespace

const UnitAlias* AliasHolding(const std::vector<UnitAlias>& aliases, std::string_view folded,
                              bool startOnly) {
    for (const UnitAlias& alias : aliases) {
        // Each alias is folded here, so `folded` must already be folded. An empty `folded` matches
        // the first alias, which SearchUnits never passes.
        const std::string text = FoldAccentsAndCase(alias.Text);
        if (startOnly ? text.starts_with(folded) : text.find(folded) != std::string::npos) {
            return &alias;
        }
    }
    return nullptr;
}

std::vector<SearchHit> SearchUnits(UnitsDatabase& database, std::string_view text) {
    std::vector<SearchHit> hits;
    const std::string wanted = FoldAccentsAndCase(text);
    // Every name contains an empty text, so without this check an empty or fully folded-away text
    // would list everything.
    if (wanted.empty()) {
        return hits;
    }
    const auto contains = [&wanted](std::string_view name) {
        return FoldAccentsAndCase(name).find(wanted) != std::string::npos;
    };
    // The walk over the shown categories unhides the first one when all are hidden; it goes
    // first so that the flags read below are the walk's.
    database.FirstVisibleCategory();
    const UnitAliases& aliases = database.Aliases();
    const bool hideHidden = database.HideHidden();
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        const CategoryRecord& category = database.CategoryAt(c);
        if (hideHidden && category.Hidden != 0) {
            continue;
        }
        // A category's own hit goes in before the hits of its units.
        if (contains(category.Name)) {
            hits.push_back({category.Name, {}, {}, {}});
        }
        for (const UnitRecord& unit : category.Units) {
            if (hideHidden && unit.Hidden != 0) {
                continue;
            }
            // Static, so the reference below stays valid for custom units.
            static const std::vector<UnitAlias> none;
            const std::vector<UnitAlias>& own =
                unit.Custom != 0 ? none : aliases.Of(category.Name, unit.Name);
            const UnitAlias* alias = nullptr;
            // The aliases are searched only when the name fails, so FoundUnder stays empty for a
            // name match. A unit found only through its alias "mph" is reported under "mph".
            if (contains(unit.Name) || (alias = AliasHolding(own, wanted, false)) != nullptr) {
                // All the unit's symbols are listed, whichever text matched.
                hits.push_back({category.Name, unit.Name, Symbols(own),
                                alias == nullptr ? std::string() : alias->Text});
            }
        }
    }
    return hits;
}

std::vector<std::string> SymbolsOf(const UnitsDatabase& database, std::string_view category,
                                   std::string_view unit) {
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        const CategoryRecord& record = database.CategoryAt(c);
        // An exact, case-sensitive match, unlike the folded search above.
        if (record.Name != category) {
            continue;
        }
        for (const UnitRecord& own : record.Units) {
            if (own.Name == unit) {
                return own.Custom != 0 ? std::vector<std::string>()
                                       : Symbols(database.Aliases().Of(category, unit));
            }
        }
        // The first category with this name decides; a unit missing there gives no symbols, even
        // if a later category of the same name has it.
        return {};
    }
    return {};
}

} // namespace quantora
