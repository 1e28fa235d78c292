/*
 * Tests tfont2, a font whose size in points and height in pixels are tied by a resolution in
 * pixels per inch. They cover how it reads and saves itself as prefixed keys in the [general]
 * section of an ini file through IniStore. They check that a size or height outside the int range
 * falls back to the default size, and how one font copies another. The fixture tests each work in
 * their own temporary folder, so the ini file is absent unless a test writes it first.
 */
#include "core/settings/tfont2.h"

#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

class FontTest : public ::testing::Test {
protected:
    // Every fixture test uses this one file name; only the folder member sets the tests' files
    // apart.
    fs::path Ini() const { return folder / "quantora.ini"; }
    TemporaryFolder folder;
};

TEST_F(FontTest, MissingKeysGiveTheDefaultFont) {
    tfont2 font;
    font.SetName("Other");
    font.SetBold(true);
    font.SetSize(20);
    // Nothing has been written, so every key is missing. Reading then replaces the name, bold and
    // size set just before, rather than keeping them.
    font.readfromini(IniStore(Ini()), "f1");
    EXPECT_EQ(font.Charset(), 0);
    EXPECT_EQ(font.Color(), static_cast<std::int32_t>(0x80000008u));
    // The default size gives the height: 8 points at 96 pixels per inch is 10.67 pixels, stored
    // rounded and negated as -11.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Name(), "DOR Machine Font");
    EXPECT_FALSE(font.Bold());
    EXPECT_FALSE(font.Italic());
    EXPECT_FALSE(font.Underline());
    EXPECT_FALSE(font.StrikeOut());
}

TEST_F(FontTest, StoredSizeDecidesOverStoredHeight) {
    // The stored height -11 would mean 8 points, but size 12 wins and the height is worked out
    // again. The f1size key is ignored because only keys under the asked prefix are read.
    WriteTextFile(Ini(), "[general]\nf2size=12\nf2height=-11\nf2italic=1\nf2name=Serif\n"
                         "f1size=30\n");
    tfont2 font;
    font.readfromini(IniStore(Ini()), "f2");
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(font.Height(), -16); // 12 points at 96 pixels per inch
    EXPECT_TRUE(font.Italic());
    EXPECT_FALSE(font.Bold());
    EXPECT_EQ(font.Name(), "Serif");
}

// A size whose height in pixels, or a height whose size in points, lies outside what an int
// holds with its negation is the default font size instead.
TEST_F(FontTest, SizeOrHeightBeyondTheIntegerRangeIsTheDefault) {
    struct Case {
        const char* settings;
        std::int32_t size;
        std::int32_t height;
    };
    // For the largest case, 1610612735 points times 96/72 is 2147483646.67. That rounds to
    // 2147483647, the int maximum, so the height -2147483647 still has a negation that fits.
    const Case cases[] = {
        {"f1size=1610612736\n", 8, -11},  // 2^31 pixels: its negation does not fit
        {"f1size=-1610612736\n", 8, -11}, // +2^31 pixels
        {"f1size=2147483647\n", 8, -11},
        {"f1size=-2147483648\n", 8, -11},
        {"f1size=1610612735\n", 1610612735, -2147483647}, // the largest that fits
        {"f1size=-1610612735\n", -1610612735, 2147483647},
    };
    for (const Case& c : cases) {
        WriteTextFile(Ini(), std::string("[general]\n") + c.settings);
        tfont2 font;
        font.readfromini(IniStore(Ini()), "f1");
        EXPECT_EQ(font.Size(), c.size) << c.settings;
        EXPECT_EQ(font.Height(), c.height) << c.settings;
    }
}

