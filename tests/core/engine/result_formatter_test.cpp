/*
 * Tests FormatResult, which writes a long double in the notation chosen by ResultFormat: 0
 * automatic, 1 scientific, 2 fixed, 3 fixed with thousands separators. The digits setting gives
 * the precision and locale gives the separators. Digits outside the accepted range become 9, and
 * an unknown notation acts as automatic. FormatFixedPlain gives the fixed form without separators,
 * and both texts must read back through NumberSyntax. A last test checks that
 * detail::SignificantDigits gives the same result with its flag off and on.
 */
#include "core/engine/result_formatter.h"

#include "core/engine/number_syntax.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quantora {
namespace {

// notation and digits go into a default ResultFormat, so its other settings, locale included, keep
// their defaults.
struct FormatCase {
    const char* name;
    int notation;
    int digits;
    long double value;
    const char* expected;
};

class FormatResultTest : public ::testing::TestWithParam<FormatCase> {
    // Kept alive for each row. Outputs such as "1,234,567.89" must therefore come from the
    // format's own separators, not from the process locale that ScopedCommaLocale sets.
    testing::ScopedCommaLocale locale_;
};

TEST_P(FormatResultTest, WritesTheNotation) {
    const FormatCase& c = GetParam();
    ResultFormat format;
    format.notation = c.notation;
    format.digits = c.digits;
    EXPECT_EQ(FormatResult(c.value, format), c.expected);
}

constexpr FormatCase kCases[] = {
    // AutoFormat: ten significant digits, fixed while the exponent is moderate.
    {"AutoTenDigitsDropsTrailingZero", 0, 9, 12345678901.0L, "1.23456789E10"},
    {"AutoSmallGoesScientific", 0, 9, 0.00001L, "1E-5"},
    {"AutoSmallestFixed", 0, 9, 0.0001L, "0.0001"},
    {"AutoInteger", 0, 9, 100.0L, "100"},
    {"AutoFraction", 0, 9, 2.5L, "2.5"},
    {"AutoTenDigitIntegerStaysFixed", 0, 9, 9999999999.0L, "9999999999"},
    {"AutoTenToTheTen", 0, 9, 1e10L, "1E10"},
    {"AutoRoundingRaisesExponent", 0, 9, 9999999999.6L, "1E10"},
    {"AutoNegativeScientific", 0, 9, -2.25e15L, "-2.25E15"},
    {"AutoNegativeExponent", 0, 9, 1.5e-5L, "1.5E-5"},
    {"AutoRoundsTenthDigit", 0, 9, 2.0L / 3.0L, "0.6666666667"},
    {"AutoBinaryNoiseVanishes", 0, 9, 0.1L + 0.2L, "0.3"},
    {"AutoZero", 0, 9, 0.0L, "0"},
    {"AutoNegativeZeroHasNoSign", 0, 9, -0.0L, "0"},
    {"AutoHugeExponent", 0, 9, 1.25e4000L, "1.25E4000"},
    // Scientific: N significant digits, at least 2, a signed exponent of three digits.
    {"ScientificNine", 1, 9, 1234.5L, "1.23450000E+003"},
    {"ScientificSmall", 1, 9, 0.00012L, "1.20000000E-004"},
    {"ScientificZero", 1, 9, 0.0L, "0.00000000E+000"},
    {"ScientificZeroDigitsShowsTwo", 1, 0, 1234.5L, "1.2E+003"},
    {"ScientificOneDigitShowsTwo", 1, 1, 1234.5L, "1.2E+003"},
    {"ScientificTwelve", 1, 12, 1234.5L, "1.23450000000E+003"},
    {"ScientificCarryIntoExponent", 1, 2, 9.96L, "1.0E+001"},
    {"ScientificNegative", 1, 3, -0.0125L, "-1.25E-002"},
    {"ScientificFourDigitExponent", 1, 3, 1e1000L, "1.00E+1000"},
    // Fixed: exactly N decimals, halves away from zero.
    {"FixedHalfUp", 2, 0, 2.5L, "3"},
    {"FixedHalfUpOdd", 2, 0, 3.5L, "4"},
    {"FixedNegativeHalfAwayFromZero", 2, 0, -2.5L, "-3"},
    {"FixedHalfBelowOne", 2, 0, 0.5L, "1"},
    {"FixedBelowHalf", 2, 0, 0.4L, "0"},
    {"FixedPadsDecimals", 2, 2, 1234.5L, "1234.50"},
    {"FixedEighthRoundsUp", 2, 2, 0.125L, "0.13"},
    {"FixedNegativeRoundsToZeroUnsigned", 2, 2, -0.001L, "0.00"},
    {"FixedTinyRoundsUpToLastPlace", 2, 3, 0.0005L, "0.001"},
    {"FixedEighteenDigitsStay", 2, 2, 999999999999999999.0L, "999999999999999999.00"},
    {"FixedOnlyEighteenDigitsKept", 2, 12, 123456789.123456789L, "123456789.123456789000"},
    {"FixedNineteenDigitsFallBack", 2, 9, 1.5e19L, "1.5E19"},
    {"FixedTenToTheEighteenFallsBack", 2, 0, 1e18L, "1E18"},
    {"FixedFallbackEighteenDigits", 2, 4, 1234567890123456789012.0L, "1.23456789012345679E21"},
    // Fixed with thousands separators.
    {"GroupedMillions", 3, 2, 1234567.891L, "1,234,567.89"},
    {"GroupedThreeDigitsNoSeparator", 3, 0, 999.0L, "999"},
    {"GroupedThousand", 3, 0, 1000.0L, "1,000"},
    {"GroupedNegative", 3, 0, -1234567.0L, "-1,234,567"},
    {"GroupedFallbackHasNoSeparators", 3, 2, 1.5e19L, "1.5E19"},
    // Settings out of range.
    {"DigitsAboveTwelveAreNine", 2, 15, 1.5L, "1.500000000"},
    {"NegativeDigitsAreNine", 1, -1, 1.5L, "1.50000000E+000"},
    {"UnknownNotationIsAutomatic", 7, 2, 2.5L, "2.5"},
    {"NegativeNotationIsAutomatic", -1, 2, 1.0L / 3.0L, "0.3333333333"},
};

INSTANTIATE_TEST_SUITE_P(Notations, FormatResultTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FormatResultSpecialValues, InfinityAndNanHaveNoSign) {
    ResultFormat format;
    for (const int notation : {0, 1, 2, 3}) {
        format.notation = notation;
        EXPECT_EQ(FormatResult(std::numeric_limits<long double>::infinity(), format), "INF");
        EXPECT_EQ(FormatResult(-std::numeric_limits<long double>::infinity(), format), "INF");
        EXPECT_EQ(FormatResult(std::numeric_limits<long double>::quiet_NaN(), format), "NAN");
    }
}

TEST(FormatResultSeparators, UsesTheGivenSeparatorsNotTheProcessLocale) {
    testing::ScopedCommaLocale locale;
    ResultFormat format;
    // The first NumberLocale field is the decimal separator and the second the thousands
    // separator, as "1.234.567,89" shows. The decimal one also applies to scientific and automatic
    // text.
    format.locale = NumberLocale{',', '.'};
    format.notation = 3;
    format.digits = 2;
    EXPECT_EQ(FormatResult(1234567.891L, format), "1.234.567,89");
    format.notation = 1;
    EXPECT_EQ(FormatResult(1234.5L, format), "1,2E+003");
    format.notation = 0;
    EXPECT_EQ(FormatResult(2.5L, format), "2,5");
    EXPECT_EQ(FormatResult(1.5e-5L, format), "1,5E-5");

    // No grouping at all when the region has no thousands separator.
    format.locale = NumberLocale{'.', '\0'};
    format.notation = 3;
    EXPECT_EQ(FormatResult(1234567.891L, format), "1234567.89");
}

TEST(FormatResultForced, ForceAutomaticIgnoresTheNotation) {
    ResultFormat format;
    format.notation = 1;
    format.digits = 3;
    // Passing true writes the automatic form. Notation 1 with three digits would otherwise give
    // 2.50E+000.
    EXPECT_EQ(FormatResult(2.5L, format, true), "2.5");
}

TEST(FormatFixedPlain, FixedWithoutSeparatorsWhateverTheNotation) {
    ResultFormat format;
    format.notation = 3;
    format.digits = 2;
    EXPECT_EQ(FormatFixedPlain(1234567.891L, format), "1234567.89");
    format.notation = 0;
    format.digits = 0;
    EXPECT_EQ(FormatFixedPlain(-2.5L, format), "-3");
    // Plain fixed still rounds -2.5 away from zero to -3 and still falls back to the E form at
    // 1.5e19.
    EXPECT_EQ(FormatFixedPlain(1.5e19L, format), "1.5E19");
}

// What the formatter writes, the quantity reader reads back to the digits shown.
TEST(FormatResultRoundTrip, ScientificAndFixedTextsReadBack) {
    testing::ScopedCommaLocale locale;
    ResultFormat scientific;
    scientific.notation = 1;
    scientific.digits = 12;
    ResultFormat fixed;
    fixed.notation = 2;
    fixed.digits = 12;
    // Starts at 1/7 and grows by a factor of 3.3 each step, passing far beyond 1e15. After step
    // 100 it restarts at 1e-40/7, so the remaining steps climb up from tiny magnitudes.
    long double value = 1.0L / 7.0L;
    for (int step = 0; step < 200; ++step) {
        for (const long double v : {value, -value}) {
            const auto back = NumberSyntax(FormatResult(v, scientific));
            ASSERT_TRUE(back.has_value()) << FormatResult(v, scientific);
            // Twelve significant digits leave an error of at most half a unit in the twelfth
            // digit, which is at most 5e-12 of the value.
            EXPECT_LE(std::fabs(*back - v), std::fabs(v) * 5e-12L) << FormatResult(v, scientific);
            // Fixed is only checked between 1e-3 and 1e15, well below the 1e18 fall-back. The
            // 5e-13 is half of the twelfth decimal. The relative term allows for large values,
            // where the 18 kept digits leave room for fewer than twelve decimals.
            if (std::fabs(v) < 1e15L && std::fabs(v) > 1e-3L) {
                const auto plain = NumberSyntax(FormatFixedPlain(v, fixed));
                ASSERT_TRUE(plain.has_value());
                EXPECT_LE(std::fabs(*plain - v), 5e-13L + std::fabs(v) * 1e-17L);
            }
        }
        value *= 3.3L;
        if (step == 100) {
            value = 1e-40L / 7.0L;
        }
    }
}

} // namespace
} // namespace quantora

