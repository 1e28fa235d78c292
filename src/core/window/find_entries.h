#pragma once

#include "core/database/unit_aliases.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class UnitsDatabase;

// One line of the Find dialog: a category or a unit of the database, hidden ones included.
struct FindEntry {
    bool IsCategory = false;
    std::string Name;
    std::string Category; // the unit's category; the name itself for a category
    // "Foot    [Length]" for a unit, "Length    [Category]" for a category.
    std::string Display;
    std::string LoweredDisplay; // what the search compares against
    // A shipped unit's symbols and other names ("psi", "mph"), which find it as well.
    std::vector<UnitAlias> Aliases;
};

// An entry the search text found, and the symbol or other name it was found under when its
// display text does not hold the search text.
struct FindMatch {
    std::size_t Entry = 0;
    std::string FoundUnder;
};

// Every category and every unit of every category, in database order, each category before its
// units. The cursors of the database are left wherever the walk ends.
std::vector<FindEntry> BuildFindEntries(UnitsDatabase& database);

// Orders the entries by a comparison of their positions (the window compares display texts
// with the user's collation); equal entries keep their order.
void SortFindEntries(std::vector<FindEntry>& entries,
                     const std::function<bool(std::size_t, std::size_t)>& less);

// The entries whose display text contains the search text, both in lower case: at its very
// start when `startOnly`, anywhere otherwise; and besides them the units that have a symbol or
// other name holding the search text ignoring case and accents (at its start for `startOnly`).
// In the order of the entries. An empty search text lists every entry. The bracket belongs to
// the display text, so "[len" finds the units of Length.
std::vector<FindMatch> FilterFindEntries(const std::vector<FindEntry>& entries,
                                         std::string_view search, bool startOnly);

// The line the result list shows for a match: the display text, then the name it was found
// under, if any, in parentheses.
std::string FindMatchText(const FindEntry& entry, const FindMatch& match);

} // namespace quantora
