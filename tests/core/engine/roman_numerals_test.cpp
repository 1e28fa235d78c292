/*
 * Tests the Roman numeral helpers. ParseRomanInput splits typed text into an overlined part and a
 * plain part, both upper-cased, or marks it Invalid. RomanValue adds up letters leniently and caps
 * the total. FormatRoman writes a value with its thousands inside "overline(...)", so 5014 becomes
 * "overline(V) XIV".
 */
#include "core/engine/roman_numerals.h"

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

// overlined and plain are the expected upper-case parts, compared only when invalid is false.
struct RomanInputCase {
    const char* label;
    std::string text;
    bool invalid;
    std::string overlined;
    std::string plain;
};

class ParseRomanInputTest : public ::testing::TestWithParam<RomanInputCase> {};

TEST_P(ParseRomanInputTest, SplitsOrRejects) {
    const RomanInputCase& c = GetParam();
    const RomanInput input = ParseRomanInput(c.text);
    EXPECT_EQ(input.Invalid, c.invalid);
    if (!c.invalid) {
        EXPECT_EQ(input.Overlined, c.overlined);
        EXPECT_EQ(input.Plain, c.plain);
    }
}

// Accepted shapes are plain letters, or one parenthesised group followed by plain letters. The
// group may be bare or follow "ol" or "overline" in any case, and either part may be empty.
// Anything else is refused: a space, another prefix, a digit, an unpaired or reversed parenthesis,
// a second group, or a letter that is not a Roman numeral.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ParseRomanInputTest,
    ::testing::Values(RomanInputCase{"Plain", "xiv", false, "", "XIV"},
                      RomanInputCase{"Empty", "", false, "", ""},
                      RomanInputCase{"BareParentheses", "(V)", false, "V", ""},
                      RomanInputCase{"ShortPrefix", "ol(v)", false, "V", ""},
                      RomanInputCase{"LongPrefix", "Overline(IV)CMXCIX", false, "IV", "CMXCIX"},
                      RomanInputCase{"EmptyParts", "()", false, "", ""},
                      RomanInputCase{"SpaceIsNotALetter", "OVERLINE(IV) CMXCIX", true, "", ""},
                      RomanInputCase{"OtherPrefix", "over(IV)", true, "", ""},
                      RomanInputCase{"ZeroDigit", "0", true, "", ""},
                      RomanInputCase{"CloseOnly", "IV)", true, "", ""},
                      RomanInputCase{"OpenOnly", "(IV", true, "", ""},
                      RomanInputCase{"Reversed", ")IV(", true, "", ""},
                      RomanInputCase{"SecondPair", "(X)(V)", true, "", ""},
                      RomanInputCase{"OtherLetter", "XIZ", true, "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

struct RomanValueCase {
    const char* letters;
    std::int64_t value;
};

class RomanValueTest : public ::testing::TestWithParam<RomanValueCase> {};

// Lenient means letter order is not enforced, so IIII reads as 4 and IIV as 5. Standard forms such
// as MCMXCIV still give 1994, and the empty string gives 0.
TEST_P(RomanValueTest, ReadsLeniently) {
    const RomanNumber number = RomanValue(GetParam().letters);
    EXPECT_FALSE(number.Invalid);
    EXPECT_EQ(number.Value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Letters, RomanValueTest,
                         ::testing::Values(RomanValueCase{"MCMXCIV", 1994},
                                           RomanValueCase{"XIV", 14}, RomanValueCase{"IIII", 4},
                                           RomanValueCase{"IIV", 5}, RomanValueCase{"IX", 9},
                                           RomanValueCase{"MMMCMXCIX", 3999},
                                           RomanValueCase{"", 0}));

TEST(RomanValueTest, TotalAboveOneHundredThousandIsInvalid) {
    // 100 M make 100000; the total only grows past the limit when a later group is added.
    const std::string hundredThousand(100, 'M');
    EXPECT_FALSE(RomanValue(hundredThousand + "M").Invalid);
    EXPECT_EQ(RomanValue(hundredThousand + "M").Value, 101000);
    EXPECT_TRUE(RomanValue(hundredThousand + "MM").Invalid);
}

struct FormatRomanCase {
    std::int64_t value;
    std::string text;
};

class FormatRomanTest : public ::testing::TestWithParam<FormatRomanCase> {};

TEST_P(FormatRomanTest, WritesNumeral) {
    EXPECT_EQ(FormatRoman(GetParam().value), GetParam().text);
}

// Zero and negatives give empty text. From 4000 upward the thousands go inside "overline(...)",
// then a space, then the rest. 3999999 is the largest numeral; 4000000 gives the message text
// instead.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatRomanTest,
    ::testing::Values(FormatRomanCase{0, ""}, FormatRomanCase{-5, ""}, FormatRomanCase{1, "I"},
                      FormatRomanCase{4, "IV"}, FormatRomanCase{9, "IX"},
                      FormatRomanCase{1994, "MCMXCIV"}, FormatRomanCase{2888, "MMDCCCLXXXVIII"},
                      FormatRomanCase{3999, "MMMCMXCIX"},
                      FormatRomanCase{4000, "overline(IV) "}, // the space stays
                      FormatRomanCase{5014, "overline(V) XIV"},
                      FormatRomanCase{3999999, "overline(MMMCMXCIX) CMXCIX"},
                      FormatRomanCase{4000000, "result too large"}));

} // namespace
} // namespace quantora
