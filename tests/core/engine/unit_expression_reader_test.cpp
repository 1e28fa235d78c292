/*
 * Tests the reader that turns a text such as "5 foot + 3 inch" into one value in base units, using
 * rows of unit names and factors. Table-driven cases pass each text to Read and then check either
 * its error code, through ReaderErrorMessage, or its value and flags. Further tests check the
 * typed units, the per-term values, reciprocal units and alias indexes built from UnitAliases. The
 * helpers sort rows longest name first with a stable sort before Read sees them, and the alias
 * tests build a UnitAliasIndex over those sorted rows and pass it as Read's fifth argument.
 * Results bound by reference are checked before the same reader reads again.
 */
#include "core/engine/unit_expression_reader.h"

#include "core/database/unit_aliases.h"
#include "core/engine/reader_messages.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quantora {
namespace {

// One unit for MakeRows: its name, its factor to the base unit, and whether the row carries the
// reciprocal mark.
struct RowDescription {
    const char* name;
    long double factor;
    bool reciprocal;
};

// Rows as the list fill leaves them: longest names first.
std::vector<UnitRow> MakeRows(std::initializer_list<RowDescription> descriptions) {
    std::vector<UnitRow> rows;
    for (const RowDescription& description : descriptions) {
        UnitRow row;
        row.unit.Name = description.name;
        row.unit.Factor = description.factor;
        row.ReciprocalMark = description.reciprocal;
        // RowIndex records the position in the description list and survives the sort below. For
        // example, "mm" keeps index 5 although it ends up second to last.
        row.RowIndex = static_cast<std::int32_t>(rows.size());
        rows.push_back(row);
    }
    // A stable sort by descending name length, so names of equal length keep their listed order:
    // "foot" stays before "inch", and "mm" before "Mm". The LongerNameFirst case relies on "square
    // inch" coming before "inch".
    std::stable_sort(rows.begin(), rows.end(), [](const UnitRow& a, const UnitRow& b) {
        return a.unit.Name.size() > b.unit.Name.size();
    });
    return rows;
}

// Built on the first call, as a function-local static, and shared by every test that calls it, so
// the returned reference stays valid to the end of the program.
const std::vector<UnitRow>& LengthRows() {
    static const std::vector<UnitRow> rows = MakeRows({
        {"meter", 1, false},
        {"foot", 0.3048L, false},
        {"inch", 0.0254L, false},
        {"yard", 0.9144L, false},
        {"square inch", 0.00064516L, false},
        {"mm", 0.001L, false},
        {"Mm", 1e6L, false},
        {"gallon (US)", 3.785411784L, false},
        {"gallon (UK)", 4.54609L, false},
    });
    return rows;
}

// Turns the positions in typedUnits into names by indexing the rows vector given here, not by
// RowIndex, so it must get the same rows that Read was given.
std::vector<std::string> TypedNames(const UnitExpressionResult& result,
                                    const std::vector<UnitRow>& rows) {
    std::vector<std::string> names;
    for (const std::size_t row : result.typedUnits) {
        names.push_back(rows[row].unit.Name);
    }
    return names;
}

// One parametrised case: the test name suffix, the input text, the expected message or nullptr,
// the expected value and the expected QuantityHasUnits. Value and hasUnits are checked only when
// message is nullptr.
struct ReaderCase {
    const char* name;
    const char* text;
    const char* message; // nullptr: read without error
    long double value;
    bool hasUnits;
};

class UnitExpressionReaderTest : public ::testing::TestWithParam<ReaderCase> {
    // Held for every case. Under it "5,5 foot" reads as 5.5 feet and "1,234.5" is rejected, as the
    // DecimalComma and ThousandsSeparator cases check.
    testing::ScopedCommaLocale locale_;
};

// Checks a reading against its expected message (nullptr: none) or value. Returns whether the
// text read without an error, for the checks that follow.
bool ReadAsExpected(const UnitExpressionResult& result, const char* text, const char* message,
                    long double value) {
    // With an expected message the value is not compared: the code must be nonzero and must map to
    // exactly that text.
    if (message != nullptr) {
        EXPECT_NE(result.ReaderErrorCode, 0) << text;
        EXPECT_EQ(ReaderErrorMessage(result.ReaderErrorCode), message) << text;
        return false;
    }
    EXPECT_EQ(result.ReaderErrorCode, 0)
        << text << ": " << ReaderErrorMessage(result.ReaderErrorCode);
    // Both long doubles are narrowed to double and compared with a tolerance of 1e-15 times the
    // expected magnitude. For an expected 0 the tolerance is 0, so the value must be exactly 0.
    EXPECT_NEAR(static_cast<double>(result.value), static_cast<double>(value),
                std::fabs(static_cast<double>(value)) * 1e-15)
        << text;
    return result.ReaderErrorCode == 0;
}

TEST_P(UnitExpressionReaderTest, ReadsQuantitiesNamingUnits) {
    const ReaderCase& c = GetParam();
    UnitExpressionReader reader;
    // Both flags are false, so no reciprocal reading and no per-term values, and no alias index is
    // passed.
    const UnitExpressionResult& result = reader.Read(c.text, LengthRows(), false, false);
    // QuantityHasUnits is compared only for texts that read without error.
    if (ReadAsExpected(result, c.text, c.message, c.value)) {
        EXPECT_EQ(result.QuantityHasUnits, c.hasUnits) << c.text;
    }
}

// Each constant must equal what ReaderErrorMessage returns for the codes listed in
// CodesChooseTheirMessage below.
constexpr const char* kPlusMinus = "incorrect use of '+' or '-' operator in expression";
constexpr const char* kPower = "incorrect use of '^' operator in expression";
constexpr const char* kTimesDivide = "incorrect use of '*' or '/' operator in expression";
constexpr const char* kAnyProduct = "incorrect use of '*','/' or '^' operator in expression";
constexpr const char* kInvalid = "invalid or incomplete expression";

// Values are in the base unit, meter for these rows. Cases that expect a message carry 0 and true
// as placeholders that are never checked. Plain number expressions read with hasUnits false, while
// a bare number summed with unit terms is an error.
constexpr ReaderCase kCases[] = {
    {"SumOfTwoUnits", "5 foot + 3 inch", nullptr, 5 * 0.3048L + 3 * 0.0254L, true},
    {"DifferenceOfTwoUnits", "5 foot - 3 inch", nullptr, 5 * 0.3048L - 3 * 0.0254L, true},
    {"SameUnitAddsFirst", "5 foot + 2 foot", nullptr, 7 * 0.3048L, true},
    {"UnitAlone", "foot", nullptr, 0.3048L, true},
    {"ImplicitProduct", "2 foot", nullptr, 2 * 0.3048L, true},
    {"ExplicitProduct", "2*foot", nullptr, 2 * 0.3048L, true},
    {"UnitDividedByNumber", "10 foot / 4", nullptr, 2.5L * 0.3048L, true},
    {"NegatedParenthesis", "-(3 foot)", nullptr, -3 * 0.3048L, true},
    {"NegatedUnit", "-foot", nullptr, -0.3048L, true},
    {"ExpressionTimesUnit", "(2+3) foot", nullptr, 5 * 0.3048L, true},
    {"ParenthesisedTerms", "(5 foot) + (3 inch)", nullptr, 5 * 0.3048L + 3 * 0.0254L, true},
    {"DecimalComma", "5,5 foot", nullptr, 5.5L * 0.3048L, true},
    {"LongerNameFirst", "2 square inch", nullptr, 2 * 0.00064516L, true},
    {"NamesDifferingInCase", "5 Mm + 3 mm", nullptr, 5e6L + 0.003L, true},
    {"NamesWithParentheses", "2 gallon (US) + 1 gallon (UK)", nullptr, 2 * 3.785411784L + 4.54609L,
     true},
    {"PlainExpressionWithSpaces", "2 + 3", nullptr, 5, false},
    {"PlainExpressionImplicitProduct", "(2)(3)", nullptr, 6, false},
    {"ProductOfUnits", "5 foot * 3 inch", kTimesDivide, 0, true},
    // Unit terms side by side are added; the sign before the first term of such a group holds
    // for the whole group.
    {"UnitTermsSideBySide", "5 foot 3 inch", nullptr, 5 * 0.3048L + 3 * 0.0254L, true},
    {"UnitsSideBySide", "foot inch", nullptr, 0.3048L + 0.0254L, true},
    {"ThreeTermsSideBySide", "1 yard 2 foot 3 inch", nullptr, 0.9144L + 2 * 0.3048L + 3 * 0.0254L,
     true},
    {"NegativeGroup", "-5 foot 3 inch", nullptr, -(5 * 0.3048L + 3 * 0.0254L), true},
    {"GroupAfterMinus", "10 foot - 5 foot 3 inch", nullptr, 5 * 0.3048L - 3 * 0.0254L, true},
    {"GroupAfterPlus", "1 yard + 5 foot 3 inch", nullptr, 0.9144L + 5 * 0.3048L + 3 * 0.0254L,
     true},
    {"GroupInParenthesesIsASum", "-(5 foot 3 inch)", kAnyProduct, 0, true},
    {"ExponentAmount", "5 foot 1e1 inch", nullptr, 5 * 0.3048L + 10 * 0.0254L, true},
    {"NegativeExponentIsNoSign", "1e-1 foot 2 inch", nullptr, 0.1L * 0.3048L + 2 * 0.0254L, true},
    {"NumberAfterUnit", "5 foot 3", kNumberWithoutUnit.data(), 0, true},
    {"NumberAfterUnitBeforeOperator", "5 foot 3 + 2 inch", kNumberWithoutUnit.data(), 0, true},
    {"NumberAfterLastUnit", "5 foot 3 inch 2", kNumberWithoutUnit.data(), 0, true},
    {"NumberAfterParenthesisedTermMultiplies", "(5 foot) 3", nullptr, 15 * 0.3048L, true},
    {"NumberBeforeParenthesisedUnitMultiplies", "5(foot)", nullptr, 5 * 0.3048L, true},
    {"UnitPlusNumber", "5 foot + 3", kPlusMinus, 0, true},
    {"NumberInSumOfUnits", "5 foot + 3 inch + 2", kPlusMinus, 0, true},
    {"ProductOfSumOfUnits", "2 * (5 foot + 3 inch)", kAnyProduct, 0, true},
    {"PowerOfUnit", "(5 foot)^2", kPower, 0, true},
    {"UnitAsExponent", "2^foot", kPower, 0, true},
    {"UnitToUnit", "foot^inch", kPower, 0, true},
    {"NumberDividedByUnit", "3/foot", kTimesDivide, 0, true},
    {"UnitDividedByUnit", "foot/inch", kTimesDivide, 0, true},
    {"PointBeforeParenthesis", "5.(foot)", kInvalid, 0, true},
    {"DivisionByZero", "1/0 foot", kInvalid, 0, true},
    {"UnitsAreCaseSensitive", "5 FOOT", kInvalid, 0, true},
    {"DanglingOperator", "foot +", kInvalid, 0, true},
    {"OnlySpaces", "   ", kInvalid, 0, true},
    {"ThousandsSeparator", "1,234.5", kInvalid, 0, true},
    {"Empty", "", kInvalid, 0, true},
};

// Each instantiated test is named after its case, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, UnitExpressionReaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(UnitExpressionReaderUnits, TypedUnitsFollowTheRowOrderAndMatchLongerNamesOnly) {
    UnitExpressionReader reader;
    const auto& rows = LengthRows();
    // "inch" appears twice, and before "foot" in the text, yet typedUnits lists each unit once and
    // in row order.
    const auto& result = reader.Read("3 inch + 5 foot + 1 inch", rows, false, false);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    // "foot" stands before "inch" among the rows of equal length.
    EXPECT_EQ(TypedNames(result, rows), (std::vector<std::string>{"foot", "inch"}));

