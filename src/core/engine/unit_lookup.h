#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// How a name typed for a unit (or a category) was found, tried in this order.
enum class LookupRule {
    NotFound,
    ExactName,
    NameIgnoringCase,    // A to Z only
    Symbol,              // exact case: "mm", "Mm"
    Alias,               // ignoring the case of A to Z: "Feet"
    NameIgnoringAccents, // and case: "Reaumur" for "Réaumur"
    QualifiedName,       // names and aliases with or without parentheses: "gallon UK"
    NameBeginning,       // ignoring accents and case: "psi" for "psi (pound-force/inch²)"
};

// A symbol or alias of the unit at `Unit` among the names looked in.
struct LookupAlias {
    std::string_view Text;
    bool Symbol = false;
    int Unit = 0;
};

// What a look-up found: one unit, several (the rule that found them could not tell them apart:
// the name is ambiguous and is not guessed), or none.
struct UnitLookup {
    LookupRule Rule = LookupRule::NotFound;
    std::vector<int> Units; // indices into the names, in their order
    bool Found() const { return Units.size() == 1; }
    bool Ambiguous() const { return Units.size() > 1; }
};

// Looks a typed name up among `names` and their `aliases`, rule by rule; the first rule that
// matches decides. Names equal ignoring case (which the database does not allow) give the
// first. `beginnings` allows the last rule, a beginning of exactly one name.
UnitLookup LookUpName(std::string_view typed, const std::vector<std::string_view>& names,
                      const std::vector<LookupAlias>& aliases, bool beginnings = true);

} // namespace quantora
