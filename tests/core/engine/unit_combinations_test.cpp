/*
 * Tests the pure helpers behind combined results. SplitTerms turns summed base amounts into whole
 * counts of each output unit and puts the remainder in the last unit. CombinationText joins the
 * formatted counts with unit names in one of three styles. MagnitudeBefore orders rows for
 * splitting, and DropDeselectedTerms and AddSelectedTerms edit the quantity text when inputs are
 * clicked. Amounts are compared as FormatResult shows them rather than as raw floats, except where
 * the snapping tests need exact values.
 */
#include "core/engine/unit_combinations.h"

#include "core/engine/result_formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quantora {
namespace {

// Lengths in metres.
constexpr long double kYard = 0.9144L;
constexpr long double kFoot = 0.3048L;
constexpr long double kInch = 0.0254L;

// Formats with the default ResultFormat, so the expectations read like displayed results and small
// floating errors in the split disappear.
std::vector<std::string> Texts(const std::vector<long double>& amounts) {
    std::vector<std::string> texts;
    for (const long double amount : amounts) {
        texts.push_back(FormatResult(amount, ResultFormat{}));
    }
    return texts;
}

// Factors are listed in the order the output units are filled: largest first for direct units,
// smallest first for reciprocal ones. Terms are amounts in the base unit.
struct SplitCase {
    const char* label;
    std::vector<long double> factors;
    std::vector<long double> terms;
    bool reciprocal;
    std::vector<std::string> shown; // the amounts as the result shows them
};

class SplitTermsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTermsTest, WholeUnitsAndTheRestInTheLast) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(Texts(SplitTerms(c.factors, c.terms, c.reciprocal)), c.shown);
}

// US gallons per 100 miles and per mile, in a base of kilometres per litre: a value v of such a
// reciprocal unit is the base amount F / v.
constexpr long double kGallonsPer100Miles = 42.51437074991L;
constexpr long double kGallonsPerMile = kGallonsPer100Miles / 100;