    // Read's return is ignored here and the reading is fetched through Result(). Only "square
    // inch" is typed, not also the "inch" inside it.
    reader.Read("2 square inch", rows, false, false);
    EXPECT_EQ(TypedNames(reader.Result(), rows), (std::vector<std::string>{"square inch"}));
}

TEST(UnitExpressionReaderTerms, OneSignedTermPerUnitTermLeftToRight) {
    UnitExpressionReader reader;
    const auto& rows = LengthRows();
    // The fourth argument true keeps one signed term per unit term: 5 foot = 1.524, 3 inch =
    // 0.0762, and -1 inch = -0.0254.
    const auto& result = reader.Read("5 foot + 3 inch - 1 inch", rows, false, true);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    ASSERT_EQ(result.terms.size(), 3u);
    EXPECT_EQ(result.terms[0], 5 * 0.3048L);
    EXPECT_EQ(result.terms[1], 3 * 0.0254L);
    EXPECT_EQ(result.terms[2], -0.0254L);

    // A sum of one unit is one term; without several outputs no terms are kept.
    EXPECT_EQ(reader.Read("11 inch + 3 inch", rows, false, true).terms.size(), 1u);
    EXPECT_TRUE(reader.Read("5 foot + 3 inch", rows, false, false).terms.empty());
    // This sum is rejected, as in the UnitPlusNumber case, and a failed reading keeps no terms.
    EXPECT_TRUE(reader.Read("5 foot + 3", rows, false, true).terms.empty());
}

