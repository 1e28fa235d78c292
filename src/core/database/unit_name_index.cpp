/*
 * Builds a look-up index over every unit name and every shipped alias of a database, and answers
 * typed-name queries from it. Each text is folded byte for byte through a 256-entry table and
 * appended to one shared text buffer, with an (offset, length) entry per text. FillTable then
 * merges equal texts into keys by open addressing and gathers each key's values into one run in
 * database order. Alias lines come from the aliases file's ForEach, and PlacesByName turns their
 * category and unit names into places. Look-ups fold the typed text into the reused folded_ buffer
 * and probe the same tables.
 */
#include "core/database/unit_name_index.h"

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <unordered_map>

namespace quantora {

namespace {

using Place = UnitNameIndex::Place;
using Key = UnitNameIndex::Key;

// FillTable and Table::Find must hash the same way, or every key filled would be missed on
// look-up.
std::size_t HashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

// Every byte folded as names are compared (case and accents) and as aliases are (A to Z only):
// a table, since the index folds every name and alias of the database.
struct FoldTables {
    std::array<char, 256> name{};
    std::array<char, 256> alias{};
    FoldTables() {
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<char>(b);
            name[static_cast<std::size_t>(b)] = FoldAccentAndCase(c);
            alias[static_cast<std::size_t>(b)] =
                c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
};
// The tables are a function-local static, so they are built on the first call and shared
// afterwards.
const FoldTables& Fold() {
    static const FoldTables tables;
    return tables;
}

// Folding maps each byte to exactly one byte, so the folded text is as long as the original; the
// constructor relies on this when it stores the unfolded name's size as the key's length.
void AppendFolded(std::string_view text, const std::array<char, 256>& table, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[at + i] = table[static_cast<unsigned char>(text[i])];
    }
}

// Appends `text` folded in case and accents, as names are compared.
void AppendNameFolded(std::string_view text, std::string& out) {
    AppendFolded(text, Fold().name, out);
}

// Appends `text` with A to Z in lower case, as aliases are compared.
void AppendAliasFolded(std::string_view text, std::string& out) {
    AppendFolded(text, Fold().alias, out);
}

// Clearing first leaves only the current text in the reused buffer.
void FoldAliasInto(std::string_view text, std::string& out) {
    out.clear();
    AppendAliasFolded(text, out);
}

// Open-addressed slots for about `count` keys: a power of two at least twice as many.
std::vector<std::uint32_t> EmptySlots(std::size_t count) {
    // A power of two lets `& mask` stand in for a modulo, and at least twice the count keeps the
    // table at most half full, so every probe reaches an empty slot and ends. Examples: 5 keys
    // give max(10, 16) = 16 slots, and 100 keys give bit_ceil(200) = 256.
    return std::vector<std::uint32_t>(std::bit_ceil(std::max<std::size_t>(count * 2, 16)), 0);
}

// Fills a table from the texts already appended to its text, one entry per text: each key
// once, with its values in the order `before` gives (database order).
template <typename Value, typename Before>
void FillTable(UnitNameIndex::Table<Value>& table, const std::vector<Key>& entries,
               const std::vector<Value>& entryValues, Before before) {
    // First pass: the first entry with a given text creates its key, and later equal texts reuse
    // it. A slot holds the key index plus one, so 0 marks an empty slot; count tallies each key's
    // values.
    table.slots = EmptySlots(entries.size());
    const std::size_t mask = table.slots.size() - 1;
    std::vector<std::uint32_t> keyOf(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const std::string_view text(table.text.data() + entries[e].offset, entries[e].length);
        for (std::size_t slot = HashOf(text) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = table.slots[slot];
            if (held == 0) {
                table.keys.push_back({entries[e].offset, entries[e].length, 0, 0});
                table.slots[slot] = static_cast<std::uint32_t>(table.keys.size());
                keyOf[e] = static_cast<std::uint32_t>(table.keys.size() - 1);
                break;
            }
            const Key& key = table.keys[held - 1];
            if (std::string_view(table.text.data() + key.offset, key.length) == text) {
                keyOf[e] = held - 1;
                break;
            }
        }
        ++table.keys[keyOf[e]].count;
    }
    // Counts become starting positions, e.g. counts 2, 1, 3 give first 0, 2, 3. count is reset to
    // 0 so that it can serve as each run's fill cursor.
    std::uint32_t first = 0;
    for (Key& key : table.keys) {
        key.first = first;
        first += key.count;
        key.count = 0;
    }
    // Second pass: each value goes to first + count, so a run keeps entry order and count ends at
    // its full size again.
    table.values.resize(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        Key& key = table.keys[keyOf[e]];
        table.values[key.first + key.count++] = entryValues[e];
    }
    // Runs of one need no sort. stable_sort keeps equal places, such as two aliases of one unit,
    // in entry order.
    for (const Key& key : table.keys) {
        if (key.count > 1) {
            const auto begin = table.values.begin() + key.first;
            std::stable_sort(begin, begin + key.count, before);
        }
    }
}

// The units of the database by their category's name and their own exact name: the places the
// aliases file's lines mean. A category whose name the database holds twice, or a unit whose
// name a category holds twice, gives every place of that name.
class PlacesByName {
public:
    // firstByName_ keeps the first index of each category name, because try_emplace ignores
    // repeats. Entries are keyed by that first index and the unit's name, so units of same-named
    // categories share a chain. The string_views refer to the database's own names.
    PlacesByName(const UnitsDatabase& database, const std::vector<std::uint32_t>& firstOfName) {
        std::size_t units = 0;
        for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
            units += database.CategoryAt(c).Units.size();
            firstByName_.try_emplace(database.CategoryAt(c).Name, static_cast<std::uint32_t>(c));
        }
        slots_ = EmptySlots(units);
        entries_.reserve(units);
        for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
            const CategoryRecord& category = database.CategoryAt(c);
            for (std::size_t u = 0; u < category.Units.size(); ++u) {
                Add(firstOfName[c], category.Units[u].Name,
                    {static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(u)});
            }
        }
    }

