#include "core/engine/number_syntax.h"

#include "core/engine/quantity_limits.h"
#include "core/text/ascii.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace quantora {

namespace {

// Most typed numbers have few digits and a small exponent: then the digits are an exact
// 64-bit integer and the power of ten is exact in 80 bits (up to 10^27), so one
// multiplication or division rounds exactly once and gives the correctly rounded value that
// the general conversion would give, at a fraction of its cost.
std::optional<long double> ExactSmallDecimal(const std::string& digits, long scale) {
    constexpr long kExactPowers = 27;
    if (digits.size() > 19 || scale > kExactPowers || scale < -kExactPowers) {
        return std::nullopt;
    }
    std::uint64_t integer = 0;
    for (const char c : digits) {
        integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
    }
    long double power = 1;
    for (long i = 0; i < (scale < 0 ? -scale : scale); ++i) {
        power *= 10;
    }
    const auto value = static_cast<long double>(integer);
    return scale < 0 ? value / power : value * power;
}

// Beyond this decimal exponent every 80-bit value is infinite or zero; clamping keeps the
// exponent arithmetic of absurd inputs ("1e99999999999999999999") in range.
constexpr long kExponentClamp = 100000;

// Where the parts of a decimal number stand in its text.
struct DecimalParts {
    bool negative = false;
    std::size_t mantissaStart = 0; // digits with at most one point
    std::size_t mantissaEnd = 0;
    long exponent = 0; // clamped to kExponentClamp
};

// The syntax of the whole text: leading spaces, a sign, the mantissa, an exponent, nothing
// after it. Nothing when the text is no number.
std::optional<DecimalParts> ScanDecimal(std::string_view text) {
    const std::size_t n = text.size();
    DecimalParts parts;
    std::size_t i = 0;
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    if (i == n) {
        return std::nullopt;
    }
    parts.mantissaStart = i;
    bool point = false;
    for (; i < n; ++i) {
        if (IsAsciiDigit(text[i])) {
            continue;
        }
        if (text[i] == '.' && !point) {
            point = true;
            continue;
        }
        break;
    }
    parts.mantissaEnd = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n || !IsAsciiDigit(text[i])) {
            return std::nullopt;
        }
        for (; i < n && IsAsciiDigit(text[i]); ++i) {
            if (parts.exponent < kExponentClamp) {
                parts.exponent = parts.exponent * 10 + (text[i] - '0');
            }
        }
        if (negativeExponent) {
            parts.exponent = -parts.exponent;
        }
    }
    if (i != n) {
        return std::nullopt;
    }
    return parts;
}

// The mantissa's digits without the point, leading zeros dropped, and how many followed the
// point.
std::string SignificantDigits(std::string_view mantissa, long& fractionDigits) {
    std::string digits;
    digits.reserve(mantissa.size() + 24);
    fractionDigits = 0;
    bool afterPoint = false;
    for (const char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) {
            ++fractionDigits;
        }
        if (digits.empty() && c == '0') {
            continue;
        }
        digits += c;
    }
    return digits;
}

// The value of digits times ten to the scale, correctly rounded; nothing beyond the 80-bit
// range, and zero below its subnormal values.
std::optional<long double> DecimalValue(std::string digits, long scale) {
    // The decimal exponent of the leading digit decides overflow and underflow before the
    // conversion is asked to.
    const long leading = scale + static_cast<long>(digits.size()) - 1;
    if (leading > 4933) {
        return std::nullopt;
    }
    if (leading < -4952) {
        return 0.0L;
    }
    if (const std::optional<long double> fast = ExactSmallDecimal(digits, scale)) {
        return fast;
    }
    digits += 'e';
    digits += std::to_string(scale);
    long double value = 0;
    const auto converted = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (converted.ec == std::errc::result_out_of_range) {
        if (leading > 0) {
            return std::nullopt;
        }
        // Below the smallest normal value from_chars gives up, but the number may still be a
        // subnormal one (down to about 3.6e-4951). strtold rounds it correctly; the text holds
        // only digits, "e" and the exponent, no decimal point, so the C library's locale plays
        // no part in reading it.
        value = std::strtold(digits.c_str(), nullptr);
    } else if (converted.ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<long double> NumberSyntax(std::string_view text) {
    if (text.size() > kMaxQuantityLength) {
        return std::nullopt;
    }
    const std::optional<DecimalParts> parts = ScanDecimal(text);
    if (!parts) {
        return std::nullopt;
    }
    long fractionDigits = 0;
    const std::string digits = SignificantDigits(
        text.substr(parts->mantissaStart, parts->mantissaEnd - parts->mantissaStart),
        fractionDigits);
    if (digits.empty()) {
        return parts->negative ? -0.0L : 0.0L;
    }
    const std::optional<long double> value = DecimalValue(digits, parts->exponent - fractionDigits);
    if (!value) {
        return std::nullopt;
    }
    return parts->negative ? -*value : *value;
}

bool IsNumberChar(char c) {
    return IsAsciiDigit(c) || c == '.' || c == ',';
}

std::size_t NumberEnd(std::string_view text, std::size_t i) {
    std::size_t end = i;
    while (end < text.size() && IsNumberChar(text[end])) {
        ++end;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t digits = end + 1;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
            ++digits;
        }
        if (digits < text.size() && IsAsciiDigit(text[digits])) {
            end = digits;
            while (end < text.size() && IsAsciiDigit(text[end])) {
                ++end;
            }
        }
    }
    return end;
}

} // namespace quantora
