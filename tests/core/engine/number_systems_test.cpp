/*
 * Tests the helpers of the Numbers category. UnitBase turns a long double into a base.
 * ParseRadixNumber and FormatRadixNumber read and write signed 64-bit integers in bases up to 36.
 * ConvertNumber joins these with Roman numeral reading and writing to give what the result field
 * shows, and base 0 selects Roman numerals. ConvertNumber reports three things separately: whether
 * the input text was refused, whether the result is valid, and whether it holds a value, along
 * with the text to show.
 */
#include "core/engine/number_systems.h"

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

// The result is either 0, which means Roman, or a base from 2 to 36. Halves go to the even
// neighbour, so 0.5 gives 0 and 2.5 gives 2, and anything above 36 is cut to 36.
TEST(UnitBaseTest, RoundsHalvesToEvenAndKeepsDigitsDefined) {
    EXPECT_EQ(UnitBase(16.0L), 16);
    EXPECT_EQ(UnitBase(2.5L), 2);
    EXPECT_EQ(UnitBase(3.5L), 4);
    EXPECT_EQ(UnitBase(0.0L), 0);
    EXPECT_EQ(UnitBase(0.5L), 0); // Roman
    EXPECT_EQ(UnitBase(36.0L), 36);
    EXPECT_EQ(UnitBase(37.0L), 36);
    EXPECT_EQ(UnitBase(1e30L), 36);
    // A base of 1 (or below) would never finish dividing; it is taken as 2.
    EXPECT_EQ(UnitBase(1.0L), 2);
    EXPECT_EQ(UnitBase(-7.0L), 2);
}

// One ParseRadixNumber case; value is compared only when overflow is false.
struct ParseCase {
    const char* label;
    std::string digits;
    int base;
    std::int64_t value;
    bool overflow;
};

class ParseRadixNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRadixNumberTest, ReadsOrOverflows) {
    const ParseCase& c = GetParam();
    const RadixValue parsed = ParseRadixNumber(c.digits, c.base);
    EXPECT_EQ(parsed.Overflow, c.overflow);
    if (!c.overflow) {
        EXPECT_EQ(parsed.Value, c.value);
    }
}

// The limit is 9223372036854775807 in decimal, hex and binary alike. One more in decimal
// overflows, as does 8 followed by fifteen zeros in hex, or a 1 in the 64th binary place. Letter
// digits are read in either case, with Z worth 35. A run of 100000 ones must report overflow.
INSTANTIATE_TEST_SUITE_P(
    Digits, ParseRadixNumberTest,
    ::testing::Values(
        ParseCase{"Hex", "FF", 16, 255, false}, ParseCase{"LowerCase", "ff", 16, 255, false},
        ParseCase{"Base36", "ZZ", 36, 1295, false},
        ParseCase{"LargestDecimal", "9223372036854775807", 10, 9223372036854775807, false},
        ParseCase{"OneMore", "9223372036854775808", 10, 0, true},
        ParseCase{"LargestHex", "7FFFFFFFFFFFFFFF", 16, 9223372036854775807, false},
        ParseCase{"HexTooLarge", "8000000000000000", 16, 0, true},
        ParseCase{"SixtyThreeBinaryDigits", std::string(63, '1'), 2, 9223372036854775807, false},
        // Zeros in front carry no weight, however many; a one in the 64th place does.
        ParseCase{"LeadingZeroCarriesNoWeight", "0" + std::string(63, '1'), 2, 9223372036854775807,
                  false},
        ParseCase{"SixtyFourthBinaryDigit", "1" + std::string(63, '0'), 2, 0, true},
        ParseCase{"LeadingDecimalZeros", std::string(20, '0') + "1", 10, 1, false},
        ParseCase{"ManyZerosBeforeTheLargest", std::string(1000, '0') + "7FFFFFFFFFFFFFFF", 16,
                  9223372036854775807, false},
        ParseCase{"TwentyDecimalZeros", std::string(20, '0'), 10, 0, false},
        ParseCase{"VeryLongInput", std::string(100000, '1'), 10, 0, true}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// A value, the base to write it in, and the exact text expected.
struct FormatCase {
    std::int64_t value;
    int base;
    std::string text;
};

class FormatRadixNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRadixNumberTest, WritesDigits) {
    EXPECT_EQ(FormatRadixNumber(GetParam().value, GetParam().base), GetParam().text);
}

// Digits above 9 are upper-case letters, zero writes as "0" and a negative value gets a leading
// minus. The largest int64 takes thirteen characters in base 36.
INSTANTIATE_TEST_SUITE_P(Values, FormatRadixNumberTest,
                         ::testing::Values(FormatCase{0, 10, "0"}, FormatCase{255, 16, "FF"},
                                           FormatCase{255, 2, "11111111"}, FormatCase{35, 36, "Z"},
                                           FormatCase{9223372036854775807, 10,
                                                      "9223372036854775807"},
                                           FormatCase{9223372036854775807, 36, "1Y2P0IJ32E8E7"},
                                           FormatCase{-10, 10, "-10"}));

// Conversions between units of the Numbers category, as the result field shows them.
struct ConversionCase {
    const char* label;
    std::string quantity;
    // Bases use 0 for Roman numerals, as the Roman rows show. inputName is the word placed in the
    // "Invalid ... number" message.
    int inputBase;
    std::string inputName;
    int outputBase;
    // rejected, valid and hasValue mirror the InputRejected, Valid and HasValue fields of
    // NumberConversion; text is either the result or a message.
    bool rejected;
    bool valid;
    std::string text;
    bool hasValue;
};

class ConvertNumberTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertNumberTest, ShowsResultOrMessage) {
    const ConversionCase& c = GetParam();
    const NumberConversion conversion =
        ConvertNumber(c.quantity, c.inputBase, c.inputName, c.outputBase);
    EXPECT_EQ(conversion.InputRejected, c.rejected);
    EXPECT_EQ(conversion.Valid, c.valid);
    EXPECT_EQ(conversion.Text, c.text);
    EXPECT_EQ(conversion.HasValue, c.hasValue);
}