TEST(UnitExpressionReaderReciprocal, ReciprocalUnitsSumByDivisionAndMayNotBeMixed) {
    // Two rows carry the reciprocal mark. Sorting puts "gallons (US)/100mi" (18 characters) first,
    // then "kilometer/liter" (15), then "liter/100 km" (12).
    const auto rows = MakeRows({
        {"kilometer/liter", 1, false},
        {"liter/100 km", 100, true},
        {"gallons (US)/100mi", 235.214583L, true},
    });
    UnitExpressionReader reader;
    // The third argument true turns on reciprocal reading, under which the marks count.
    const auto& both = reader.Read("5 liter/100 km + 2 gallons (US)/100mi", rows, true, false);
    ASSERT_EQ(both.ReaderErrorCode, 0);
    EXPECT_TRUE(both.QuantityReciprocal);
    // Each amount is divided by its factor and the quotients are added: 5/100 = 0.05 plus
    // 2/235.214583 ≈ 0.0085029, about 0.0585.
    EXPECT_NEAR(static_cast<double>(both.value), 5.0 / 100 + 2 / 235.214583, 1e-15);

    const auto& mixed = reader.Read("5 liter/100 km + 2 kilometer/liter", rows, true, false);
    // A marked unit mixed with an unmarked one fails, yet both units are still reported in
    // typedUnits.
    EXPECT_EQ(ReaderErrorMessage(mixed.ReaderErrorCode), "illegal use of inverse units");
    EXPECT_EQ(mixed.typedUnits.size(), 2u);

    // Outside the reciprocal kinds the marks play no part.
    const auto& linear = reader.Read("5 liter/100 km + 2 kilometer/liter", rows, false, false);
    EXPECT_EQ(linear.ReaderErrorCode, 0);
    EXPECT_FALSE(linear.QuantityReciprocal);
}

