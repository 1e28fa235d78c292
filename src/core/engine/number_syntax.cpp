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

} // namespace

std::optional<long double> NumberSyntax(std::string_view text) {
    const std::size_t n = text.size();
    if (n > kMaxQuantityLength) {
        return std::nullopt;
    }
    std::size_t i = 0;
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n) {
        return std::nullopt;
    }

    // Mantissa: remember where the significant digits are and how many follow the point.
    const std::size_t mantissaStart = i;
    std::size_t pointAt = std::string_view::npos;
    for (; i < n; ++i) {
        if (IsAsciiDigit(text[i])) {
            continue;
        }
        if (text[i] == '.' && pointAt == std::string_view::npos) {
            pointAt = i;
            continue;
        }
        break;
    }
    const std::size_t mantissaEnd = i;

    long exponent = 0;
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
            if (exponent < kExponentClamp) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != n) {
        return std::nullopt;
    }

    // Digits without the point, leading zeros dropped; the exponent absorbs the point.
    std::string digits;
    digits.reserve(mantissaEnd - mantissaStart + 24);
    long fractionDigits = 0;
    bool afterPoint = false;
    for (std::size_t k = mantissaStart; k < mantissaEnd; ++k) {
        const char c = text[k];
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
    if (digits.empty()) {
        return negative ? -0.0L : 0.0L;
    }
    const long scale = exponent - fractionDigits;
    // The decimal exponent of the leading digit decides overflow and underflow before the
    // conversion is asked to.
    const long leading = scale + static_cast<long>(digits.size()) - 1;
    if (leading > 4933) {
        return std::nullopt;
    }
    if (leading < -4952) {
        return negative ? -0.0L : 0.0L;
    }
    if (const std::optional<long double> fast = ExactSmallDecimal(digits, scale)) {
        return negative ? -*fast : *fast;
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
    return negative ? -value : value;
}

} // namespace quantora
