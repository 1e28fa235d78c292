#include "core/engine/result_formatter.h"

#include <charconv>
#include <cmath>
#include <cstdint>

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

// The exact decimal digits of a binary value that lies between about 2^-60 and 2^127: the
// value is m / 2^shift with a 64-bit m, so 128-bit integers hold the integer part and every
// step of the fraction exactly. Fills 18 digits rounded to nearest (ties to even, as printf
// rounds), or returns false outside that range. This is the formatter's hot spot: it saves
// the general printf conversion on nearly every number the window shows.
bool ExactDecimalDigits(long double magnitude, DecimalDigits& result) {
    __extension__ typedef unsigned __int128 Wide; // GCC and Clang on 64-bit targets
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int shift = 64 - binaryExponent; // magnitude = mantissa / 2^shift
    if (shift < 0 || shift > 124 ||
        std::ldexp(static_cast<long double>(mantissa), -shift) != magnitude) {
        return false;
    }
    const Wide mask = (Wide{1} << shift) - 1;
    Wide integer = Wide{mantissa} >> shift;
    Wide rest = Wide{mantissa} & mask;

    char digits[48];
    int count = 0;
    int exponent = 0;
    if (integer != 0) {
        char reversed[40];
        int n = 0;
        while (integer != 0) {
            reversed[n++] = static_cast<char>('0' + static_cast<int>(integer % 10));
            integer /= 10;
        }
        exponent = n;
        while (n > 0) {
            digits[count++] = reversed[--n];
        }
    }
    // One digit more than kept, for the rounding; the rest only counts as zero or not.
    while (count < kMaxDigits + 1 && (rest != 0 || count == 0)) {
        rest *= 10;
        const int digit = static_cast<int>(rest >> shift);
        rest &= mask;
        if (count == 0 && digit == 0) {
            --exponent;
            continue;
        }
        digits[count++] = static_cast<char>('0' + digit);
    }
    bool sticky = rest != 0;
    for (int i = kMaxDigits + 1; i < count; ++i) {
        sticky = sticky || digits[i] != '0';
    }
    while (count < kMaxDigits + 1) {
        digits[count++] = '0';
    }
    const char next = digits[kMaxDigits];
    const bool roundUp =
        next > '5' || (next == '5' && (sticky || (digits[kMaxDigits - 1] - '0') % 2 == 1));
    if (roundUp) {
        int i = kMaxDigits - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i--] = '0';
        }
        if (i < 0) {
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    for (int i = 0; i < kMaxDigits; ++i) {
        result.digits[i] = digits[i];
    }
    result.count = kMaxDigits;
    result.exponent = exponent;
    return true;
}

// The same 18 digits from to_chars, which never looks at the C library's locale: for the
// values outside the exact range above.
void PrintedDecimalDigits(long double magnitude, DecimalDigits& result) {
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
}

// Cuts the value to 18 significant digits, correctly rounded.
DecimalDigits ToDecimalDigits(long double value, bool viaPrintf = false) {
    DecimalDigits result;
    result.negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return result;
    }
    if (viaPrintf || !ExactDecimalDigits(magnitude, result)) {
        PrintedDecimalDigits(magnitude, result);
    }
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

long double ShownValue(long double value, const ResultFormat& format) {
    if (!std::isfinite(value)) {
        return value;
    }
    // The same digits without thousands separators and with a point, read back.
    ResultFormat plain = format;
    plain.locale.decimalSeparator = '.';
    plain.locale.thousandsSeparator = '\0';
    const std::string text = FormatResult(value, plain);
    long double shown = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
    return error == std::errc() && end == text.data() + text.size() ? shown : value;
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

namespace detail {

std::string SignificantDigits(long double value, bool viaPrintf) {
    const DecimalDigits number = ToDecimalDigits(value, viaPrintf);
    return std::string(number.digits, static_cast<std::size_t>(number.count)) + "e" +
           std::to_string(number.exponent);
}

} // namespace detail

} // namespace quantora