    // Calls `take` with each place of the unit `unit` of the categories named `category`.
    template <typename Take>
    void ForEach(std::string_view category, std::string_view unit, Take take) {
        // Alias lines arrive grouped by category, so the last category's result is cached. The
        // cache stores the database's key rather than the caller's text; a category that is not
        // found resets it to empty.
        if (category != lastCategory_) {
            const auto found = firstByName_.find(category);
            lastFirst_ = found == firstByName_.end() ? kNone : found->second;
            lastCategory_ = found == firstByName_.end() ? std::string_view() : found->first;
        }
        if (lastFirst_ == kNone) {
            return;
        }
        // Find returns the earliest entry, and next links the rest in database order.
        for (std::uint32_t e = Find(lastFirst_, unit); e != kNone; e = entries_[e].next) {
            take(entries_[e].place);
        }
    }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    struct Entry {
        std::uint32_t first = 0; // the first category of the name
        std::string_view unit;
        Place place;
        std::uint32_t next = kNone; // another unit of the same names
    };

    // The first category's index is mixed into the hash, so one unit name used in several
    // categories spreads over different slots.
    std::size_t SlotOf(std::uint32_t first, std::string_view unit) const {
        return (HashOf(unit) ^ (first * 0x9E3779B9u)) & (slots_.size() - 1);
    }
    std::uint32_t Find(std::uint32_t first, std::string_view unit) const {
        for (std::size_t slot = SlotOf(first, unit);; slot = (slot + 1) & (slots_.size() - 1)) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) {
                return kNone;
            }
            const Entry& entry = entries_[held - 1];
            if (entry.first == first && entry.unit == unit) {
                return held - 1;
            }
        }
    }
    // Every place gets an entry. A duplicate of a slotted (first, unit) pair takes no slot of its
    // own and is linked at the end of that pair's chain, which keeps the chain in the order units
    // were added.
    void Add(std::uint32_t first, std::string_view unit, Place place) {
        const auto index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({first, unit, place, kNone});
        for (std::size_t slot = SlotOf(first, unit);; slot = (slot + 1) & (slots_.size() - 1)) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) {
                slots_[slot] = index + 1;
                return;
            }
            Entry& entry = entries_[held - 1];
            if (entry.first == first && entry.unit == unit) {
                std::uint32_t last = held - 1;
                while (entries_[last].next != kNone) {
                    last = entries_[last].next;
                }
                entries_[last].next = index;
                return;
            }
        }
    }

    std::unordered_map<std::string_view, std::uint32_t> firstByName_;
    std::vector<std::uint32_t> slots_;
    std::vector<Entry> entries_;
    std::string_view lastCategory_;
    std::uint32_t lastFirst_ = kNone;
};

} // namespace

template <typename Value>
const Key* UnitNameIndex::Table<Value>::Find(std::string_view folded) const {
    // An unfilled table has no slots, so masking with size minus one would give no valid slot to
    // probe.
    if (slots.empty()) {
        return nullptr;
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = HashOf(folded) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots[slot];
        if (held == 0) {
            return nullptr;
        }
        const Key& key = keys[held - 1];
        if (std::string_view(text.data() + key.offset, key.length) == folded) {
            return &key;
        }
    }
}

