#pragma once

#include <functional>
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

// Where a look-up finds the symbols and aliases of the names it looks in: a list of them, or an
// index that finds the few a typed name can be without a walk over all.
class AliasFinder {
public:
    // The aliases whose text is `typed` ignoring the case of A to Z (a symbol among them may
    // still differ in case), in their order. `out` is replaced.
    virtual void Like(std::string_view typed, std::vector<LookupAlias>& out) const = 0;
    // Every alias, in their order: asked for only when no name, symbol or alias is the typed
    // name as it stands.
    virtual const std::vector<LookupAlias>& All() const = 0;

protected:
    ~AliasFinder() = default;
};

// Looks a typed name up among `count` names (the i-th is `name(i)`) and their aliases, rule by
// rule; the first rule that matches decides. Names equal ignoring case (which the database does
// not allow) give the first. `beginnings` allows the last rule, a beginning of exactly one name.
UnitLookup LookUpName(std::string_view typed, int count,
                      const std::function<std::string_view(int)>& name, const AliasFinder& aliases,
                      bool beginnings = true);
// The same among `names` and a list of their `aliases`.
UnitLookup LookUpName(std::string_view typed, const std::vector<std::string_view>& names,
                      const std::vector<LookupAlias>& aliases, bool beginnings = true);

} // namespace quantora