// 1.75 foot splits into 1 whole foot, and the remaining 0.75 × 12 gives 9 inch. An amount smaller
// than every unit but the last leaves zeros in front, and a fraction is kept only in the last
// unit.
INSTANTIATE_TEST_SUITE_P(
    Splits, SplitTermsTest,
    ::testing::Values(
        SplitCase{"FootAndInch", {kFoot, kInch}, {1.75L * kFoot}, false, {"1", "9"}},
        SplitCase{"ThreeUnits", {kYard, kFoot, kInch}, {100 * kInch}, false, {"2", "2", "4"}},
        SplitCase{"LessThanTheLargest", {kYard, kFoot, kInch}, {5 * kInch}, false, {"0", "0", "5"}},
        SplitCase{"FractionInTheLast", {kFoot, kInch}, {kFoot + 2.5L * kInch}, false, {"1", "2.5"}},
        SplitCase{"EqualUnitsAddedFirst", {kFoot, kInch}, {14 * kInch}, false, {"1", "2"}},
        // Terms of the same unit left apart are carried up after splitting.
        SplitCase{"CarryOfTwoTerms", {kFoot, kInch}, {11 * kInch, 3 * kInch}, false, {"1", "2"}},
        SplitCase{"CarryHalfFootAndSevenInch",
                  {kFoot, kInch},
                  {0.5L * kFoot, 7 * kInch},
                  false,
                  {"1", "1"}},
        SplitCase{"NegativeTerm", {kFoot, kInch}, {kFoot, -3 * kInch}, false, {"0", "9"}},
        // 15 feet come back from metres as 14.999... feet; the foot given back by the carry
        // must reach the inch as 12 inches, not as 1.
        SplitCase{"CarryWithRoundTripShortfall",
                  {kFoot, kInch},
                  {15 * kFoot, -kInch},
                  false,
                  {"14", "11"}},
        SplitCase{"Zero", {kFoot, kInch}, {0}, false, {"0", "0"}},
        // Reciprocal outputs take reciprocal base amounts (v / F) and the unit of smaller factor
        // first: 150 gallons per 100 miles are 1 gallon per mile and 50 per 100 miles.
        SplitCase{"ReciprocalUnits",
                  {kGallonsPerMile, kGallonsPer100Miles},
                  {150 / kGallonsPer100Miles},
                  true,
                  {"1", "50"}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST(SplitTermsSnapTest, AmountShortOfAWholeUnitByRoundingCountsAsIt) {
    // Two feet of twelve inches minus four units in the last place of the 80-bit mantissa.
    const long double almostTwo = 2 * (1 - 4.0L / 18446744073709551616.0L);
    // Checks that the value really is below 2, so the test exercises snapping and not an exact 24
    // inches.
    ASSERT_LT(almostTwo, 2.0L);
    const std::vector<long double> factors = {12, 1};
    const std::vector<long double> terms = {12 * almostTwo};
    const std::vector<long double> amounts = SplitTerms(factors, terms, false);
    // The shortfall is within rounding, so the first unit gets exactly 2 and no stray fraction
    // reaches the inch.
    EXPECT_EQ(amounts[0], 2.0L);
    EXPECT_EQ(amounts[1], 0.0L);
}

TEST(SplitTermsSnapTest, NegativeAmountsSnapLikePositiveOnes) {
    const long double almostTwo = 2 * (1 - 4.0L / 18446744073709551616.0L);
    const std::vector<long double> factors = {12, 1};
    for (const long double sign : {1.0L, -1.0L}) {
        const std::vector<long double> terms = {sign * 12 * almostTwo};
        const std::vector<long double> amounts = SplitTerms(factors, terms, false);
        EXPECT_EQ(amounts[0], sign * 2.0L);
        EXPECT_EQ(amounts[1], 0.0L);
    }
}

// 24 × (1 − 1e-12) lies far enough below two feet to be a real shortfall, so 1 foot is taken and
// 12 − 24e-12 inch remains.
TEST(SplitTermsSnapTest, ShortfallAboveRoundingIsKept) {
    const std::vector<long double> factors = {12, 1};
    const std::vector<long double> terms = {24 * (1 - 1e-12L)};
    const std::vector<long double> amounts = SplitTerms(factors, terms, false);
    EXPECT_EQ(amounts[0], 1.0L);
    EXPECT_NEAR(static_cast<double>(amounts[1]), 12 - 24e-12, 1e-15);
}

TEST(SplitTermsTest, RemainderBelowATrillionthOfTheTermIsDropped) {
    // 1 foot plus a thousandth of a trillionth of a foot: the inch gets nothing at all.
    const std::vector<long double> factors = {kFoot, kInch};
    const std::vector<long double> terms = {kFoot * (1 + 1e-15L)};
    const std::vector<long double> amounts = SplitTerms(factors, terms, false);
    // The leftover 1e-15 foot is under a trillionth of the term, so it is dropped and the inch is
    // exactly zero.
    EXPECT_EQ(amounts[0], 1.0L);
    EXPECT_EQ(amounts[1], 0.0L);
}

struct StyleCase {
    int multiformat;
    std::string text;
};

class CombinationTextTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(CombinationTextTest, OneAndThreeQuarterFeetInEachStyle) {
    const std::vector<long double> factors = {kFoot, kInch};
    const std::vector<long double> terms = {1.75L * kFoot};
    const std::vector<std::string> names = {"foot", "inch"};
    EXPECT_EQ(
        CombinationText(names, Texts(SplitTerms(factors, terms, false)), GetParam().multiformat),
        GetParam().text);
}

// A style number outside 0–2, such as 7, falls back to the style 0 layout.
INSTANTIATE_TEST_SUITE_P(Styles, CombinationTextTest,
                         ::testing::Values(StyleCase{0, "(1) foot + (9) inch"},
                                           StyleCase{1, "1 foot + 9 inch"},
                                           StyleCase{2, "foot (1) + inch (9)"},
                                           StyleCase{7, "(1) foot + (9) inch"}));

TEST(MagnitudeOrderTest, PlainRowsLargestFirstThenReciprocalRowsSmallestFactorFirst) {
    struct Row {
        std::string name;
        bool mark;
        long double factor;
    };
    std::vector<Row> rows = {{"liter/100 km", true, 100},
                             {"inch", false, kInch},
                             {"liter/meter", true, 0.001L},
                             {"yard", false, kYard},
                             {"foot", false, kFoot}};
    // stable_sort keeps rows that compare equal in their given order. Direct rows come largest
    // factor first, and reciprocal rows follow with liter/meter (0.001) before liter/100 km (100).
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return MagnitudeBefore(a.mark, a.factor, b.mark, b.factor);
    });
    std::vector<std::string> names;
    for (const Row& row : rows) {
        names.push_back(row.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"yard", "foot", "inch", "liter/meter", "liter/100 km"}));
}

struct DropCase {
    const char* label;
    std::string text;
    // The order of the list matters: longer names are masked first, so a shorter name inside them
    // is not taken as a term.
    std::vector<TypedTerm> typed; // in the order the reader found them, longest names first
    std::string expected;
};

class DropDeselectedTermsTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropDeselectedTermsTest, RemovesTheWholeTerm) {
    const DropCase& c = GetParam();
    EXPECT_EQ(DropDeselectedTerms(c.text, c.typed), c.expected);
}

// Builds a typed term from its unit name and selection flag, with the spans where the reader found
// a symbol or alias for that unit; none by default.
TypedTerm Term(const char* name, bool selected,
               std::vector<std::pair<std::size_t, std::size_t>> aliasSpans = {}) {
    return {name, selected, std::move(aliasSpans)};
}

const TypedTerm kFootOff = Term("foot", false);
const TypedTerm kInchOn = Term("inch", true);
const TypedTerm kYardOn = Term("yard", true);

