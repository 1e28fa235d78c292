#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class UnitsDatabase;
struct UnitAlias;

// One thing a search found: a unit of a category, or (Unit empty) a category itself.
// Texts in code page 1252.
struct SearchHit {
    std::string Category;
    std::string Unit;
    // The unit's symbols, in the order the aliases file gives them.
    std::vector<std::string> Symbols;
    // The symbol or other name the unit was found under; empty when its name matched.
    std::string FoundUnder;
};

// Every shown category and shown unit whose name, symbol or other name contains `text`, ignoring
// case and accents ("psi", "mph", "kwh", "reaumur"), in database order: a category before its
// units. An empty text finds nothing.
std::vector<SearchHit> SearchUnits(UnitsDatabase& database, std::string_view text);

// The first of a unit's symbols and other names that holds `folded` (a text folded by
// FoldAccentsAndCase) anywhere, or with `startOnly` at its start; nullptr when none does.
const UnitAlias* AliasHolding(const std::vector<UnitAlias>& aliases, std::string_view folded,
                              bool startOnly);

// The symbols of a unit, for showing beside its name; none for a custom unit.
std::vector<std::string> SymbolsOf(const UnitsDatabase& database, std::string_view category,
                                   std::string_view unit);

} // namespace quantora