// "overline(IV)CMXCIX" is 4000 + 999 = 4999, and 1*4096 + 3*256 + 8*16 + 7 gives 1387 in hex. A
// single "0" and empty input give empty text with no value, but "00" gives "0" with a value. A
// total of 102 M is an invalid result rather than a refused input, while a space or a zero in
// Roman text is refused.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ConvertNumberTest,
    ::testing::Values(
        ConversionCase{"HexToDecimal", "ff", 16, "hexadecimal", 10, false, true, "255", true},
        ConversionCase{"InvalidHex", "FG", 16, "hexadecimal", 10, true, false,
                       "Invalid hexadecimal number", false},
        ConversionCase{"InvalidBinary", "102", 2, "binary", 10, true, false,
                       "Invalid binary number", false},
        ConversionCase{"SignIsNoDigit", "-5", 10, "decimal", 16, true, false,
                       "Invalid decimal number", false},
        ConversionCase{"Largest", "9223372036854775807", 10, "decimal", 16, false, true,
                       "7FFFFFFFFFFFFFFF", true},
        ConversionCase{"TooLarge", "9223372036854775808", 10, "decimal", 16, false, false,
                       "result too large", false},
        ConversionCase{"LeadingZeros", "000000000000000000001", 10, "decimal", 16, false, true, "1",
                       true},
        ConversionCase{"LeadingZeroOfSixtyFourBinaryDigits", "0" + std::string(63, '1'), 2,
                       "binary", 16, false, true, "7FFFFFFFFFFFFFFF", true},
        ConversionCase{"ZeroIsEmpty", "0", 10, "decimal", 2, false, true, "", false},
        ConversionCase{"EmptyIsEmpty", "", 10, "decimal", 2, false, true, "", false},
        ConversionCase{"DoubleZero", "00", 10, "decimal", 2, false, true, "0", true},
        ConversionCase{"ToRomanWithSpace", "4000", 10, "decimal", 0, false, true, "overline(IV) ",
                       true},
        ConversionCase{"LargestRoman", "3999999", 10, "decimal", 0, false, true,
                       "overline(MMMCMXCIX) CMXCIX", true},
        // Too large for a numeral, but a valid result all the same.
        ConversionCase{"RomanTooLarge", "4000000", 10, "decimal", 0, false, true,
                       "result too large", true},
        ConversionCase{"ZeroToRoman", "00", 10, "decimal", 0, false, true, "", true},
        ConversionCase{"ShortOverline", "ol(v)", 0, "Roman", 10, false, true, "5000", true},
        ConversionCase{"BareOverline", "(V)", 0, "Roman", 10, false, true, "5000", true},
        ConversionCase{"Plain", "XIV", 0, "Roman", 10, false, true, "14", true},
        ConversionCase{"RomanToHex", "overline(IV)CMXCIX", 0, "Roman", 16, false, true, "1387",
                       true},
        ConversionCase{"EmptyParts", "()", 0, "Roman", 10, false, true, "", false},
        ConversionCase{"RomanZero", "0", 0, "Roman", 10, true, false, "invalid Roman numeral",
                       false},
        ConversionCase{"SpaceInRoman", "OVERLINE(IV) CMXCIX", 0, "Roman", 10, true, false,
                       "invalid Roman numeral", false},
        ConversionCase{"RomanTotalTooLarge", std::string(102, 'M'), 0, "Roman", 10, false, false,
                       "invalid Roman numeral", false},
        ConversionCase{"OverlinedTotalTooLarge", "(" + std::string(102, 'M') + ")I", 0, "Roman", 10,
                       false, false, "invalid Roman numeral", false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Base 0 writes Roman numerals and any other base writes digits: 14 is XIV and, in octal, 16.
TEST(NumberInBaseTest, RomanForBaseZero) {
    EXPECT_EQ(NumberInBase(14, 0), "XIV");
    EXPECT_EQ(NumberInBase(14, 8), "16");
}

} // namespace
} // namespace quantora
