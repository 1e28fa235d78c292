#include "core/text/cp1252.h"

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
        EXPECT_FALSE(FitsCp1252(c.utf8)) << c.utf8;
        EXPECT_FALSE(Utf8ToCp1252IfItFits("ok " + c.utf8 + " ok").has_value()) << c.utf8;
    }
    // Long runs of ASCII around the characters that need converting.
    const std::string ascii(40, 'a');
    EXPECT_EQ(Utf8ToCp1252IfItFits(ascii + "\xC2\xB5m " + ascii + "\xE2\x82\xAC"),
              ascii + "\xB5m " + ascii + "\x80");
}

} // namespace
} // namespace quantora
