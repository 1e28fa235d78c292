/*
 * Converts between the core's code page 1252 data and Qt's types: strings both ways, the locale's
 * number separators, and tfont2 font descriptions to QFont and back. In FontOf a negative height
 * becomes a pixel size, and DescriptionOf stores a pixel size back as a negative height.
 */
#include "ui/common/text_boundary.h"

#include "core/settings/tfont2.h"
#include "core/text/cp1252.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quantora {
namespace {

// Gives one byte for the locale's separator, or '\0' for an empty one; NumberLocaleOf keeps that
// for thousands but replaces it with '.' for decimals. These three code points all become byte
// 0xA0, and others go through the converter. A result longer than one byte, or a '?' not made from
// '?', gives the fallback.
char SeparatorByte(const QString& separator, char fallback) {
    if (separator.isEmpty()) {
        return '\0';
    }
    const QChar first = separator.at(0);
    if (first == QChar(0x202F) || first == QChar(0x2007) || first == QChar(0x2009)) {
        return '\xA0';
    }
    const std::string bytes = Utf8ToCp1252(separator.toStdString());
    if (bytes.size() != 1 || (bytes[0] == '?' && first != QLatin1Char('?'))) {
        return fallback;
    }
    return bytes[0];
}

} // namespace

QString FromCp1252(std::string_view text) {
    const std::string utf8 = Cp1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1252(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

NumberLocale NumberLocaleOf(const QLocale& locale) {
    NumberLocale numbers;
    numbers.decimalSeparator = SeparatorByte(locale.decimalPoint(), '.');
    if (numbers.decimalSeparator == '\0') {
        numbers.decimalSeparator = '.';
    }
    numbers.thousandsSeparator = SeparatorByte(locale.groupSeparator(), ',');
    return numbers;
}

QFont FontOf(const tfont2& description, const QFont& base) {
    QFont font = base;
    if (!description.Name().empty()) {
        font.setFamilies({FromCp1252(description.Name())});
    }
    // A negative height is a pixel size as it stands. A positive cell height is cut to four
    // fifths: 20 gives 16 pixels, and 1 gives 0, raised to 1. The 64-bit product cannot overflow
    // for any int height, and zero keeps the base font's size.
    const int height = description.Height();
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // The cell height holds the internal leading as well; take it off in the proportion a
        // common face has.
        font.setPixelSize(std::max(1, static_cast<int>(std::int64_t{height} * 4 / 5)));
    }
    font.setBold(description.Bold());
    font.setItalic(description.Italic());
    font.setUnderline(description.Underline());
    font.setStrikeOut(description.StrikeOut());
    switch (description.Pitch()) {
    case tfont2::FontPitch::Fixed:
        font.setFixedPitch(true);
        font.setStyleHint(QFont::Monospace);
        break;
    case tfont2::FontPitch::Variable:
        font.setFixedPitch(false);
        font.setStyleHint(QFont::SansSerif);
        break;
    case tfont2::FontPitch::Default:
        break;
    }
    return font;
}

std::optional<QColor> FontColorOf(const tfont2& description) {
    // Any bit in the high byte gives no colour, so the caller keeps its own; 0x00FF8000 gives red
    // 0, green 0x80, blue 0xFF.
    const auto color = static_cast<std::uint32_t>(description.Color());
    if ((color & 0xFF000000u) != 0) {
        return std::nullopt;
    }
    // Stored as red, green and blue in the low bytes, red lowest.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

tfont2 DescriptionOf(const QFont& font, const tfont2& start) {
    // The character sets of the settings file: the text is code page 1252 (ANSI), unless the
    // face holds symbols instead of letters.
    constexpr std::int32_t kAnsiCharset = 0;
    constexpr std::int32_t kSymbolCharset = 2;

    tfont2 description = start;
    const QString family = font.family();
    description.SetName(ToCp1252(family));
    // A pixel size is stored as a negative height, which FontOf reads back unchanged; otherwise
    // the point size is rounded half away from zero, 10.5 to 11.
    if (font.pixelSize() > 0) {
        description.SetHeight(-font.pixelSize());
    } else if (font.pointSizeF() > 0) {
        description.SetSize(static_cast<std::int32_t>(std::lround(font.pointSizeF())));
    }
    description.SetBold(font.bold());
    description.SetItalic(font.italic());
    description.SetUnderline(font.underline());
    description.SetStrikeOut(font.strikeOut());
    // The pitch becomes Fixed when the font or its family is fixed. A Fixed start on a
    // proportional font drops to Default, and Variable or Default starts stay as they were.
    if (font.fixedPitch() || QFontDatabase::isFixedPitch(family)) {
        description.SetPitch(tfont2::FontPitch::Fixed);
    } else if (start.Pitch() == tfont2::FontPitch::Fixed) {
        description.SetPitch(tfont2::FontPitch::Default);
    }
    // Families that list the Symbol writing system are stored with the symbol character set.
    description.SetCharset(QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)
                               ? kSymbolCharset
                               : kAnsiCharset);
    return description;
}

} // namespace quantora
