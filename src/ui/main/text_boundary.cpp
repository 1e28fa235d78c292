/*
 * Bridges Qt text and settings with single-byte CP1252 data. Strings pass through UTF-8 on the way
 * in and out, and a locale's decimal and group separators are each reduced to one CP1252 byte. A
 * stored font description becomes a QFont laid over a base font, plus an optional colour.
 */
#include "ui/main/text_boundary.h"

#include "core/text/cp1252.h"
#include "settings/tfont2.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <cstdint>

namespace quantora {
namespace {

// An empty separator gives '\0', meaning none. Narrow, figure and thin spaces all become the 0xA0
// byte. A result that is not exactly one byte gives the fallback, and so does a '?' that the input
// did not begin with, which is taken as a failed conversion.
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
    // A number needs a decimal separator, so an empty one falls back to '.'. The thousands
    // separator may stay '\0'.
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
    const int height = description.Height();
    // A negative height is the pixel size itself: -13 gives 13 px. A positive one is cut to four
    // fifths: 20 gives 16 px, and 1 gives 0, raised to 1. Zero keeps the base font's size. The
    // 64-bit product cannot overflow.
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
    // Default leaves the base font's pitch and style hint as they are.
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
    const auto color = static_cast<std::uint32_t>(description.Color());
    // Any bit in the top byte means no colour, and the caller keeps its own. For 0x00336699, red
    // is 153, green 102 and blue 51.
    if ((color & 0xFF000000u) != 0) {
        return std::nullopt;
    }
    // Stored as red, green and blue in the low bytes, red lowest.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

} // namespace quantora