// A dropped term takes its joining sign, any parentheses around the amount and an exponent sign
// inside the number with it, and every occurrence of the unit goes. Leftover leading signs and
// spaces are trimmed, so removing the only term leaves an empty string, and a text with nothing
// deselected still loses its leading "+ ". Names match only in the same letter case.
INSTANTIATE_TEST_SUITE_P(
    Texts, DropDeselectedTermsTest,
    ::testing::Values(
        DropCase{"FirstTerm", "5 foot + 0 inch", {kFootOff, kInchOn}, "0 inch"},
        DropCase{"MiddleTermWithParentheses",
                 "1 yard + (2+3) foot + 4 inch",
                 {kYardOn, kFootOff, kInchOn},
                 "1 yard + 4 inch"},
        DropCase{"LastTermWithMinus", "1 yard - (2+3) foot", {kYardOn, kFootOff}, "1 yard"},
        DropCase{"LeadingParenthesisedTerm", "(2+3) foot + 4 inch", {kFootOff, kInchOn}, "4 inch"},
        DropCase{"TermInsideParentheses", "2*(3 foot) + 1 inch", {kFootOff, kInchOn}, "1 inch"},
        DropCase{"NestedParentheses", "((3 foot)) + 1 inch", {kFootOff, kInchOn}, "1 inch"},
        DropCase{"ExponentSignLeft", "1.5e-3 foot + 2 inch", {kFootOff, kInchOn}, "2 inch"},
        DropCase{"ExponentSignRight", "2 inch + foot*1E+3", {kInchOn, kFootOff}, "2 inch"},
        DropCase{"EveryOccurrence", "5 foot + 1 inch + 3 foot", {kFootOff, kInchOn}, "1 inch"},
        DropCase{"StyleZeroTemplate", "(0) foot + (0) inch", {kFootOff, kInchOn}, "(0) inch"},
        DropCase{"StyleTwoTemplate", "foot (0) + inch (0)", {kFootOff, kInchOn}, "inch (0)"},
        DropCase{"OnlyTerm", " 5 foot ", {kFootOff}, ""},
        // The longer name is masked first, so "foot" inside "square foot" is not its term.
        DropCase{"ShorterNameInsideLonger",
                 "5 foot + 3 square foot",
                 {Term("square foot", true), kFootOff},
                 "3 square foot"},
        DropCase{
            "NamesAreCaseSensitive", "5 Foot + 1 inch", {kFootOff, kInchOn}, "5 Foot + 1 inch"},
        DropCase{"NothingDeselected", "+ 5 foot ", {Term("foot", true)}, "5 foot"},
        // Terms side by side end where the next amount begins; symbols and aliases are marked
        // where the reader found them.
        DropCase{"FirstOfTermsSideBySide", "5 foot 11 inch", {kFootOff, kInchOn}, "11 inch"},
        DropCase{"LastOfTermsSideBySide",
                 "5 foot 11 inch / 2",
                 {Term("foot", true), Term("inch", false)},
                 "5 foot"},
        DropCase{"SymbolsSideBySide",
                 "5 ft 11 in",
                 {Term("foot", false, {{2, 2}}), Term("inch", true, {{7, 2}})},
                 "11 in"},
        DropCase{"AliasHoldingTheName",
                 "3 inches + 1 foot",
                 {Term("foot", true), Term("inch", false, {{2, 6}})},
                 "1 foot"},
        DropCase{"NumberAfterAnOperatorStaysInTheTerm",
                 "5 foot * 2 + 1 inch",
                 {kFootOff, kInchOn},
                 "1 inch"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

struct AddCase {
    const char* label;
    std::string text;
    std::vector<std::string> added;
    // True when the text holds no typed unit. The first template is then attached straight to a
    // plain number instead of being joined with " + ".
    bool noTypedUnits;
    int multiformat;
    std::string expected;
};

class AddSelectedTermsTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddSelectedTermsTest, AppendsTemplates) {
    const AddCase& c = GetParam();
    EXPECT_EQ(AddSelectedTerms(c.text, c.added, c.noTypedUnits, c.multiformat), c.expected);
}

// Each added unit gets a zero template in the chosen style, "(0) foot", "0 foot" or "foot (0)",
// joined with " + " after the existing text once its trailing spaces are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Texts, AddSelectedTermsTest,
    ::testing::Values(
        AddCase{"AfterTypedUnit", "5 foot  ", {"inch"}, false, 1, "5 foot + 0 inch"},
        AddCase{"StyleZeroFromEmpty", "", {"foot", "inch"}, true, 0, "(0) foot + (0) inch"},
        AddCase{"StyleTwo", "1 yard", {"foot", "inch"}, false, 2, "1 yard + foot (0) + inch (0)"},
        // A plain number stays in front of the first template, without a joining " + ".
        AddCase{"PlainNumberInFront", "5 ", {"foot", "inch"}, true, 0, "5(0) foot + (0) inch"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

} // namespace
} // namespace quantora
