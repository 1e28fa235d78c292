/*
 * Checks name matching in which only ASCII letters fold, the lookup of a typed name in a list, the
 * lowering of code page capitals, and the folding of accented letters to their base letters. The
 * strings are code page 1252 bytes written as hex escapes.
 */
#include "core/text/name_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

TEST(NameFoldingTest, OnlyAsciiLettersFold) {
    EXPECT_TRUE(SameNameIgnoringCase("PRESSURE", "pressure"));
    EXPECT_FALSE(SameNameIgnoringCase("\xC9", "\xE9")); // É and é differ
    EXPECT_FALSE(SameNameIgnoringCase("ab", "abc"));
    EXPECT_EQ(FoldName("Meter\xB2 [X]"), "meter\xB2 [x]");
    // "a" is a prefix of the folded "ab", so the shorter name sorts first.
    EXPECT_LT(CompareFoldedNames("a", "AB"), 0);
    EXPECT_EQ(CompareFoldedNames("Foot", "fOOT"), 0);
    // Folded 'z' is 0x7A and 0xB5 is 181 when read unsigned; read as a signed char it would be
    // negative and sort first.
    EXPECT_LT(CompareFoldedNames("Z", "\xB5"), 0) << "bytes compare unsigned";
    // '_' is 0x5F. It would sort after an unfolded 'A' (0x41), but before the folded 'a' (0x61).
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
    // "MM" has no exact match, so the first folded match wins: index 0, not 1. "R\xC9aumur" finds
    // nothing because only ASCII letters fold.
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
    // 0x8A to 0x8E go up by 0x10 while 0x9F goes up by 0x60 to 0xFF, so no single offset covers
    // the code page.
    EXPECT_EQ(LowerCaseText("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");
    EXPECT_EQ(LowerCaseText("\xE9\x9A\xFF"), "\xE9\x9A\xFF") << "small letters stay";
}

TEST(FoldAccentsAndCaseTest, AccentedLettersBecomeTheirBaseLetters) {
    // "Réaumur", "ÅNGSTRÖM", "Škoda", "Ÿ"; æ, ß, ×, µ and ² have no base letter and stay.
    EXPECT_EQ(FoldAccentsAndCase("R\xE9"
                                 "aumur"),
              "reaumur");
    EXPECT_EQ(FoldAccentsAndCase("\xC5NGSTR\xD6M"), "angstrom");
    EXPECT_EQ(FoldAccentsAndCase("\x8A"
                                 "koda \x9F"),
              "skoda y");
    EXPECT_EQ(FoldAccentsAndCase("\xE6\xDF\xD7\xB5\xB2"), "\xE6\xDF\xD7\xB5\xB2");
    EXPECT_TRUE(SameNameIgnoringAccents("R\xC9"
                                        "AUMUR",
                                        "reaumur"));
    EXPECT_FALSE(SameNameIgnoringAccents("reaumur", "reaumu"));
}

} // namespace
} // namespace quantora