// Codes choose messages by value: 2000 and 1000 each have their own text, and several codes share
// one, such as 10, 12 and 2, which all give the '+' or '-' message.
TEST(UnitExpressionReaderMessages, CodesChooseTheirMessage) {
    EXPECT_EQ(ReaderErrorMessage(2000), kNumberWithoutUnit);
    EXPECT_EQ(ReaderErrorMessage(1000), "illegal use of inverse units");
    EXPECT_EQ(ReaderErrorMessage(100), kInvalid);
    EXPECT_EQ(ReaderErrorMessage(112), kInvalid);
    EXPECT_EQ(ReaderErrorMessage(10), kPlusMinus);
    EXPECT_EQ(ReaderErrorMessage(12), kPlusMinus);
    EXPECT_EQ(ReaderErrorMessage(20), kPower);
    EXPECT_EQ(ReaderErrorMessage(50), kPower);
    EXPECT_EQ(ReaderErrorMessage(30), kTimesDivide);
    EXPECT_EQ(ReaderErrorMessage(40), kTimesDivide);
    EXPECT_EQ(ReaderErrorMessage(60), kAnyProduct);
    EXPECT_EQ(ReaderErrorMessage(1), kAnyProduct);
    EXPECT_EQ(ReaderErrorMessage(2), kPlusMinus);
    EXPECT_EQ(ReaderErrorMessage(3), kInvalid);
}

// Units with symbols and aliases, as the shipped data gives them.
struct AliasedRow {
    const char* name;
    long double factor;
    std::vector<UnitAlias> aliases;
};

