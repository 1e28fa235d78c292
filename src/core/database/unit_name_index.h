#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
class UnitNameIndex {
public:
    // A unit by its place: CategoryAt(category).Units[unit].
    struct Place {
        std::uint32_t category = 0;
        std::uint32_t unit = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    // Built from the database's categories and its aliases, in time linear in their size.
    explicit UnitNameIndex(const UnitsDatabase& database);

    // The units whose name is `typed` ignoring accents and case, in database order.
    const std::vector<Place>& NamedIgnoringAccents(std::string_view typed) const;
    // The shipped units (not custom) that have `typed` as a symbol (same case) or an alias
    // (ignoring the case of A to Z), in database order, each once. `out` is replaced.
    void WithAlias(std::string_view typed, std::vector<Place>& out) const;
    // The first category whose name is exactly the category at `index`: a name the database
    // holds twice is found at its first place, as the searches by name find it.
    std::uint32_t FirstOfName(std::size_t index) const { return firstOfName_[index]; }
    // The places of the categories whose name is first found at `first`: usually `first`
    // alone, in order.
    const std::vector<std::uint32_t>& NamedLike(std::uint32_t first) const {
        return namedLike_[first];
    }

    // Sizes for the record: the keys and the places held.
    std::size_t KeyCount() const { return names_.size() + aliases_.size(); }
    std::size_t PlaceCount() const { return placeCount_; }

private:
    struct AliasPlace {
        Place place;
        std::string symbol; // the exact text of a symbol; empty for an alias
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using NameMap = std::unordered_map<std::string, std::vector<Place>, Hash, std::equal_to<>>;
    using AliasMap =
        std::unordered_map<std::string, std::vector<AliasPlace>, Hash, std::equal_to<>>;

    NameMap names_;
    AliasMap aliases_;
    std::vector<std::uint32_t> firstOfName_;
    std::vector<std::vector<std::uint32_t>> namedLike_;
    std::size_t placeCount_ = 0;
    mutable std::string folded_; // the typed text folded, kept between look-ups
};

} // namespace quantora
