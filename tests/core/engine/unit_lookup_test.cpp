/*
 * Checks LookUpName, which matches typed text against a list of unit names and a list of aliases
 * and returns the rule that decided together with the indices of every unit that fits. The
 * parameterised cases test the rules one by one, including where an earlier rule wins over a later
 * one. Further tests turn beginnings off and cover qualifiers typed with or without parentheses.
 */
#include "core/engine/unit_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

// Names with qualifiers, a symbol pair differing in case, an accented name.
const std::vector<std::string_view>& Names() {
    // The accented name is split into two literals because a hex escape takes in every hex digit
    // after it, and the next letter is one. In the psi entry the closing parenthesis already ends
    // the escape.
    static const std::vector<std::string_view> names{
        "cup (US)",                   // 0
        "cup (metric)",               // 1
        "cup (Canadian)",             // 2
        "cup (Japanese)",             // 3
        "millimeter",                 // 4
        "megameter",                  // 5
        "psi (pound-force/inch\xB2)", // 6
        "R\xE9"
        "aumur",         // 7
        "foot",          // 8
        "Foot of water", // 9
        "gallon (US)",   // 10
        "gallon (UK)",   // 11
    };
    return names;
}

// Each alias gives its text, whether it is a symbol, and its unit's index in Names(). The cases
// expect symbols to match only in their own case and report Symbol, and other aliases to match in
// any case and report Alias.
const std::vector<LookupAlias>& Aliases() {
    static const std::vector<LookupAlias> aliases{
        {"cups", false, 0},     {"Mm", true, 5},   {"mm", true, 4},       {"ft", true, 8},
        {"feet", false, 8},     {"gal", true, 10}, {"gallon", false, 10}, {"fl", true, 10},
        {"fl", true, 11}, // the same symbol on two units
        {"imp gal", false, 11},
    };
    return aliases;
}

struct LookupCase {
    const char* name;
    const char* typed;
    LookupRule rule;
    std::vector<int> units;
};

class UnitLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(UnitLookupTest, TriesTheRulesInOrder) {
    const LookupCase& c = GetParam();
    const UnitLookup lookup = LookUpName(c.typed, Names(), Aliases());
    EXPECT_EQ(lookup.Rule, c.rule) << c.typed;
    EXPECT_EQ(lookup.Units, c.units) << c.typed;
}

// Worked cases: "MM" and "FT" find nothing because symbols keep their case. "gallon" is an alias
// of unit 10 and also begins units 10 and 11, and the alias decides. "cup" begins four names, and
// all four are listed. "gallon (U" has no closing parenthesis, so it is a beginning. The empty
// text finds nothing although it begins every name.
const LookupCase kCases[] = {
    {"ExactName", "foot", LookupRule::ExactName, {8}},
    {"NameIgnoringCase", "FOOT", LookupRule::NameIgnoringCase, {8}},
    {"Symbol", "Mm", LookupRule::Symbol, {5}},
    {"SymbolPairInTheOtherCase", "mm", LookupRule::Symbol, {4}},
    {"NoSymbolInAThirdCase", "MM", LookupRule::NotFound, {}},
    {"SymbolKeepsItsCase", "FT", LookupRule::NotFound, {}},
    {"SymbolOfTwoUnits", "fl", LookupRule::Symbol, {10, 11}},
    {"Alias", "cups", LookupRule::Alias, {0}},
    {"AliasIgnoringCase", "FEET", LookupRule::Alias, {8}},
    {"AliasWithASpace", "Imp Gal", LookupRule::Alias, {11}},
    {"AliasBeforeBeginning", "gallon", LookupRule::Alias, {10}},
    {"NameIgnoringAccents", "Reaumur", LookupRule::NameIgnoringAccents, {7}},
    {"NameIgnoringAccentsAndCase",
     "R\xC9"
     "AUMUR",
     LookupRule::NameIgnoringAccents,
     {7}},
    {"UniqueBeginning", "psi", LookupRule::NameBeginning, {6}},
    {"BeginningIgnoringCase", "foot OF", LookupRule::NameBeginning, {9}},
    {"AmbiguousBeginning", "cup", LookupRule::NameBeginning, {0, 1, 2, 3}},
    {"AmbiguousBeginningWithQualifier", "gallon (U", LookupRule::NameBeginning, {10, 11}},
    {"Unknown", "furlong", LookupRule::NotFound, {}},
    {"Empty", "", LookupRule::NotFound, {}},
};