// Rows together with the alias index built over them for one category.
struct AliasedCategory {
    std::vector<UnitRow> rows;
    UnitAliasIndex index;
};

// customLast marks the last listed unit as custom before the sort.
AliasedCategory MakeAliasedCategory(const std::vector<AliasedRow>& units, bool customLast = false) {
    UnitAliases aliases;
    std::vector<UnitRow> rows;
    for (const AliasedRow& unit : units) {
        UnitRow row;
        row.unit.Name = unit.name;
        row.unit.Factor = unit.factor;
        row.RowIndex = static_cast<std::int32_t>(rows.size());
        rows.push_back(row);
        for (const UnitAlias& alias : unit.aliases) {
            // Every alias is filed under the fixed category name "Category", which Build is given
            // again below.
            aliases.Add("Category", unit.name, alias);
        }
    }
    // The emptiness check guards back() when no units are given.
    if (customLast && !rows.empty()) {
        rows.back().unit.Custom = 1;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const UnitRow& a, const UnitRow& b) {
        return a.unit.Name.size() > b.unit.Name.size();
    });
    AliasedCategory category{rows, {}};
    // Build runs on the rows already held in the struct and already sorted, under the same
    // category name used when adding.
    category.index.Build(aliases, "Category", category.rows);
    return category;
}

// Symbols differ from aliases only by the true flag. The cases show that a symbol matches only in
// its own case, while an alias matches in any case.
UnitAlias Symbol(const char* text) {
    return {text, true};
}
UnitAlias Alias(const char* text) {
    return {text, false};
}

// The "'" and "\"" symbols let "5'11\"" read as feet and inches.
const AliasedCategory& AliasedLength() {
    static const AliasedCategory category = MakeAliasedCategory({
        {"meter", 1, {Symbol("m"), Alias("metre"), Alias("meters")}},
        {"foot", 0.3048L, {Symbol("ft"), Symbol("'"), Alias("feet")}},
        {"inch", 0.0254L, {Symbol("in"), Symbol("\""), Alias("inches")}},
        {"millimeter", 0.001L, {Symbol("mm")}},
        {"megameter", 1e6L, {Symbol("Mm")}},
        {"nautical mile", 1852, {Symbol("nmi")}},
        {"meter\xB2 (pretend)", 7, {Symbol("m2"), Symbol("m^2"), Alias("sq m")}},
    });
    return category;
}

// "Es" and "es" are both symbols of exasecond, so "1e3 es" reads as 1000 exaseconds rather than as
// part of the exponent.
const AliasedCategory& AliasedTime() {
    static const AliasedCategory category = MakeAliasedCategory({
        {"hour", 3600, {Symbol("h"), Alias("hours"), Alias("hr")}},
        {"minute", 60, {Symbol("min"), Alias("minutes")}},
        {"second", 1, {Symbol("s"), Alias("sec")}},
        {"exasecond", 1e18L, {Symbol("Es"), Symbol("es")}},
    });
    return category;
}

// "ounce troy" is an alias of two words for the unit "troy ounce".
const AliasedCategory& AliasedMass() {
    static const AliasedCategory category = MakeAliasedCategory({
        {"stone", 6.35029318L, {Symbol("st"), Alias("stones")}},
        {"pound", 0.45359237L, {Symbol("lb"), Alias("lbs"), Alias("pounds")}},
        {"troy ounce", 0.0311034768L, {Symbol("ozt"), Alias("ounce troy")}},
    });
    return category;
}

// category is a function so that the shared static category is built only when a case runs.
struct AliasCase {
    const char* name;
    const AliasedCategory& (*category)();
    const char* text;
    const char* message; // nullptr: read without error
    long double value;
    std::vector<std::string> typed; // the units named, in row order
};

class AliasReaderTest : public ::testing::TestWithParam<AliasCase> {};

TEST_P(AliasReaderTest, ReadsSymbolsAndAliasesAsTheirUnits) {
    const AliasCase& c = GetParam();
    const AliasedCategory& category = c.category();
    UnitExpressionReader reader;
    // Typed names are compared in row order, so for "1 h 30 min" "minute" (6 letters) comes before
    // "hour" (4).
    const auto& result = reader.Read(c.text, category.rows, false, false, &category.index);
    if (ReadAsExpected(result, c.text, c.message, c.value)) {
        EXPECT_TRUE(result.QuantityHasUnits);
        EXPECT_EQ(TypedNames(result, category.rows), c.typed) << c.text;
    }
}

