#pragma once

#include "core/engine/number_locale.h"

#include <string>

namespace quantora {

// The user's choice of result notation: `ReNumber` and `ReDeciPlace` with the separators.
struct ResultFormat {
    int notation = 0; // 0 AutoFormat, 1 Scientific, 2 Fixed, 3 Fixed with thousands separators
    int digits = 9;   // decimal places, or significant digits for Scientific; 0..12, else 9
    NumberLocale locale;
};

// The one formatter of every number the window shows. The value is first cut to 18
// significant decimal digits and then rounded at the last digit shown, halves away from zero.
// A notation outside 0..3 formats as AutoFormat. An infinite value gives "INF", a NaN "NAN";
// a value whose shown digits are all zero carries no sign.
std::string FormatResult(long double value, const ResultFormat& format,
                         bool forceAutomatic = false);

// The value as FormatResult shows it: rounded to the digits the text has. Infinite and NaN
// values come back as they are.
long double ShownValue(long double value, const ResultFormat& format);

// Fixed notation with the same number of decimals and no thousands separators: the form of a
// number that can be typed back into the quantity field.
std::string FormatFixedPlain(long double value, const ResultFormat& format);

namespace detail {
// The 18 significant digits the formatter starts from and the exponent E of 0.ddd x 10^E,
// as "ddd...eE": from the exact integer conversion where it applies, or through printf. For
// the tests that hold the two against each other.
std::string SignificantDigits(long double value, bool viaPrintf);
} // namespace detail

} // namespace quantora
