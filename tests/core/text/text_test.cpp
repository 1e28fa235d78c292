/*
 * Checks the text helpers in one suite: round trips between code page 1252 and UTF-8, the question
 * mark put in for what the code page lacks or for broken UTF-8, ASCII-only name folding and
 * lookup, code page lowering, and the ASCII classes and trims. Each table test loops over its
 * cases and streams the input into the failure message.
 */
#include "core/text/ascii.h"
#include "core/text/cp1252.h"
#include "core/text/name_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

TEST(Cp1252Test, ConvertsBothWays) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    };
    // Each pair must convert both ways, and its UTF-8 side must count as fitting. Plain ASCII
    // passes unchanged, the bytes from 0xB0 up become two UTF-8 bytes, and 0x80 and 0x99 become
    // three. The length-3 string keeps its inner zero byte, so the conversions must go by size and
    // not stop at the first zero.
    const std::vector<Case> cases = {
        {"meter", "meter"},
        {"meter\xB2", "meter\xC2\xB2"},
        {"\xB0"
         "F",
         "\xC2\xB0"
         "F"},
        {"R\xE9"
         "aumur",
         "R\xC3\xA9"
         "aumur"},
        {"\x80", "\xE2\x82\xAC"}, // euro sign
        {"\x99", "\xE2\x84\xA2"}, // trade mark sign
        {"\xB5m", "\xC2\xB5m"},   // micro sign
        {"\x81", "\xC2\x81"},     // undefined byte keeps its C1 control
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_TRUE(FitsCp1252(c.utf8));
    }
}

TEST(Cp1252Test, UnrepresentableAndMalformedBecomeQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    // One '?' replaces each unusable sequence, not each byte: the four-byte emoji and each bad
    // two- or three-byte form give one mark. After the cut 0xC3, the '(' survives as a character
    // of its own.
    const std::vector<Case> cases = {
        {"\xCE\xA9", "?"},             // Greek capital omega
        {"a\xF0\x9F\x98\x80z", "a?z"}, // emoji
        {"\xC3", "?"},                 // cut sequence
        {"\xC3(", "?("},               // bad continuation
        {"\xC0\xAF", "?"},             // overlong encoding
        {"\xED\xA0\x80", "?"},         // surrogate
        {"\xFF", "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        // FitsCp1252 must refuse every such case, so a caller can tell a lossless conversion from
        // one that put in question marks.
        EXPECT_FALSE(FitsCp1252(c.utf8)) << c.utf8;
    }
}

TEST(NameFoldingTest, OnlyAsciiLettersFold) {
    EXPECT_TRUE(SameNameIgnoringCase("PRESSURE", "pressure"));
    EXPECT_FALSE(SameNameIgnoringCase("\xC9", "\xE9")); // É and é differ
    EXPECT_FALSE(SameNameIgnoringCase("ab", "abc"));
    EXPECT_EQ(FoldName("Meter\xB2 [X]"), "meter\xB2 [x]");
    EXPECT_LT(CompareFoldedNames("a", "AB"), 0);
    EXPECT_EQ(CompareFoldedNames("Foot", "fOOT"), 0);
    // 'z' is 0x7A and 0xB5 is 181 unsigned; read as a signed char it would be negative and sort
    // first.
    EXPECT_LT(CompareFoldedNames("Z", "\xB5"), 0) << "bytes compare unsigned";
    EXPECT_LT(CompareFoldedNames("_", "A"), 0) << "letters fold before comparing";
}

TEST(NameFoldingTest, FindNamePrefersTheExactNameThenTheFirstFolded) {
    const std::vector<std::string> names = {"mm", "Mm",
                                            "R\xE9"
                                            "aumur",
                                            "Kelvin", "kelvin"};
    struct Case {
        std::string typed;
        int index;
    };
    // Exact spelling beats folding. "Mm" finds index 1 although index 0 folds the same, while
    // "KELVIN", with no exact match, gets the first folded one, index 3.
    const std::vector<Case> cases = {
        {"Mm", 1},
        {"mm", 0},
        {"MM", 0},
        {"kelvin", 4},
        {"KELVIN", 3},
        {"r\xE9"
         "AUMUR",
         2},
        {"R\xC9"
         "aumur",
         -1},
        {"Kelvi", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindName(names, c.typed), c.index) << c.typed;
    }
    EXPECT_EQ(FindName({}, "mm"), -1);
}

TEST(LowerCaseTextTest, LowersTheCapitalsOfTheCodePageOnly) {
    // ASCII, the accented capitals À..Þ, Š Œ Ž Ÿ; × (0xD7), ß, µ and digits stay.
    EXPECT_EQ(LowerCaseText("Foot [LENGTH] 12"), "foot [length] 12");
    EXPECT_EQ(LowerCaseText("\xC0\xC9\xDE\xD7\xDF\xB5"), "\xE0\xE9\xFE\xD7\xDF\xB5");
    // 0x8A to 0x8E lower by adding 0x10 but 0x9F by adding 0x60, so the mapping goes case by case
    // and not by one offset.
    EXPECT_EQ(LowerCaseText("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");
    EXPECT_EQ(LowerCaseText("\xE9\x9A\xFF"), "\xE9\x9A\xFF") << "small letters stay";
}

// Only ASCII counts: the code page 1252 letters, digits and blanks above 127 never do.
TEST(AsciiTest, ClassesAndCase) {
    for (const char c : std::string("09")) {
        EXPECT_TRUE(IsAsciiDigit(c)) << c;
    }
    for (const char c : std::string("/:a\xB2\xB9\xBD")) { // ² ¹ ½
        EXPECT_FALSE(IsAsciiDigit(c)) << c;
    }
    for (const char c : std::string("azAZ")) {
        EXPECT_TRUE(IsAsciiLetter(c)) << c;
    }
    for (const char c : std::string("@[`{0\xE9\xC9\xB5")) { // é É µ
        EXPECT_FALSE(IsAsciiLetter(c)) << c;
    }
    for (const char c : std::string(" \t\n\v\f\r")) {
        EXPECT_TRUE(IsAsciiBlank(c)) << static_cast<int>(c);
    }
    for (const char c : std::string("\xA0\x85_")) { // no-break space, next line
        EXPECT_FALSE(IsAsciiBlank(c)) << static_cast<int>(c);
    }
    EXPECT_EQ(AsciiLower('Q'), 'q');
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiLower('\xC9'), '\xC9');
    EXPECT_EQ(AsciiUpper('\xE9'), '\xE9');
    EXPECT_EQ(AsciiLower('['), '[');
    EXPECT_EQ(AsciiUpper('`'), '`');
}

TEST(AsciiTest, TrimTakesOnlyTheGivenBlanksAtTheEnds) {
    EXPECT_EQ(TrimSpaces("  5 foot  "), "5 foot");
    // Only the space counts for TrimSpaces, so the tab stays.
    EXPECT_EQ(TrimSpaces("\t5 "), "\t5");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces(""), "");
    EXPECT_EQ(Trim(" \tkey = value\t ", " \t"), "key = value");
    EXPECT_EQ(Trim("\t\t", " \t"), "");
}

} // namespace
} // namespace quantora
