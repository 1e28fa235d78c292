#pragma once

#include "core/engine/number_locale.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QColor;
class QFont;
class QLocale;

namespace quantora {

class tfont2;

// Where the window meets the core: texts cross as code page 1252 on one side and Unicode on
// the other (a character the code page cannot hold becomes "?"), numbers with the separators
// of the user's locale, fonts from their stored description.
QString FromCp1252(std::string_view text);
std::string ToCp1252(const QString& text);

// The decimal and thousands separators of a locale as code page 1252 bytes. A space-like
// separator the code page cannot hold (French uses the narrow no-break space) becomes the
// code page's no-break space.
NumberLocale NumberLocaleOf(const QLocale& locale);

// The toolkit font a stored description stands for. Heights are in pixels: a negative one is
// the character height, a positive one the cell height. A face that is not installed is left
// to the toolkit's substitution.
QFont FontOf(const tfont2& description, const QFont& base);
// The text colour the description asks for; none for a system colour (the palette's).
std::optional<QColor> FontColorOf(const tfont2& description);
// The description of a toolkit font the user chose, starting from the one it replaces: face,
// size (the pixel size when the font has one), style, pitch and character set come from the
// font, the colour (a toolkit font has none) and the screen resolution from `start`.
tfont2 DescriptionOf(const QFont& font, const tfont2& start);

} // namespace quantora