// firstOfName_ and namedLike_ are built by a counting sort. Example: category names A, B, A give
// firstOfName_ 0, 1, 0, namedLikeStart_ [0, 2, 3, 3] and namedLike_ [0, 2, 1]. NamedLike(0) is
// then {0, 2}, NamedLike(1) is {1}, and NamedLike(2) is empty.
UnitNameIndex::UnitNameIndex(const UnitsDatabase& database) {
    const std::size_t count = database.CategoryCount();
    firstOfName_.resize(count);
    namedLikeStart_.assign(count + 1, 0);
    {
        std::unordered_map<std::string_view, std::uint32_t> firstByName;
        firstByName.reserve(count);
        for (std::size_t c = 0; c < count; ++c) {
            firstOfName_[c] =
                firstByName.try_emplace(database.CategoryAt(c).Name, static_cast<std::uint32_t>(c))
                    .first->second;
            ++namedLikeStart_[firstOfName_[c] + 1];
        }
    }
    for (std::size_t c = 0; c < count; ++c) {
        namedLikeStart_[c + 1] += namedLikeStart_[c];
    }
    namedLike_.resize(count);
    // filled starts as a copy of each run's start and advances as categories are placed.
    std::vector<std::uint32_t> filled(namedLikeStart_.begin(), namedLikeStart_.end() - 1);
    for (std::size_t c = 0; c < count; ++c) {
        namedLike_[filled[firstOfName_[c]]++] = static_cast<std::uint32_t>(c);
    }

    // Every unit's name, folded.
    std::vector<Key> entries;
    std::vector<Place> places;
    for (std::size_t c = 0; c < count; ++c) {
        const CategoryRecord& category = database.CategoryAt(c);
        for (std::size_t u = 0; u < category.Units.size(); ++u) {
            // The key's length is the unfolded name's size, which equals the folded size.
            const auto offset = static_cast<std::uint32_t>(names_.text.size());
            AppendNameFolded(category.Units[u].Name, names_.text);
            entries.push_back(
                {offset, static_cast<std::uint32_t>(category.Units[u].Name.size()), 0, 0});
            places.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(u)});
        }
    }
    // Places are pushed in ascending (category, unit) order, so the sort leaves name runs
    // unchanged.
    FillTable(names_, entries, places, std::less<Place>());

    // Every symbol and alias of a shipped unit, folded, and a symbol's exact text beside it.
    entries.clear();
    std::vector<AliasValue> values;
    // This must follow the filling of firstOfName_, which PlacesByName keys on.
    PlacesByName byName(database, firstOfName_);
    database.Aliases().ForEach(
        [&](std::string_view category, std::string_view unit, std::string_view text, bool symbol) {
            // Empty texts add no key, so an empty typed text finds nothing by alias.
            if (text.empty()) {
                return;
            }
            byName.ForEach(category, unit, [&](Place place) {
                // A name held by several categories can resolve to both custom and shipped units,
                // so the check is made per place.
                if (database.CategoryAt(place.category).Units[place.unit].Custom != 0) {
                    return; // custom units have their names only
                }
                const auto offset = static_cast<std::uint32_t>(aliases_.text.size());
                AppendAliasFolded(text, aliases_.text);
                entries.push_back({offset, static_cast<std::uint32_t>(text.size()), 0, 0});
                AliasValue value{place, 0, symbol};
                // The exact text is appended after the folded copy, so folded keys and exact
                // symbols interleave in aliases_.text; the key still points at the folded bytes.
                if (symbol) {
                    value.symbolOffset = static_cast<std::uint32_t>(aliases_.text.size());
                    aliases_.text.append(text);
                }
                values.push_back(value);
            });
        });
    FillTable(aliases_, entries, values,
              [](const AliasValue& a, const AliasValue& b) { return a.place < b.place; });
}

std::span<const Place> UnitNameIndex::NamedIgnoringAccents(std::string_view typed) const {
    folded_.clear();
    AppendNameFolded(typed, folded_);
    const Key* key = names_.Find(folded_);
    if (key == nullptr) {
        return {};
    }
    // The span points into names_.values and stays valid as long as the index does.
    return {names_.values.data() + key->first, key->count};
}

void UnitNameIndex::WithAlias(std::string_view typed, std::vector<Place>& out) const {
    out.clear();
    FoldAliasInto(typed, folded_);
    const Key* key = aliases_.Find(folded_);
    if (key == nullptr) {
        return;
    }
    // A found key's folded text equals the folded typed text, so an exact symbol stored at
    // symbolOffset is exactly typed.size() bytes long. Example: symbol "mm" with typed "MM" folds
    // to "mm" and finds the key, but "mm" != "MM" rejects it; alias "feet" still matches typed
    // "FEET".
    for (std::uint32_t v = key->first; v < key->first + key->count; ++v) {
        const AliasValue& alias = aliases_.values[v];
        const bool matches =
            !alias.symbol ||
            std::string_view(aliases_.text.data() + alias.symbolOffset, typed.size()) == typed;
        // A unit's places stand together in database order: a unit with two matching aliases
        // is listed once.
        if (matches && (out.empty() || !(out.back() == alias.place))) {
            out.push_back(alias.place);
        }
    }
}

} // namespace quantora
