/*
 * Tests how tfont2 reads from and saves to an IniStore under a key prefix, and how nactenifontu
 * copies one font into another. The point size decides the negative pixel height at 96 pixels per
 * inch, rounded to the nearest pixel: 10 points give -13 and 12 points give -16.
 */
#include "settings/tfont2.h"

#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

class FontTest : public ::testing::Test {
protected:
    fs::path Ini() const { return folder / "quantora.ini"; }
    TemporaryFolder folder;
};

TEST_F(FontTest, MissingKeysGiveTheDefaultFont) {
    // Values other than the defaults are set first, so the check shows that reading an empty ini
    // resets every field rather than leaving it alone.
    tfont2 font;
    font.SetName("Other");
    font.SetBold(true);
    font.SetSize(20);
    font.readfromini(IniStore(Ini()), "f1");
    EXPECT_EQ(font.Charset(), 0);
    EXPECT_EQ(font.Color(), static_cast<std::int32_t>(0x80000008u));
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Name(), "DOR Machine Font");
    EXPECT_FALSE(font.Bold());
    EXPECT_FALSE(font.Italic());
    EXPECT_FALSE(font.Underline());
    EXPECT_FALSE(font.StrikeOut());
}

TEST_F(FontTest, StoredSizeDecidesOverStoredHeight) {
    WriteTextFile(Ini(), "[general]\nf2size=12\nf2height=-11\nf2italic=1\nf2name=Serif\n"
                         "f1size=30\n");
    tfont2 font;
    // f1size in the same file must not affect the f2 read, and the stored f2size wins over
    // f2height.
    font.readfromini(IniStore(Ini()), "f2");
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(font.Height(), -16); // 12 points at 96 pixels per inch
    EXPECT_TRUE(font.Italic());
    EXPECT_FALSE(font.Bold());
    EXPECT_EQ(font.Name(), "Serif");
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
    ASSERT_TRUE(font.savetoini(store, "f1"));
    // The height is written from the size, so 10 points give -13. The keys appear in this fixed
    // order under [general].
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\nf1charset=238\nf1color=255\nf1height=-13\n"
                                   "f1size=10\nf1name=Sans\nf1bold=1\nf1italic=0\n"
                                   "f1underline=0\nf1strikeout=1\n");
    tfont2 again;
    again.readfromini(store, "f1");
    EXPECT_EQ(again, font);
}

TEST_F(FontTest, RefusedSaveStopsQuietly) {
    int allowed = 2;
    IniStore store(Ini(), [&](const fs::path& path, const std::string& contents) {
        return allowed-- > 0 && IniStore::ReplaceFile(path, contents);
    });
    EXPECT_FALSE(tfont2().savetoini(store, "f2"));
    // Only charset and color reach the file, so savetoini writes the file after each key, stops at
    // the first refused write and returns false.
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\nf2charset=0\nf2color=-2147483640\n");
}

TEST(FontCopyTest, CopiesEverythingIncludingPitchKeepingThePointSize) {
    tfont2 chosen(120);
    chosen.SetCharset(2);
    chosen.SetColor(0x00FF00);
    chosen.SetName("Mono");
    chosen.SetPitch(tfont2::FontPitch::Fixed);
    chosen.SetSize(9);
    chosen.SetUnderline(true);
    chosen.SetItalic(true);
    tfont2 font;
    font.nactenifontu(chosen);
    EXPECT_EQ(font.Charset(), 2);
    EXPECT_EQ(font.Color(), 0x00FF00);
    EXPECT_EQ(font.Name(), "Mono");
    EXPECT_EQ(font.Pitch(), tfont2::FontPitch::Fixed);
    EXPECT_EQ(font.Size(), 9);
    // A height of -12 is 9 points at 96 pixels per inch (9 × 96 / 72), so the height is worked out
    // again from the point size rather than taken from the source.
    EXPECT_EQ(font.Height(), -12);
    EXPECT_TRUE(font.Underline());
    EXPECT_TRUE(font.Italic());
    EXPECT_FALSE(font.Bold());
}

} // namespace
} // namespace quantora