// Cases with an empty typed list expect an error, so their list is never compared. Worked value:
// "5'11\"" = 5 × 0.3048 + 11 × 0.0254 = 1.524 + 0.2794 = 1.8034.
const AliasCase kAliasCases[] = {
    {"FeetAndInchesSideBySide",
     AliasedLength,
     "5 ft 11 in",
     nullptr,
     5 * 0.3048L + 11 * 0.0254L,
     {"foot", "inch"}},
    {"FeetAndInchesAdded",
     AliasedLength,
     "5 ft + 11 in",
     nullptr,
     5 * 0.3048L + 11 * 0.0254L,
     {"foot", "inch"}},
    {"NamesSideBySide",
     AliasedLength,
     "5 foot 11 inch",
     nullptr,
     5 * 0.3048L + 11 * 0.0254L,
     {"foot", "inch"}},
    {"NamesAndAliasesMixed",
     AliasedLength,
     "5 feet 11 inch",
     nullptr,
     5 * 0.3048L + 11 * 0.0254L,
     {"foot", "inch"}},
    {"GluedToTheNumber",
     AliasedLength,
     "5ft11in",
     nullptr,
     5 * 0.3048L + 11 * 0.0254L,
     {"foot", "inch"}},
    {"QuoteSymbols",
     AliasedLength,
     "5'11\"",
     nullptr,
     5 * 0.3048L + 11 * 0.0254L,
     {"foot", "inch"}},
    {"SymbolBesideName", AliasedLength, "3 in + 3 inch", nullptr, 6 * 0.0254L, {"inch"}},
    {"LongerAliasBeforeTheNameInIt", AliasedLength, "3 inches", nullptr, 3 * 0.0254L, {"inch"}},
    {"AliasIgnoresCase",
     AliasedLength,
     "2 Metre + 2 FEET",
     nullptr,
     2 + 2 * 0.3048L,
     {"meter", "foot"}},
    {"SymbolKeepsItsCase", AliasedLength, "5 mm", nullptr, 0.005L, {"millimeter"}},
    {"SymbolPairDifferingInCase", AliasedLength, "5 Mm", nullptr, 5e6L, {"megameter"}},
    {"SymbolInOtherCaseIsNoUnit", AliasedLength, "5 MM", kInvalid, 0, {}},
    {"SymbolWithADigit", AliasedLength, "2 m2", nullptr, 14, {"meter\xB2 (pretend)"}},
    {"SymbolWithACaret", AliasedLength, "2 m^2", nullptr, 14, {"meter\xB2 (pretend)"}},
    {"AliasWithASpace", AliasedLength, "2 sq m", nullptr, 14, {"meter\xB2 (pretend)"}},
    {"NotInsideAWord", AliasedLength, "5 inm", kInvalid, 0, {}},
    {"NotBeforeALetter", AliasedLength, "5 ftx", kInvalid, 0, {}},
    {"NotAfterALetter", AliasedLength, "5 xft", kInvalid, 0, {}},
    {"DigitSymbolNotBeforeADigit", AliasedLength, "2 m23", kNumberWithoutUnit.data(), 0, {}},
    {"BareNumberAfterASymbol", AliasedLength, "5 ft 3", kNumberWithoutUnit.data(), 0, {}},
    {"HoursAndMinutes", AliasedTime, "1 h 30 min", nullptr, 5400, {"minute", "hour"}},
    {"HoursMinutesSeconds",
     AliasedTime,
     "1 hr 2 minutes 3 sec",
     nullptr,
     3723,
     {"minute", "second", "hour"}},
    {"ExponentIsNoSymbol", AliasedTime, "1e3 s", nullptr, 1000, {"second"}},
    {"SymbolAfterAnExponent", AliasedTime, "1e3 es", nullptr, 1e21L, {"exasecond"}},
    {"StonesAndPounds",
     AliasedMass,
     "11 stone 4 pound",
     nullptr,
     11 * 6.35029318L + 4 * 0.45359237L,
     {"stone", "pound"}},
    {"StonesAndPoundsBySymbol",
     AliasedMass,
     "11 st 4 lb",
     nullptr,
     11 * 6.35029318L + 4 * 0.45359237L,
     {"stone", "pound"}},
    {"AliasThatIsTwoWords",
     AliasedMass,
     "2 ounce troy",
     nullptr,
     2 * 0.0311034768L,
     {"troy ounce"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, AliasReaderTest, ::testing::ValuesIn(kAliasCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(UnitAliasIndexBuild, AnAliasThatCouldMeanTwoUnitsMeansNone) {
    // The last unit is custom: a user's unit named like a shipped alias takes that alias out of
    // play, and a custom unit has no aliases of its own even when the file names it.
    const AliasedCategory category = MakeAliasedCategory(
        {
            {"foot", 0.3048L, {Symbol("ft"), Alias("feet"), Alias("pes")}},
            {"pes (Roman)", 0.296L, {Alias("pes")}},
            {"millimeter", 0.001L, {Symbol("mm")}},
            {"megameter", 1e6L, {Symbol("Mm")}},
            {"ft", 0.5L, {Symbol("f")}},
        },
        true);
    // The alias "pes" belongs to both foot and "pes (Roman)" and so is dropped. "ft" clashes with
    // the custom unit's name and the custom unit's own "f" is dropped, so only "feet", "mm" and
    // "Mm" remain. The last two differ only in case and are both symbols.
    std::vector<std::string> kept;
    for (const auto& entry : category.index.Entries()) {
        kept.push_back(entry.Text);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"Mm", "feet", "mm"}));

    UnitExpressionReader reader;
    // The custom unit has factor 0.5, so "2 ft" gives 2 × 0.5 = 1, not 0.6096.
    const auto& result = reader.Read("2 ft", category.rows, false, false, &category.index);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    EXPECT_EQ(result.value, 1); // the custom unit "ft", by its name
}

// A number and one unit, the everyday quantity, reads as it does among other terms: the same
// value and the same fault, whatever the number's form.
TEST(UnitExpressionReaderNumberAndUnit, ReadsAsInASum) {
    const AliasedCategory category = MakeAliasedCategory({
        {"foot", 0.3048L, {Symbol("ft")}},
        {"inch", 0.0254L, {}},
    });
    // Numbers in many forms, valid and not, each joined to several spellings of a unit, with and
    // without its symbol and with spaces after it.
    const char* numbers[] = {"5",    "0",      ".5",   "5.",  "1,5", "1 2",    "1e3",
                             "1E+3", "2.5e-3", "5e",   "1e+", "-5",  "+5",     "1e4999",
                             "1..2", "5 . 0",  "0x10", "1/2", "(5)", "1e-4960"};
    for (const char* number : numbers) {
        for (const char* unit : {" ft", " foot", "ft  ", " inch"}) {
            const std::string alone = std::string(number) + unit;
            UnitExpressionReader reader;
            // Held by value, so the second Read on the same reader leaves it unchanged. The fourth
            // argument true keeps terms.
            const UnitExpressionResult one =
                reader.Read(alone, category.rows, false, true, &category.index);
            const UnitExpressionResult sum =
                reader.Read(alone + " + 0 foot", category.rows, false, true, &category.index);
            EXPECT_EQ(one.ReaderErrorCode, sum.ReaderErrorCode) << alone;
            if (one.ReaderErrorCode == 0 && sum.ReaderErrorCode == 0) {
                EXPECT_EQ(one.value, sum.value) << alone;
                // A reading without error must hold at least one term before front() is taken.
                ASSERT_FALSE(one.terms.empty()) << alone;
                EXPECT_EQ(one.terms.front(), sum.terms.front()) << alone;
            }
        }
    }
}

// An aliases file may give one unit a great many aliases: all of them are kept, each stands
// for its unit, and one shared with another unit among them still means neither.
TEST(UnitAliasIndexBuild, ManyAliasesOfOneUnit) {
    UnitAliases aliases;
    std::vector<UnitRow> rows(2);
    rows[0].unit.Name = "foot";
    rows[0].unit.Factor = 0.3048L;
    rows[1].unit.Name = "inch";
    rows[1].unit.Factor = 0.0254L;
    rows[1].RowIndex = 1;
    constexpr int kMany = 160000;
    for (int i = 0; i < kMany; ++i) {
        // Adds 160000 aliases, "f0" to "f159999", to foot: even i are symbols and odd i are
        // case-insensitive aliases.
        aliases.Add("Length", "foot", {"f" + std::to_string(i), i % 2 == 0});
    }
    aliases.Add("Length", "inch", {"F17", false}); // "f17" of foot ignoring case
    aliases.Add("Length", "inch", {"f18", true});  // the very symbol "f18" of foot
    aliases.Add("Length", "inch", {"F20", true});  // differs in case from the symbol "f20"
    UnitAliasIndex index;
    index.Build(aliases, "Length", rows);

    std::size_t ofFoot = 0;
    std::vector<std::string> ofInch;
    for (const auto& entry : index.Entries()) {
        if (entry.Row == 0) {
            ++ofFoot;
        } else {
            ofInch.push_back(entry.Text);
        }
    }
    // "f17" is an alias that matches inch's "F17" in any case, and "f18" is the same symbol for
    // both units, so both drop out for foot and for inch. "F20" survives because the symbol "f20"
    // matches only in its own case.
    EXPECT_EQ(ofFoot, static_cast<std::size_t>(kMany - 2)); // without "f17" and "f18"
    EXPECT_EQ(ofInch, std::vector<std::string>{"F20"});

    UnitExpressionReader reader;
    // The value is 2 × 0.3048 + 3 × 0.0254 = 0.6096 + 0.0762 = 0.6858, with the last alias of foot
    // and the one remaining alias of inch read side by side.
    const auto& result = reader.Read("2 f159999 3 F20", rows, false, false, &index);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    EXPECT_NEAR(static_cast<double>(result.value), 2 * 0.3048 + 3 * 0.0254, 1e-12);
    // "f17" now stands for no unit, so nothing is typed.
    EXPECT_TRUE(reader.Read("1 f17", rows, false, false, &index).typedUnits.empty());
}

// Long texts and many units stay cheap: names are masked, not re-inserted one by one, and a
// name that parentheses could extend (")") cannot make the reader loop.
TEST(UnitExpressionReaderBounds, LongTextsManyUnitsAndAwkwardNames) {
    // 1500 names from "unit number 0" to "unit number 1499", each with factor 2.
    std::vector<std::string> names;
    for (int i = 0; i < 1500; ++i) {
        names.push_back("unit number " + std::to_string(i));
    }
    std::vector<UnitRow> rows;
    for (const auto& name : names) {
        UnitRow row;
        row.unit.Name = name;
        row.unit.Factor = 2;
        row.RowIndex = static_cast<std::int32_t>(rows.size());
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const UnitRow& a, const UnitRow& b) {
        return a.unit.Name.size() > b.unit.Name.size();
    });
    std::string text;
    // "1 unit number 7 + " is 18 characters long, so 217 copies give 3906 characters. The last
    // term brings the text to 3921 characters and 218 terms, for a value of 218 × 2 = 436.
    while (text.size() < 3900) {
        text += "1 unit number 7 + ";
    }
    text += "1 unit number 7";
    UnitExpressionReader reader;
    const auto& result = reader.Read(text, rows, false, false);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    EXPECT_GT(result.value, 400);

    // The doubled text of 7842 characters is rejected with code 100, which maps to the
    // invalid-expression message.
    EXPECT_EQ(reader.Read(text + text, rows, false, false).ReaderErrorCode, 100);

    // Rows named by a lone ")" or "(", plus one with an empty name, all with factor 1. A trailing
    // parenthesis is read as its unit, so the value is just the number.
    const auto awkward = MakeRows({{")", 1, false}, {"(", 1, false}, {"", 1, false}});
    const auto& closing = reader.Read("2 )", awkward, false, false);
    ASSERT_EQ(closing.ReaderErrorCode, 0);
    EXPECT_EQ(closing.value, 2);
    const auto& opening = reader.Read("3 (", awkward, false, false);
    ASSERT_EQ(opening.ReaderErrorCode, 0);
    EXPECT_EQ(opening.value, 3);
}

} // namespace
} // namespace quantora