// Each case's name becomes its test name, so names must be unique and made only of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Names, UnitLookupTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The fourth argument turns beginnings off: "psi" no longer reaches its longer name, while
// ignoring accents still finds unit 7.
TEST(UnitLookupBeginnings, CanBeLeftOut) {
    EXPECT_EQ(LookUpName("psi", Names(), Aliases(), false).Rule, LookupRule::NotFound);
    EXPECT_EQ(LookUpName("Reaumur", Names(), Aliases(), false).Units, std::vector<int>{7});
}

// Qualified names typed with or without their parentheses, after every other rule but the
// beginnings; a name and an alias of two units that both fit are listed, never guessed.
const std::vector<std::string_view>& QualifiedNames() {
    // The alias "barrel oil" of unit 7 spells the same words as name 3 with its qualifier, so
    // "barrel(oil)" fits two units.
    static const std::vector<std::string_view> names{
        "gallon (UK)",      // 0
        "gallon (US)",      // 1
        "mile/gallon (UK)", // 2
        "barrel (oil)",     // 3
        "barrel (US dry)",  // 4
        "R\xE9"
        "aumur (degree)",       // 5
        "pica (American, ATA)", // 6
        "barrel",               // 7
    };
    return names;
}

const std::vector<LookupAlias>& QualifiedAliases() {
    static const std::vector<LookupAlias> aliases{
        {"mpg UK", false, 2},
        {"barrel oil", false, 7}, // the same words as the name of another unit
        {"bbl", true, 3},
        {"Mm (x)", true, 4}, // a symbol keeps its case
    };
    return aliases;
}

TEST(UnitLookupQualified, WithOrWithoutParentheses) {
    struct Case {
        const char* typed;
        LookupRule rule;
        std::vector<int> units;
    };
    // Blanks in and around the parentheses do not count, nor does case outside symbols. A
    // different qualifier, "US dry" against "US", names another unit and finds nothing.
    const Case cases[] = {
        {"gallon UK", LookupRule::QualifiedName, {0}},
        {"GALLON uk", LookupRule::QualifiedName, {0}},
        {"gallon(US)", LookupRule::QualifiedName, {1}},
        {"gallon  ( UK )", LookupRule::QualifiedName, {0}},
        {"mpg (UK)", LookupRule::QualifiedName, {2}},
        {"Reaumur degree", LookupRule::QualifiedName, {5}},
        {"pica American, ATA", LookupRule::QualifiedName, {6}},
        {"barrel US dry", LookupRule::QualifiedName, {4}},
        // Two units fit: listed.
        {"barrel(oil)", LookupRule::QualifiedName, {3, 7}},
        // Earlier rules still decide first.
        {"gallon (UK)", LookupRule::ExactName, {0}},
        {"Barrel Oil", LookupRule::Alias, {7}},
        // Parentheses that do not pair are a beginning, not a qualifier.
        {"gallon (U", LookupRule::NameBeginning, {0, 1}},
        {"gallon UK)", LookupRule::NotFound, {}},
        {"()", LookupRule::NotFound, {}},
        // Symbols keep their case.
        {"Mm x", LookupRule::QualifiedName, {4}},
        {"mm x", LookupRule::NotFound, {}},
        // Another qualifier is another unit.
        {"gallon US dry", LookupRule::NotFound, {}},
    };
    for (const Case& c : cases) {
        const UnitLookup lookup = LookUpName(c.typed, QualifiedNames(), QualifiedAliases());
        EXPECT_EQ(lookup.Rule, c.rule) << c.typed;
        EXPECT_EQ(lookup.Units, c.units) << c.typed;
    }
}

} // namespace
} // namespace quantora
