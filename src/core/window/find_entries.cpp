/*
 * Builds the Find dialog's flat list of entries, one for each category followed by one for each of
 * its units, then orders it by a caller's comparison and filters it against the search text. Each
 * entry carries its display text already lower-cased, so a search does no case work per entry.
 * Shipped units also carry their aliases, which the filter consults only when the display text
 * misses. Matches refer to entries by index, so the vector must not be sorted or rebuilt again
 * between filtering and reading the matches.
 */
#include "core/window/find_entries.h"

#include "core/database/units_database.h"
#include "core/engine/unit_search.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <numeric>

namespace quantora {
namespace {

FindEntry MakeEntry(bool isCategory, std::string name, const std::string& category) {
    FindEntry entry;
    entry.IsCategory = isCategory;
    // Display is built while `name` is still intact; it is moved into the entry only afterwards.
    entry.Display = name + "    [" + (isCategory ? std::string("Category") : category) + "]";
    entry.LoweredDisplay = LowerCaseText(entry.Display);
    entry.Name = std::move(name);
    entry.Category = category;
    return entry;
}

} // namespace

std::vector<FindEntry> BuildFindEntries(UnitsDatabase& database) {
    std::vector<FindEntry> entries;
    for (database.FirstCategory(); database.HasCategory(); database.NextCategory()) {
        const std::string category = database.CurrentCategoryName();
        entries.push_back(MakeEntry(true, category, category));
        for (database.FirstUnit(); database.HasUnit(); database.NextUnit()) {
            entries.push_back(MakeEntry(false, database.CurrentUnitName(), category));
            // A zero custom flag marks a shipped unit; only those get aliases, so custom units are
            // found by display text alone.
            if (database.CurrentUnitCustom() == 0) {
                entries.back().Aliases = database.Aliases().Of(category, entries.back().Name);
            }
        }
    }
    return entries;
}

void SortFindEntries(std::vector<FindEntry>& entries,
                     const std::function<bool(std::size_t, std::size_t)>& less) {
    // `less` compares positions in the unsorted vector, so the positions are sorted first and the
    // entries are moved only after the sort has finished reading them.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<FindEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t index : order) {
        sorted.push_back(std::move(entries[index]));
    }
    entries = std::move(sorted);
}

std::vector<FindMatch> FilterFindEntries(const std::vector<FindEntry>& entries,
                                         std::string_view search, bool startOnly) {
    const std::string wanted = LowerCaseText(search);
    // Aliases are compared with accents and case folded; an empty folded text skips the alias
    // search.
    const std::string folded = FoldAccentsAndCase(search);
    std::vector<FindMatch> matches;
    matches.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& text = entries[i].LoweredDisplay;
        const bool match =
            startOnly ? text.starts_with(wanted) : text.find(wanted) != std::string::npos;
        if (match) {
            // An empty FoundUnder marks a match on the display text itself.
            matches.push_back({i, {}});
        } else if (!folded.empty()) {
            if (const UnitAlias* alias = AliasHolding(entries[i].Aliases, folded, startOnly)) {
                matches.push_back({i, alias->Text});
            }
        }
    }
    return matches;
}

std::string FindMatchText(const FindEntry& entry, const FindMatch& match) {
    // e.g. "Pound per square inch    [Pressure]    (psi)".
    return match.FoundUnder.empty() ? entry.Display
                                    : entry.Display + "    (" + match.FoundUnder + ")";
}

} // namespace quantora