// At any resolution, any height or size set gives a font whose two views both fit with their
// negations, and the size read back from its height sets the same height again (or, at the
// very ends of the range, the default).
TEST(FontRangeTest, EveryHeightAndSizeAtEveryResolutionStaysInRange) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t extremes[] = {kMin, kMin + 1, -1610612736, -1073741824, -3,
                                     0,    3,        1073741824,  1610612736,  kMax};
    const std::int32_t resolutions[] = {1, 7, 48, 71, 72, 96, 120, 600, 1 << 20, kMax};
    for (const std::int32_t pixelsPerInch : resolutions) {
        // Height of a font left at the default size for this resolution. A font set to an extreme
        // value may fall back to exactly this height.
        const std::int32_t defaultHeight = tfont2(pixelsPerInch).Height();
        tfont2 defaultFont(pixelsPerInch);
        // The default size set explicitly, whose height the drift check accepts as a fallback from
        // SetSize.
        defaultFont.SetSize(8);
        for (const std::int32_t value : extremes) {
            tfont2 bySize(pixelsPerInch);
            bySize.SetSize(value);
            tfont2 byHeight(pixelsPerInch);
            byHeight.SetHeight(value);
            // Setting by size and setting by height must meet the same checks.
            for (const tfont2& font : {bySize, byHeight}) {
                const std::string where =
                    std::to_string(pixelsPerInch) + " pixels per inch, " + std::to_string(value);
                // The int minimum is the only value whose negation overflows, so neither view may
                // ever hold it.
                EXPECT_NE(font.Height(), kMin) << where;
                EXPECT_NE(font.Size(), kMin) << where;
                tfont2 again(pixelsPerInch);
                again.SetSize(font.Size());
                // Widened to 64 bits, since the difference of two heights near opposite ends of
                // the range overflows an int.
                const std::int64_t drift =
                    std::abs(static_cast<std::int64_t>(again.Height()) - font.Height());
                // A whole point size read from a height loses up to one point's worth of pixels,
                // pixelsPerInch / 72, plus one for rounding. At 600 pixels per inch the height may
                // drift by up to 9 pixels.
                EXPECT_TRUE(drift <= pixelsPerInch / 72 + 1 ||
                            again.Height() == defaultFont.Height() ||
                            font.Height() == defaultHeight)
                    << where;
            }
        }
    }
}

TEST_F(FontTest, SaveWritesTheKeysUnderThePrefixAndReadsBack) {
    tfont2 font;
    font.SetCharset(238);
    font.SetColor(255);
    font.SetName("Sans");
    font.SetSize(10);
    font.SetBold(true);
    font.SetStrikeOut(true);
    IniStore store(Ini());
    // ASSERT stops the test here, so a failed save is not followed by a file comparison.
    ASSERT_TRUE(font.savetoini(store, "f1"));
    // Height -13 is 10 points at 96 pixels per inch (13.33). Both size and height are written, in
    // this fixed key order, with flags as 0 or 1.
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\nf1charset=238\nf1color=255\nf1height=-13\n"
                                   "f1size=10\nf1name=Sans\nf1bold=1\nf1italic=0\n"
                                   "f1underline=0\nf1strikeout=1\n");
    tfont2 again;
    again.readfromini(store, "f1");
    // Every field read back must equal the saved font under tfont2's equality.
    EXPECT_EQ(again, font);
}

// A font is saved in one replacement of the file: a refusal reports it and writes no key.
TEST_F(FontTest, RefusedSaveReportsItAndWritesNothing) {
    WriteTextFile(Ini(), "[general]\nf2size=12\n");
    int writes = 0;
    // The callback receives each write's path and text and returns whether it was done. Returning
    // false refuses the write.
    IniStore store(Ini(), [&](const fs::path&, const std::string&) {
        ++writes;
        return false;
    });
    EXPECT_FALSE(tfont2().savetoini(store, "f2"));
    // The whole font is one write call, not one per key.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\nf2size=12\n");
}

TEST(FontCopyTest, CopiesEverythingIncludingPitchKeepingThePointSize) {
    // At 120 pixels per inch, 9 points is 15 pixels.
    tfont2 chosen(120);
    chosen.SetCharset(2);
    chosen.SetColor(0x00FF00);
    chosen.SetName("Mono");
    chosen.SetPitch(tfont2::FontPitch::Fixed);
    chosen.SetSize(9);
    chosen.SetUnderline(true);
    chosen.SetItalic(true);
    tfont2 font;
    // The copy lands at the default resolution as -12 pixels, which is 9 points at 96 per inch. So
    // the point size carries over, not the pixel height.
    font.nactenifontu(chosen);
    EXPECT_EQ(font.Charset(), 2);
    EXPECT_EQ(font.Color(), 0x00FF00);
    EXPECT_EQ(font.Name(), "Mono");
    EXPECT_EQ(font.Pitch(), tfont2::FontPitch::Fixed);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Height(), -12);
    EXPECT_TRUE(font.Underline());
    EXPECT_TRUE(font.Italic());
    // Bold was never set on the chosen font, so the copy takes its false.
    EXPECT_FALSE(font.Bold());
}

} // namespace
} // namespace quantora
