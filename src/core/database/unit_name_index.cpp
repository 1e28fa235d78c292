#include "core/database/unit_name_index.h"

#include "core/database/units_database.h"
#include "core/text/name_folding.h"

#include <algorithm>

namespace quantora {

namespace {

void FoldAccentsAndCaseInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), FoldAccentAndCase);
}

void FoldNameInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
}

} // namespace

UnitNameIndex::UnitNameIndex(const UnitsDatabase& database) {
    const UnitAliases& aliases = database.Aliases();
    // Takes every category of the file apart at once: each is asked for below.
    aliases.Units();
    const std::size_t count = database.CategoryCount();
    firstOfName_.resize(count);
    namedLike_.resize(count);
    std::unordered_map<std::string_view, std::uint32_t> firstByName;
    firstByName.reserve(count);
    std::string key;
    for (std::size_t c = 0; c < count; ++c) {
        const CategoryRecord& category = database.CategoryAt(c);
        const auto category32 = static_cast<std::uint32_t>(c);
        firstOfName_[c] = firstByName.try_emplace(category.Name, category32).first->second;
        namedLike_[firstOfName_[c]].push_back(category32);
        for (std::size_t u = 0; u < category.Units.size(); ++u) {
            const UnitRecord& unit = category.Units[u];
            const Place place{category32, static_cast<std::uint32_t>(u)};
            FoldAccentsAndCaseInto(unit.Name, key);
            names_[key].push_back(place);
            ++placeCount_;
            if (unit.Custom != 0) {
                continue; // custom units have their names only
            }
            for (const UnitAlias& alias : aliases.Of(category.Name, unit.Name)) {
                if (alias.Text.empty()) {
                    continue;
                }
                FoldNameInto(alias.Text, key);
                std::vector<AliasPlace>& places = aliases_[key];
                places.push_back({place, alias.Symbol ? alias.Text : std::string()});
                ++placeCount_;
            }
        }
    }
}

const std::vector<UnitNameIndex::Place>&
UnitNameIndex::NamedIgnoringAccents(std::string_view typed) const {
    static const std::vector<Place> none;
    FoldAccentsAndCaseInto(typed, folded_);
    const auto found = names_.find(std::string_view(folded_));
    return found == names_.end() ? none : found->second;
}

void UnitNameIndex::WithAlias(std::string_view typed, std::vector<Place>& out) const {
    out.clear();
    FoldNameInto(typed, folded_);
    const auto found = aliases_.find(std::string_view(folded_));
    if (found == aliases_.end()) {
        return;
    }
    for (const AliasPlace& alias : found->second) {
        const bool matches = alias.symbol.empty() || alias.symbol == typed;
        // A unit's places stand together in database order: a unit with two matching aliases
        // is listed once.
        if (matches && (out.empty() || !(out.back() == alias.place))) {
            out.push_back(alias.place);
        }
    }
}

} // namespace quantora
