/*
 * Checks the conversion between the program's stored font description and a toolkit font. A
 * description turned into a font and read back must come out equal, and a font picked in points
 * must give the expected size, height, pitch and character set. Both tests run on a face the font
 * database calls proportional, and they skip when none is installed.
 */
#include "core/settings/tfont2.h"
#include "support/qt_application.h"
#include "ui/common/text_boundary.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

// A face the font database calls proportional, so that only the description decides the pitch.
QString ProportionalFamily() {
    // Takes the first family in the database's order that is not fixed pitch. Returns an empty
    // string when every face is fixed, which the tests treat as a reason to skip.
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) {
            return family;
        }
    }
    return {};
}

TEST(FontDescriptionTest, ChosenFontComesBackAsTheDescriptionItWasMadeFrom) {
    const QString family = ProportionalFamily();
    if (family.isEmpty()) {
        GTEST_SKIP() << "no proportional face installed";
    }
    struct Case {
        const char* what;
        std::int32_t height;
        bool bold, italic, underline, strikeOut;
        tfont2::FontPitch pitch;
    };
    const Case cases[] = {
        {"plain", -11, false, false, false, false, tfont2::FontPitch::Default},
        {"large bold italic", -27, true, true, false, false, tfont2::FontPitch::Variable},
        {"underlined struck out", -13, false, false, true, true, tfont2::FontPitch::Default},
        {"fixed pitch asked for", -16, false, false, false, false, tfont2::FontPitch::Fixed},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh description, so nothing set by an earlier case leaks in.
        // The description is also the starting point given to DescriptionOf, so the colour can
        // come back.
        tfont2 description;
        description.SetName(family.toStdString());
        description.SetHeight(c.height);
        description.SetBold(c.bold);
        description.SetItalic(c.italic);
        description.SetUnderline(c.underline);
        description.SetStrikeOut(c.strikeOut);
        description.SetPitch(c.pitch);
        description.SetColor(0x0000FF); // red: a toolkit font has no colour, so it is kept
        EXPECT_EQ(DescriptionOf(FontOf(description, QApplication::font()), description),
                  description)
            << c.what;
    }
}

TEST(FontDescriptionTest, FontInPointsSetsSizeAndHeightAndLeavingFixedPitchClearsIt) {
    const QString family = ProportionalFamily();
    if (family.isEmpty()) {
        GTEST_SKIP() << "no proportional face installed";
    }
    tfont2 start(96);
    start.SetPitch(tfont2::FontPitch::Fixed);
    start.SetCharset(238);
    QFont chosen(family);
    chosen.setPointSizeF(14.6);
    // The start asks for fixed pitch and character set 238. The chosen family is proportional, so
    // the pitch read back is expected to fall to Default, and the set to 0.
    const tfont2 described = DescriptionOf(chosen, start);
    EXPECT_EQ(described.Name(), family.toStdString());
    // 14.6 points is expected to round to 15, not drop to 14.
    EXPECT_EQ(described.Size(), 15);
    EXPECT_EQ(described.Height(), -20);
    EXPECT_EQ(described.Pitch(), tfont2::FontPitch::Default);
    EXPECT_EQ(described.Charset(), 0) << "the text is code page 1252";
    EXPECT_EQ(described.Color(), tfont2::kDefaultColor);
}

} // namespace
} // namespace quantora