namespace quantora {
namespace {

// The fast exact digit conversion must give what to_chars gives, digit for digit, over the
// whole range where it applies (2^-61 to 2^64) and at its edges; ties and long runs of nines
// included.
TEST(SignificantDigitsTest, ExactConversionAgreesWithToChars) {
    // Holds both edges of the stated range, 2^-61 and 2^64, each with its lower neighbour. It also
    // holds values well outside that range (2^126, 2^127 and the extremes of long double) and
    // exact ties at the nineteenth digit.
    std::vector<long double> values = {
        1.0L, 0.1L, 0.3048L, 2.5L, 1e18L, 1e19L, 123456789012345678.0L, 999999999999999999.5L,
        0.000012345L, 1.0L / 3.0L, 2.0L / 3.0L, 0.5L, 0.05L, 0.95L, 9.999999999999999999e30L,
        // Exact ties at the nineteenth digit: 2^-1 scaled, and integers ending in 5.
        1000000000000000005.0L, 1000000000000000015.0L, 0.1000000000000000005L,
        std::ldexp(1.0L, -60), std::ldexp(1.0L, -61), std::nextafter(std::ldexp(1.0L, -61), 0.0L),
        std::ldexp(1.0L, 63), std::ldexp(1.0L, 64), std::nextafter(std::ldexp(1.0L, 64), 0.0L),
        std::ldexp(1.0L, 126), std::ldexp(1.0L, 127), std::nextafter(std::ldexp(1.0L, 127), 0.0L),
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::denorm_min(), 1e-300L, 1e300L};
    std::mt19937_64 random(2026);
    for (int i = 0; i < 200000; ++i) {
        // Setting bit 63 gives a full 64-bit significand. With exponent from -130 to 89, each
        // value lies in [2^exponent, 2^(exponent+1)). The draws therefore span about 2^-130 to
        // 2^90 and straddle both ends of the range.
        const auto mantissa = random() | (std::uint64_t{1} << 63);
        const int exponent = static_cast<int>(random() % 220) - 130;
        values.push_back(std::ldexp(static_cast<long double>(mantissa), exponent - 63));
        // Short decimal fractions, the kind people type.
        values.push_back(static_cast<long double>(random() % 100000000) / 1000.0L);
    }
    for (const long double value : values) {
        // Both flag settings must return equal results; the cast to double only labels a failure.
        ASSERT_EQ(detail::SignificantDigits(value, false), detail::SignificantDigits(value, true))
            << static_cast<double>(value);
    }
}

} // namespace
} // namespace quantora
