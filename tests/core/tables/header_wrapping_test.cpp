/*
 * Tests WrapHeader, which breaks a unit name into lines that fit a column width as measured by a
 * given width function. Outer spaces are trimmed. Breaks fall at a space, before "(", "/" or a
 * backslash, or after ")". A part with no break point that fits is hyphenated, and lines of one
 * character plus hyphen are allowed when the column is narrower still. Text joins the lines again
 * with single spaces.
 */
#include "core/tables/header_wrapping.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

using Lines = std::vector<std::string>;

// Every character six pixels wide: a column of 74 pixels holds twelve.
int SixPixels(std::string_view text) {
    return static_cast<int>(text.size()) * 6;
}

struct WrapCase {
    const char* name;
    const char* unit;
    int width;
    Lines expected;
};

class HeaderWrappingTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(HeaderWrappingTest, BreaksIntoLines) {
    const WrapCase& c = GetParam();
    // SixPixels makes each character six pixels, so the width divided by six is the number of
    // characters a line holds.
    const WrappedHeader header = WrapHeader(c.unit, c.width, SixPixels);
    EXPECT_EQ(header.Lines, c.expected);
    // LineCount must agree with the number of lines produced.
    EXPECT_EQ(header.LineCount(), static_cast<int>(c.expected.size()));
    // Only a line of a single character (and its hyphen) may be wider than the column.
    for (const std::string& line : header.Lines) {
        // A line of one character and its hyphen is two characters long, which is why size 2 is
        // exempt from the width check.
        EXPECT_TRUE(line.size() <= 2 || SixPixels(line) <= c.width) << line;
    }
}

// Twelve characters measure 72 pixels, so a width of exactly 72 still fits. A hyphenated line
// takes eleven characters plus the hyphen, as in "abcdefghijk-" and "kilowatthou-", whose
// 13-letter word has no break point in its first twelve characters. At width 3, even "a-" is too
// wide, yet one character per line is kept.
const WrapCase kCases[] = {
    {"FitsOnOneLine", "meter", 74, {"meter"}},
    {"FitsExactly", "abcdefghijkl", 72, {"abcdefghijkl"}},
    {"TrimsSpacesAtBothEnds", "   square meter  ", 84, {"square meter"}},
    {"OnlySpaces", "   ", 74, {""}},
    {"BreaksAtTheLastSpaceThatFits", "cubic foot per second", 74, {"cubic foot", "per second"}},
    {"SpacesInsideStayAndAtTheBreakGo", "acre   foot per day", 66, {"acre   foot", "per day"}},
    // Before "(" and "/", after ")"; "-" is no break point, so the long part is hyphenated.
    {"NarrowColumnBreaksBeforeParenthesis",
     "calorie (int)/second-centimeter-degree C",
     74,
     {"calorie", "(int)", "/second-cen-", "timeter-deg-", "ree C"}},
    {"WiderColumnBreaksAfterParenthesisAndBeforeSlash",
     "calorie (int)/second-centimeter-degree C",
     84,
     {"calorie (int)", "/second-centi-", "meter-degree C"}},
    {"BreaksBeforeBackslash", "kilogram\\square meter", 74, {"kilogram", "\\square", "meter"}},
    {"HyphenatesAsOftenAsNeeded",
     "abcdefghijklmnopqrstuvwxyzabcdefghij",
     74,
     {"abcdefghijk-", "lmnopqrstuv-", "wxyzabcdefg-", "hij"}},
    {"BreakPointTooFarRightHyphenates",
     "kilowatthours (metric)",
     74,
     {"kilowatthou-", "rs (metric)"}},
    {"OneCharacterPerLineAtLeast", "abc", 3, {"a-", "b-", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderWrappingTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(WrappedHeader, JoinsTheLinesWithSingleSpaces) {
    const WrappedHeader header = WrapHeader("abcdefghijklmnop", 74, SixPixels);
    // The hyphen stays in the joined text, followed by the joining space.
    EXPECT_EQ(header.Text(), "abcdefghijk- lmnop");
}

TEST(WrappedHeader, MeasuresWithTheFontItIsGiven) {
    // A proportional measure: "m" and "w" are wide, everything else narrow.
    const TextWidth proportional = [](std::string_view text) {
        int width = 0;
        for (char c : text) {
            width += (c == 'm' || c == 'w') ? 12 : 4;
        }
        return width;
    };
    // "mmmm wwww" is 8 * 12 + 4 = 100 pixels, too wide for 60, while each 48-pixel word fits on
    // its own. "iiii tttt" is 9 * 4 = 36 pixels and stays on one line.
    EXPECT_EQ(WrapHeader("mmmm wwww", 60, proportional).Lines, (Lines{"mmmm", "wwww"}));
    EXPECT_EQ(WrapHeader("iiii tttt", 60, proportional).Lines, (Lines{"iiii tttt"}));
}

} // namespace
} // namespace quantora
