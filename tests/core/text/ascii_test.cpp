/*
 * Checks the ASCII-only character tests, the one-character case maps and the two trims with gtest
 * expectations; each failure message names the character that failed.
 */
#include "core/text/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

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
        // Blanks print as nothing, so the failure message shows their code instead.
        EXPECT_TRUE(IsAsciiBlank(c)) << static_cast<int>(c);
    }
    for (const char c : std::string("\xA0\x85_")) { // no-break space, next line
        EXPECT_FALSE(IsAsciiBlank(c)) << static_cast<int>(c);
    }
    EXPECT_EQ(AsciiLower('Q'), 'q');
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiLower('\xC9'), '\xC9');
    EXPECT_EQ(AsciiUpper('\xE9'), '\xE9');
    // '[' sits right after 'Z' and '`' right before 'a', so a case map that shifts by 32 over too
    // wide a range would change them.
    EXPECT_EQ(AsciiLower('['), '[');
    EXPECT_EQ(AsciiUpper('`'), '`');
}

TEST(AsciiTest, TrimTakesOnlyTheGivenBlanksAtTheEnds) {
    EXPECT_EQ(TrimSpaces("  5 foot  "), "5 foot");
    // TrimSpaces takes only the space, so the leading tab stays.
    EXPECT_EQ(TrimSpaces("\t5 "), "\t5");
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces(""), "");
    EXPECT_EQ(Trim(" \tkey = value\t ", " \t"), "key = value");
    EXPECT_EQ(Trim("\t\t", " \t"), "");
}

} // namespace
} // namespace quantora
