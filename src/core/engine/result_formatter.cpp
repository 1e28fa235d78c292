#include "core/engine/result_formatter.h"

#include <charconv>
#include <cmath>

namespace quantora {

namespace {

constexpr int kMaxDigits = 18;

// A finite value as 0.d1d2...dn x 10^exponent with d1 not 0; no digits for zero.
struct DecimalDigits {
    char digits[kMaxDigits + 1] = {};
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

// Cuts the value to 18 significant digits, correctly rounded. The digits come from to_chars,
// which never looks at the C library's locale.
DecimalDigits ToDecimalDigits(long double value) {
    DecimalDigits result;
    result.negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return result;
    }
    char buffer[64];
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                         std::chars_format::scientific, kMaxDigits - 1);
    // buffer holds d.ddddddddddddddddde[+-]x...
    const char* p = buffer;
    result.digits[result.count++] = *p++;
    ++p; // the point
    while (*p != 'e') {
        result.digits[result.count++] = *p++;
    }
    ++p;
    const bool negativeExponent = *p == '-';
    ++p;
    int exponent = 0;
    while (p < converted.ptr) {
        exponent = exponent * 10 + (*p++ - '0');
    }
    result.exponent = (negativeExponent ? -exponent : exponent) + 1;
    return result;
}

// Keeps `keep` significant digits, rounding halves away from zero. keep <= 0 keeps nothing
// unless the first dropped digit rounds up to one unit of the next higher place.
void RoundTo(DecimalDigits& number, int keep) {
    if (number.count == 0 || keep >= number.count) {
        return;
    }
    if (keep < 0) {
        number.count = 0;
        return;
    }
    const bool roundUp = number.digits[keep] >= '5';
    number.count = keep;
    if (!roundUp) {
        while (number.count > 0 && number.digits[number.count - 1] == '0') {
            --number.count;
        }
        return;
    }
    int i = keep - 1;
    while (i >= 0 && number.digits[i] == '9') {
        --i;
    }
    if (i < 0) {
        number.digits[0] = '1';
        number.count = 1;
        ++number.exponent;
        return;
    }
    ++number.digits[i];
    number.count = i + 1;
}

void DropTrailingZeros(DecimalDigits& number) {
    while (number.count > 0 && number.digits[number.count - 1] == '0') {
        --number.count;
    }
}

char DigitAt(const DecimalDigits& number, int index) {
    return index >= 0 && index < number.count ? number.digits[index] : '0';
}

void AppendSign(std::string& out, const DecimalDigits& number) {
    if (number.negative && number.count > 0) {
        out += '-';
    }
}

// Integer digits (at least "0"), then, when decimals > 0, the separator and that many digits.
void AppendFixed(std::string& out, const DecimalDigits& number, int decimals,
                 const NumberLocale& locale, bool grouped) {
    AppendSign(out, number);
    const int integerDigits = number.count > 0 ? number.exponent : 0;
    if (integerDigits <= 0) {
        out += '0';
    } else {
        const bool group = grouped && locale.thousandsSeparator != '\0';
        for (int i = 0; i < integerDigits; ++i) {
            if (group && i > 0 && (integerDigits - i) % 3 == 0) {
                out += locale.thousandsSeparator;
            }
            out += DigitAt(number, i);
        }
    }
    if (decimals > 0) {
        out += locale.decimalSeparator;
        for (int j = 0; j < decimals; ++j) {
            out += DigitAt(number, number.exponent + j);
        }
    }
}

void AppendExponent(std::string& out, int exponent, int minimumDigits, bool plusSign) {
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + exponent % 10);
        exponent /= 10;
    } while (exponent > 0);
    for (int i = n; i < minimumDigits; ++i) {
        out += '0';
    }
    while (n > 0) {
        out += digits[--n];
    }
}

// The general notation with `precision` significant digits: fixed while the decimal exponent
// stays within -3..precision, else d.dddE-x without superfluous zeros.
void AppendAutomatic(std::string& out, DecimalDigits number, int precision,
                     const NumberLocale& locale) {
    RoundTo(number, precision);
    DropTrailingZeros(number);
    if (number.count == 0) {
        out += '0';
        return;
    }
    if (number.exponent >= -3 && number.exponent <= precision) {
        AppendFixed(out, number,
                    number.count > number.exponent ? number.count - number.exponent : 0, locale,
                    false);
        return;
    }
    AppendSign(out, number);
    out += number.digits[0];
    if (number.count > 1) {
        out += locale.decimalSeparator;
        out.append(number.digits + 1, static_cast<std::size_t>(number.count - 1));
    }
    out += 'E';
    AppendExponent(out, number.exponent - 1, 1, false);
}

void AppendScientific(std::string& out, DecimalDigits number, int digitsSetting,
                      const NumberLocale& locale) {
    const int precision = digitsSetting < 2 ? 2 : digitsSetting;
    RoundTo(number, precision);
    AppendSign(out, number);
    out += DigitAt(number, 0);
    out += locale.decimalSeparator;
    for (int i = 1; i < precision; ++i) {
        out += DigitAt(number, i);
    }
    out += 'E';
    AppendExponent(out, number.count > 0 ? number.exponent - 1 : 0, 3, true);
}

void AppendFixedNotation(std::string& out, DecimalDigits number, int decimals,
                         const NumberLocale& locale, bool grouped) {
    // More than 18 integer digits cannot be shown exactly; such values take the general
    // notation with all 18 digits instead.
    if (number.count > 0 && number.exponent > kMaxDigits) {
        AppendAutomatic(out, number, kMaxDigits, locale);
        return;
    }
    RoundTo(number, number.exponent + decimals);
    if (number.count > 0 && number.exponent > kMaxDigits) {
        AppendAutomatic(out, number, kMaxDigits, locale);
        return;
    }
    AppendFixed(out, number, decimals, locale, grouped);
}

int DigitsSetting(const ResultFormat& format) {
    return format.digits >= 0 && format.digits <= 12 ? format.digits : 9;
}

bool AppendSpecial(std::string& out, long double value) {
    if (std::isnan(value)) {
        out = "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out = "INF";
        return true;
    }
    return false;
}

} // namespace

std::string FormatResult(long double value, const ResultFormat& format, bool forceAutomatic) {
    std::string out;
    if (AppendSpecial(out, value)) {
        return out;
    }
    out.reserve(48);
    const DecimalDigits number = ToDecimalDigits(value);
    const int notation = forceAutomatic ? 0 : format.notation;
    switch (notation) {
    case 1:
        AppendScientific(out, number, DigitsSetting(format), format.locale);
        break;
    case 2:
        AppendFixedNotation(out, number, DigitsSetting(format), format.locale, false);
        break;
    case 3:
        AppendFixedNotation(out, number, DigitsSetting(format), format.locale, true);
        break;
    default:
        AppendAutomatic(out, number, 10, format.locale);
        break;
    }
    return out;
}

std::string FormatFixedPlain(long double value, const ResultFormat& format) {
    std::string out;
    if (AppendSpecial(out, value)) {
        return out;
    }
    out.reserve(48);
    AppendFixedNotation(out, ToDecimalDigits(value), DigitsSetting(format), format.locale, false);
    return out;
}

} // namespace quantora
