#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class UnitsDatabase;

// Every unit's name, symbol and alias, folded as the look-up rules compare them, mapped to the
// units they can mean: finding the categories whose units a typed name names is then a few
// hash look-ups instead of a walk over every unit and every alias.
//
// Names are kept folded in case and accents ("Réaumur" under "reaumur"), aliases in the case
// of A to Z ("Feet" under "feet"); a symbol also keeps its exact text, since it matches only as
// written. Hidden and custom units are in the index too: whether they count is the caller's
// rule, and a flag changed later needs no new index. The database builds its index when first
// asked and builds it again after any change.
//
// A one-shot conversion builds the index for one or two look-ups, so the build is kept cheap:
// the aliases are read from the lines of the aliases file where they stand (no category is
// taken apart for it), and the index lives in a few flat arrays rather than a node per name.
class UnitNameIndex {
public:
    // A unit by its place: CategoryAt(category).Units[unit].
    struct Place {
        std::uint32_t category = 0;
        std::uint32_t unit = 0;
        friend bool operator==(const Place&, const Place&) = default;
        friend auto operator<=>(const Place&, const Place&) = default;
    };

    // Built from the database's categories and its aliases, in time linear in their size.
    explicit UnitNameIndex(const UnitsDatabase& database);

    // The units whose name is `typed` ignoring accents and case, in database order.
    std::span<const Place> NamedIgnoringAccents(std::string_view typed) const;
    // The shipped units (not custom) that have `typed` as a symbol (same case) or an alias
    // (ignoring the case of A to Z), in database order, each once. `out` is replaced.
    void WithAlias(std::string_view typed, std::vector<Place>& out) const;
    // The first category whose name is exactly the category at `index`: a name the database
    // holds twice is found at its first place, as the searches by name find it.
    std::uint32_t FirstOfName(std::size_t index) const { return firstOfName_[index]; }
    // The places of the categories whose name is first found at `first`: usually `first`
    // alone, in order.
    std::span<const std::uint32_t> NamedLike(std::uint32_t first) const {
        return {namedLike_.data() + namedLikeStart_[first],
                namedLikeStart_[first + 1] - namedLikeStart_[first]};
    }

    // Sizes for the record: the keys and the places held.
    std::size_t KeyCount() const { return names_.keys.size() + aliases_.keys.size(); }
    std::size_t PlaceCount() const { return names_.values.size() + aliases_.values.size(); }

    // A text's slots in one of the index's tables: the key's bytes in the table's text, and
    // where its values stand.
    struct Key {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        std::uint32_t first = 0; // into values
        std::uint32_t count = 0;
    };
    // What an alias's text means: the unit, and for a symbol its exact text in the table's text.
    struct AliasValue {
        Place place;
        std::uint32_t symbolOffset = 0;
        bool symbol = false;
    };
    // Folded texts and what each means, found by an open-addressed hash of the texts.
    template <typename Value> struct Table {
        std::string text;
        std::vector<Key> keys;
        std::vector<std::uint32_t> slots; // key index + 1; 0 is empty
        std::vector<Value> values;        // by key, each key's run in database order
        const Key* Find(std::string_view folded) const;
    };

private:
    Table<Place> names_;
    Table<AliasValue> aliases_;
    std::vector<std::uint32_t> firstOfName_;
    std::vector<std::uint32_t> namedLike_;      // the categories by the first of their name
    std::vector<std::uint32_t> namedLikeStart_; // where each first's run begins; one more
    mutable std::string folded_;                // the typed text folded, kept between look-ups
};

} // namespace quantora
