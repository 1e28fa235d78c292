#include "core/engine/unit_expression_reader.h"

#include "core/engine/reader_messages.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quantora {
namespace {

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
        row.RowIndex = static_cast<std::int32_t>(rows.size());
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const UnitRow& a, const UnitRow& b) {
        return a.unit.Name.size() > b.unit.Name.size();
    });
    return rows;
}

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

std::vector<std::string> TypedNames(const UnitExpressionResult& result,
                                    const std::vector<UnitRow>& rows) {
    std::vector<std::string> names;
    for (const std::size_t row : result.typedUnits) {
        names.push_back(rows[row].unit.Name);
    }
    return names;
}

struct ReaderCase {
    const char* name;
    const char* text;
    const char* message; // nullptr: read without error
    long double value;
    bool hasUnits;
};

class UnitExpressionReaderTest : public ::testing::TestWithParam<ReaderCase> {
    testing::ScopedCommaLocale locale_;
};

TEST_P(UnitExpressionReaderTest, ReadsQuantitiesNamingUnits) {
    const ReaderCase& c = GetParam();
    UnitExpressionReader reader;
    const UnitExpressionResult& result = reader.Read(c.text, LengthRows(), false, false);
    if (c.message != nullptr) {
        ASSERT_NE(result.ReaderErrorCode, 0) << c.text;
        EXPECT_EQ(ReaderErrorMessage(result.ReaderErrorCode), c.message) << c.text;
        return;
    }
    ASSERT_EQ(result.ReaderErrorCode, 0)
        << c.text << ": " << ReaderErrorMessage(result.ReaderErrorCode);
    EXPECT_NEAR(static_cast<double>(result.value), static_cast<double>(c.value),
                std::fabs(static_cast<double>(c.value)) * 1e-15)
        << c.text;
    EXPECT_EQ(result.QuantityHasUnits, c.hasUnits) << c.text;
}

constexpr const char* kPlusMinus = "incorrect use of '+' or '-' operator in expression";
constexpr const char* kPower = "incorrect use of '^' operator in expression";
constexpr const char* kTimesDivide = "incorrect use of '*' or '/' operator in expression";
constexpr const char* kAnyProduct = "incorrect use of '*','/' or '^' operator in expression";
constexpr const char* kInvalid = "invalid or incomplete expression";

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
    {"ProductOfUnits", "5 foot 3 inch", kTimesDivide, 0, true},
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

INSTANTIATE_TEST_SUITE_P(Texts, UnitExpressionReaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(UnitExpressionReaderUnits, TypedUnitsFollowTheRowOrderAndMatchLongerNamesOnly) {
    UnitExpressionReader reader;
    const auto& rows = LengthRows();
    const auto& result = reader.Read("3 inch + 5 foot + 1 inch", rows, false, false);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    // "foot" stands before "inch" among the rows of equal length.
    EXPECT_EQ(TypedNames(result, rows), (std::vector<std::string>{"foot", "inch"}));

    reader.Read("2 square inch", rows, false, false);
    EXPECT_EQ(TypedNames(reader.Result(), rows), (std::vector<std::string>{"square inch"}));
}

TEST(UnitExpressionReaderTerms, OneSignedTermPerUnitTermLeftToRight) {
    UnitExpressionReader reader;
    const auto& rows = LengthRows();
    const auto& result = reader.Read("5 foot + 3 inch - 1 inch", rows, false, true);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    ASSERT_EQ(result.terms.size(), 3u);
    EXPECT_EQ(result.terms[0], 5 * 0.3048L);
    EXPECT_EQ(result.terms[1], 3 * 0.0254L);
    EXPECT_EQ(result.terms[2], -0.0254L);

    // A sum of one unit is one term; without several outputs no terms are kept.
    EXPECT_EQ(reader.Read("11 inch + 3 inch", rows, false, true).terms.size(), 1u);
    EXPECT_TRUE(reader.Read("5 foot + 3 inch", rows, false, false).terms.empty());
    EXPECT_TRUE(reader.Read("5 foot + 3", rows, false, true).terms.empty());
}

TEST(UnitExpressionReaderReciprocal, ReciprocalUnitsSumByDivisionAndMayNotBeMixed) {
    const auto rows = MakeRows({
        {"kilometer/liter", 1, false},
        {"liter/100 km", 100, true},
        {"gallons (US)/100mi", 235.214583L, true},
    });
    UnitExpressionReader reader;
    const auto& both = reader.Read("5 liter/100 km + 2 gallons (US)/100mi", rows, true, false);
    ASSERT_EQ(both.ReaderErrorCode, 0);
    EXPECT_TRUE(both.QuantityReciprocal);
    EXPECT_NEAR(static_cast<double>(both.value), 5.0 / 100 + 2 / 235.214583, 1e-15);

    const auto& mixed = reader.Read("5 liter/100 km + 2 kilometer/liter", rows, true, false);
    EXPECT_EQ(ReaderErrorMessage(mixed.ReaderErrorCode), "illegal use of inverse units");
    EXPECT_EQ(mixed.typedUnits.size(), 2u);

    // Outside the reciprocal kinds the marks play no part.
    const auto& linear = reader.Read("5 liter/100 km + 2 kilometer/liter", rows, false, false);
    EXPECT_EQ(linear.ReaderErrorCode, 0);
    EXPECT_FALSE(linear.QuantityReciprocal);
}

TEST(UnitExpressionReaderMessages, CodesChooseTheirMessage) {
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

// Long texts and many units stay cheap: names are masked, not re-inserted one by one, and a
// name that parentheses could extend (")") cannot make the reader loop.
TEST(UnitExpressionReaderBounds, LongTextsManyUnitsAndAwkwardNames) {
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
    while (text.size() < 3900) {
        text += "1 unit number 7 + ";
    }
    text += "1 unit number 7";
    UnitExpressionReader reader;
    const auto& result = reader.Read(text, rows, false, false);
    ASSERT_EQ(result.ReaderErrorCode, 0);
    EXPECT_GT(result.value, 400);

    EXPECT_EQ(reader.Read(text + text, rows, false, false).ReaderErrorCode, 100);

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
