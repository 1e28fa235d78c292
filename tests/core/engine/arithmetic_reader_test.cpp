/*
 * Feeds arithmetic texts to ArithmeticReader::Read, which returns an optional value, and compares
 * whether a value came back and what it is against a table of expected outcomes. Each table row
 * becomes its own named test and runs under a decimal-comma locale. A separate test builds very
 * long and very deeply nested texts to check the reader's size and depth bounds.
 */
#include "core/engine/arithmetic_reader.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quantora {
namespace {

struct ArithmeticCase {
    const char* name;
    const char* text;
    bool valid;
    long double value;
};

class ArithmeticReaderTest : public ::testing::TestWithParam<ArithmeticCase> {
    // Held by the fixture so that every parameterised case runs while the process locale uses a
    // decimal comma; the dot in rows such as "1.5e-3*2" must still read as a decimal point.
    testing::ScopedCommaLocale locale_;
};

TEST_P(ArithmeticReaderTest, EvaluatesByTheSplittingRules) {
    const ArithmeticCase& c = GetParam();
    ArithmeticReader reader;
    const auto value = reader.Read(c.text);
    ASSERT_EQ(value.has_value(), c.valid) << c.text;
    if (c.valid) {
        // The tolerance is relative to the expected value, so a row whose expected value is 0,
        // such as "0^2.5", must match exactly.
        EXPECT_NEAR(static_cast<double>(*value), static_cast<double>(c.value),
                    std::fabs(static_cast<double>(c.value)) * 1e-15)
            << c.text;
    }
}

// Worked readings: "2^3^2" is (2^3)^2 = 64, not 2^9; "-2^2" is (-2)^2 = 4 because the sign is part
// of the number; "e5+1" gives 1, so the operand "e5" counts as zero.
constexpr ArithmeticCase kCases[] = {
    {"Sum", "2+3", true, 5},
    {"PrecedenceAndPower", "2*(3+4)^2", true, 98},
    {"PowerGroupsFromTheLeft", "2^3^2", true, 64},
    {"DivisionGroupsFromTheLeft", "8/2/2", true, 2},
    {"SubtractionGroupsFromTheLeft", "10-2-3", true, 5},
    {"SignBelongsToTheNumber", "-2^2", true, 4},
    {"SignAfterOperator", "2*-3", true, -6},
    {"LeadingNegativeTerm", "-4+1", true, -3},
    {"ExponentSignIsNoOperator", "1.5e-3*2", true, 0.003L},
    {"NegativeIntegralExponent", "2^-1", true, 0.5L},
    {"NegativeBaseIntegralExponent", "(-2)^3", true, -8},
    {"ZeroToTheZero", "0^0", true, 1},
    {"ZeroToPositive", "0^2.5", true, 0},
    {"FractionalExponent", "2^0.5", true, 1.41421356237309504880L},
    {"LargeWholeExponent", "2^62", true, 4611686018427387904.0L},
    {"RedundantParentheses", "((((2))))", true, 2},
    {"EmptyMantissaOperand", "e5+1", true, 1},
    {"NegativeBaseFractionalExponent", "(-8)^(1/3)", false, 0},
    {"ZeroToNegative", "0^-1", false, 0},
    {"DivisionByZero", "1/0", false, 0},
    {"ZeroByZero", "0/0", false, 0},
    {"Overflow", "1e4000*1e4000", false, 0},
    {"PowerOverflow", "10^5000", false, 0},
    {"ExponentBeyondIntegerRange", "2^2147483648", false, 0},
    {"NegativeReciprocalOverflow", "10^-5000", false, 0},
    {"Spaces", "2 + 3", false, 0},
    {"SignBeforeParenthesis", "-(2+3)", false, 0},
    {"UnclosedParenthesis", "(2+3", false, 0},
    {"UnopenedParenthesis", "2+3)", false, 0},
    {"EmptyParentheses", "()", false, 0},
    {"NoImplicitProduct", "2(3)", false, 0},
    {"MissingOperand", "2+", false, 0},
    {"LeadingOperator", "*2", false, 0},
    {"Empty", "", false, 0},
};

// Each row's name becomes the test name, so names must stay unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, ArithmeticReaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// No text stops typing: long chains are read without recursion, and texts beyond the bounds
// are refused instead of exhausting the stack.
TEST(ArithmeticReaderBounds, LongAndDeepTexts) {
    ArithmeticReader reader;
    // 1999 copies of "1+" and a final "1" give 3999 characters summing 2000 ones. The text built
    // from 2500 copies has 5001 characters and must be refused, so the length bound lies between
    // the two.
    const std::string sum = Repeat("1+", 1999) + "1"; // 3999 characters
    ASSERT_TRUE(reader.Read(sum).has_value());
    EXPECT_EQ(*reader.Read(sum), 2000);
    const std::string product = Repeat("1*", 1999) + "1";
    EXPECT_EQ(*reader.Read(product), 1);
    EXPECT_FALSE(reader.Read(Repeat("1+", 2500) + "1").has_value());

    // 100 nested pairs are read and 101 are refused; 200000 unmatched openings must also be
    // refused, without exhausting the stack.
    const std::string deepest = Repeat("(", 100) + "7" + Repeat(")", 100);
    EXPECT_EQ(*reader.Read(deepest), 7);
    EXPECT_FALSE(reader.Read("(" + deepest + ")").has_value());
    EXPECT_FALSE(reader.Read(Repeat("(", 200000)).has_value());
}

} // namespace
} // namespace quantora
