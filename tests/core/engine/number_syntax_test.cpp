/*
 * Checks NumberSyntax, the reader that turns a quantity's text into a long double or refuses it. A
 * table of texts sets the accepted grammar: optional leading spaces, at most one sign, digits with
 * at most one point, an optional exponent that must carry digits, and nothing after that, commas
 * included. Three bounds tests then cover the length limit. They also check agreement with
 * std::from_chars on random decimal texts, and exact read-back of std::to_chars output over the
 * whole 80-bit range, subnormals included.
 */
#include "core/engine/number_syntax.h"

#include "comma_locale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quantora {
namespace {

// One table row. The name becomes the test name and valid says whether a value must come back.
// Value is compared exactly, so it must be the correctly rounded long double of text.
struct SyntaxCase {
    const char* name;
    const char* text;
    bool valid;
    long double value;
};

class NumberSyntaxTest : public ::testing::TestWithParam<SyntaxCase> {
    // Held for the whole run of each row, so every text is read while ScopedCommaLocale is in
    // force; the Comma and ThousandsSeparator rows must still be refused under it.
    testing::ScopedCommaLocale locale_;
};

TEST_P(NumberSyntaxTest, ReadsOnlyPlainNumbers) {
    const SyntaxCase& c = GetParam();
    const auto value = NumberSyntax(c.text);
    // ASSERT rather than EXPECT, so a row expected valid never dereferences an empty result.
    ASSERT_EQ(value.has_value(), c.valid) << '"' << c.text << '"';
    if (c.valid) {
        EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
    }
}

// A bare point, a signed bare point and an exponent with no mantissa all read as zero, while a
// lone sign or a lone exponent letter is refused. Values too small become zero: 1.8e-4951 lies
// below half of the smallest subnormal, 3.6452e-4951. Yet 1e5000 is refused. Zero with a
// twenty-digit exponent still reads as zero.
constexpr SyntaxCase kCases[] = {
    {"Decimal", "1.5", true, 1.5L},
    {"LeadingSpaces", "   1.5", true, 1.5L},
    {"PlusSign", "+2", true, 2.0L},
    {"MinusSign", "-2", true, -2.0L},
    {"NoFraction", "1.", true, 1.0L},
    {"NoIntegerPart", ".5", true, 0.5L},
    {"LonePointIsZero", ".", true, 0.0L},
    {"SignedLonePointIsZero", "-.", true, 0.0L},
    {"EmptyMantissaIsZero", "e5", true, 0.0L},
    {"Exponent", "1e3", true, 1000.0L},
    {"NegativeExponent", "1E-3", true, 0.001L},
    {"SignedExponent", "1.5e+2", true, 150.0L},
    {"LeadingZeros", "00012", true, 12.0L},
    {"CorrectlyRoundedTenth", "0.1", true, 0.1L},
    {"ManyDigits", "123456789012345678901234567890", true, 123456789012345678901234567890.0L},
    {"UnderflowIsZero", "1e-5000", true, 0.0L},
    {"BelowHalfTheSmallestIsZero", "1.8e-4951", true, 0.0L},
    {"Subnormal", "1e-4940", true, 1e-4940L},
    {"NegativeSubnormal", "-2.5e-4945", true, -2.5e-4945L},
    {"SmallestSubnormal", "3.6452e-4951", true, 3.6452e-4951L},
    {"LongSubnormal", "0.00000123456789012345678901234e-4934", true,
     0.00000123456789012345678901234e-4934L},
    {"HugeExponentOfZero", "0e99999999999999999999", true, 0.0L},
    {"Empty", "", false, 0},
    {"OnlySpaces", "   ", false, 0},
    {"LoneMinus", "-", false, 0},
    {"LonePlus", "+", false, 0},
    {"TrailingSpace", "1 ", false, 0},
    {"SpaceAfterSign", "- 1", false, 0},
    {"Comma", "1,5", false, 0},
    {"ThousandsSeparator", "1,234.5", false, 0},
    {"ExponentWithoutDigits", "1e", false, 0},
    {"ExponentSignWithoutDigits", "1e+", false, 0},
    {"LoneExponentLetter", "E", false, 0},
    {"TwoPoints", "1.2.3", false, 0},
    {"TwoSigns", "--1", false, 0},
    {"FractionalExponent", "1e5.5", false, 0},
    {"Overflow", "1e5000", false, 0},
    {"Letters", "12abc", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, NumberSyntaxTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A number as long as a quantity may be still reads; a longer text is refused like every other
// over-long quantity.
TEST(NumberSyntaxBounds, OverLongTextIsNoNumber) {
    // "0." plus 3998 digits is exactly 4000 characters and must read; one digit more must be
    // refused.
    const std::string longest = "0." + std::string(3998, '5');
    ASSERT_TRUE(NumberSyntax(longest).has_value());
    // Compared as a double within 1e-15, so the test need not spell out the exact long double of a
    // 3998-digit fraction.
    EXPECT_NEAR(static_cast<double>(*NumberSyntax(longest)), 0.5555555555555556, 1e-15);
    EXPECT_FALSE(NumberSyntax(longest + "5").has_value());
}

// Short numbers take a quicker road than long ones; both must give the correctly rounded
// 80-bit value, the one the library's own conversion gives.
TEST(NumberSyntaxBounds, EveryLengthAndExponentIsCorrectlyRounded) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Draws 1 to 22 digits, with the point anywhere from before the first digit to after the
        // last. Half the time an exponent from -35 to 35 is added. Short and long inputs are both
        // drawn, as are texts such as ".5" and "5.".
        const int length = 1 + static_cast<int>(random() % 22);
        std::string digits;
        for (int d = 0; d < length; ++d) {
            digits += static_cast<char>('0' + random() % 10);
        }
        const int point = static_cast<int>(random() % (length + 1));
        std::string text = digits.substr(0, point) + "." + digits.substr(point);
        const int exponent = static_cast<int>(random() % 71) - 35;
        if (random() % 2 == 0) {
            text += "E" + std::to_string(exponent);
        }
        long double expected = 0;
        // std::from_chars on the same text is the reference: the correctly rounded long double
        // that the reader must match exactly.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto value = NumberSyntax(text);
        ASSERT_TRUE(value.has_value()) << text;
        ASSERT_EQ(*value, expected) << text;
    }
}

// Random 80-bit values from the whole range, subnormals and the ends included: the text that
// shows every digit needed to tell the value from its neighbours reads back as the very value.
TEST(NumberSyntaxBounds, EveryFormattedValueReadsBackAsItself) {
    std::mt19937_64 random(11);
    std::vector<long double> values = {
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::max(),
        std::nextafter(std::numeric_limits<long double>::min(), 0.0L),
        1.0L,
        0.1L};
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t mantissa = random();
        // One in eight from the subnormal range (biased exponent 0), the rest from all exponents.
        const int biased = random() % 8 == 0 ? 0 : 1 + static_cast<int>(random() % 32766);
        // In the 80-bit layout the bias is 16383 and the top significand bit is explicit. A normal
        // value is therefore the 64-bit mantissa with bit 63 forced on, times 2^(biased-16383-63).
        // A subnormal shifts the mantissa right once so bit 63 is clear, then scales by
        // 2^(-16382-63), the exponent of the smallest normal.
        const long double value =
            biased == 0 ? std::ldexp(static_cast<long double>(mantissa >> 1), -16382 - 63)
                        : std::ldexp(static_cast<long double>(mantissa | (1ULL << 63)),
                                     biased - 16383 - 63);
        values.push_back(random() % 2 == 0 ? value : -value);
    }
    char buffer[64];
    for (const long double value : values) {
        // Both the general and the scientific form are read back. With no precision given,
        // to_chars writes the shortest text that round-trips.
        for (const auto format : {std::chars_format::general, std::chars_format::scientific}) {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
            const std::string text(buffer, end);
            const auto read = NumberSyntax(text);
            ASSERT_TRUE(read.has_value()) << text;
            ASSERT_EQ(*read, value) << text;
            // EXPECT_EQ treats -0 and +0 as equal, so the sign is checked on its own.
            ASSERT_EQ(std::signbit(*read), std::signbit(value)) << text;
        }
    }
}

} // namespace
} // namespace quantora
