/*
 * Finds the units a typed name stands for by trying a fixed series of steps: the name itself, then
 * symbols, then aliases, then names with accents ignored, then qualifier-free forms, then
 * optionally name beginnings. The first step that finds any unit ends the lookup, and the returned
 * rule names that step. Units found by the later steps come back sorted by index with no repeats.
 * Empty text gives an empty lookup.
 */
#include "core/engine/unit_lookup.h"

#include "core/engine/qualified_names.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <optional>

namespace quantora {

namespace {

// Keeps the list free of repeats, because several aliases, or a name and an alias, can lead to the
// same unit.
void AddUnit(std::vector<int>& units, int unit) {
    if (std::find(units.begin(), units.end(), unit) == units.end()) {
        units.push_back(unit);
    }
}

// The aliases of a list, found by a walk over it.
class AliasList final : public AliasFinder {
public:
    explicit AliasList(const std::vector<LookupAlias>& aliases) : aliases_(aliases) {}
    // Clears `out` first so the caller can reuse it, then adds every symbol and alias equal to the
    // text ignoring case, in list order.
    void Like(std::string_view typed, std::vector<LookupAlias>& out) const override {
        out.clear();
        for (const LookupAlias& alias : aliases_) {
            if (SameNameIgnoringCase(alias.Text, typed)) {
                out.push_back(alias);
            }
        }
    }
    const std::vector<LookupAlias>& All() const override { return aliases_; }

private:
    // Only a reference is held, so the list must outlive the finder.
    const std::vector<LookupAlias>& aliases_;
};

} // namespace

// Adapts a plain list of names to the general overload, with a walk over the aliases.
UnitLookup LookUpName(std::string_view typed, const std::vector<std::string_view>& names,
                      const std::vector<LookupAlias>& aliases, bool beginnings) {
    return LookUpName(
        typed, static_cast<int>(names.size()),
        [&names](int i) { return names[static_cast<std::size_t>(i)]; }, AliasList(aliases),
        beginnings);
}

UnitLookup LookUpName(std::string_view typed, int count,
                      const std::function<std::string_view(int)>& name,
                      const AliasFinder& aliasFinder, bool beginnings) {
    UnitLookup lookup;
    if (typed.empty()) {
        return lookup;
    }
    // A step counts only if it found a unit; sorting puts the units in list order, whatever order
    // the aliases gave them in.
    const auto decide = [&lookup](LookupRule rule) {
        if (lookup.Units.empty()) {
            return false;
        }
        std::sort(lookup.Units.begin(), lookup.Units.end());
        lookup.Rule = rule;
        return true;
    };

    const int index = FindName(count, typed, name);
    if (index >= 0) {
        lookup.Units.push_back(index);
        lookup.Rule = name(index) == typed ? LookupRule::ExactName : LookupRule::NameIgnoringCase;
        return lookup;
    }
    // Symbols, then aliases: only those equal to the typed name ignoring case can match.
    std::vector<LookupAlias> like;
    aliasFinder.Like(typed, like);
    for (const LookupAlias& alias : like) {
        // Symbols must match case exactly; a symbol that differs only in case is taken neither
        // here nor by the alias step.
        if (alias.Symbol && alias.Text == typed) {
            AddUnit(lookup.Units, alias.Unit);
        }
    }
    if (decide(LookupRule::Symbol)) {
        return lookup;
    }
    for (const LookupAlias& alias : like) {
        if (!alias.Symbol) {
            AddUnit(lookup.Units, alias.Unit);
        }
    }
    if (decide(LookupRule::Alias)) {
        return lookup;
    }
    for (int i = 0; i < count; ++i) {
        if (SameNameIgnoringAccents(name(i), typed)) {
            lookup.Units.push_back(i);
        }
    }
    if (decide(LookupRule::NameIgnoringAccents)) {
        return lookup;
    }
    // With or without the parentheses of a qualifier, names and aliases alike: a name and an
    // alias of two units that both fit are listed.
    if (const std::optional<std::string> folded = QualifierFreeForm(typed, true);
        folded && !folded->empty()) {
        const std::optional<std::string> exact = QualifierFreeForm(typed, false);
        for (int i = 0; i < count; ++i) {
            if (QualifierFreeForm(name(i), true) == folded) {
                AddUnit(lookup.Units, i);
            }
        }
        for (const LookupAlias& alias : aliasFinder.All()) {
            // Symbols are compared in the form taken with `false`; names and aliases are compared
            // in the form taken with `true`.
            if (QualifierFreeForm(alias.Text, !alias.Symbol) == (alias.Symbol ? exact : folded)) {
                AddUnit(lookup.Units, alias.Unit);
            }
        }
        if (decide(LookupRule::QualifiedName)) {
            return lookup;
        }
    }
    if (!beginnings) {
        return lookup;
    }
    for (int i = 0; i < count; ++i) {
        const std::string_view candidate = name(i);
        // The name must be strictly longer than the text; every name that fits is listed, so an
        // ambiguous beginning yields several units.
        if (candidate.size() > typed.size() &&
            SameNameIgnoringAccents(candidate.substr(0, typed.size()), typed)) {
            lookup.Units.push_back(i);
        }
    }
    decide(LookupRule::NameBeginning);
    return lookup;
}

} // namespace quantora
