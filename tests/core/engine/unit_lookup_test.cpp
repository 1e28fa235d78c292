#include "core/engine/unit_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

// Names with qualifiers, a symbol pair differing in case, an accented name.
const std::vector<std::string_view>& Names() {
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

INSTANTIATE_TEST_SUITE_P(Names, UnitLookupTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(UnitLookupBeginnings, CanBeLeftOut) {
    EXPECT_EQ(LookUpName("psi", Names(), Aliases(), false).Rule, LookupRule::NotFound);
    EXPECT_EQ(LookUpName("Reaumur", Names(), Aliases(), false).Units, std::vector<int>{7});
}

} // namespace
} // namespace quantora
