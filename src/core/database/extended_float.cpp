/*
 * Converts long double values to and from the 10-byte extended layout using only frexp, ldexp and
 * integer shifts. Special values (NaN, infinity, zero and denormals) each take their own path in
 * both directions. The decoder is the arithmetic inverse of the encoder's normal case.
 */
#include "core/database/extended_float.h"

#include <cmath>

namespace quantora {
namespace {

constexpr int kBias = 16383;
constexpr int kMantissaBits = 63; // bits after the explicit integer bit
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;

// Bytes 0 to 7 hold the mantissa low byte first; bytes 8 and 9 hold the sign-and-exponent field,
// also low byte first.
void Store(ExtendedBytes& bytes, std::uint64_t mantissa, std::uint16_t signAndExponent) {
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    }
    bytes[8] = static_cast<std::uint8_t>(signAndExponent & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
}

} // namespace

ExtendedBytes EncodeExtended(long double value) {
    ExtendedBytes bytes{};
    const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
    if (std::isnan(value)) {
        // The integer bit plus the top fraction bit give a quiet NaN; any payload of the value is
        // not kept.
        Store(bytes, kIntegerBit | (kIntegerBit >> 1), sign | kMaxExponent);
        return bytes;
    }
    if (std::isinf(value)) {
        Store(bytes, kIntegerBit, sign | kMaxExponent);
        return bytes;
    }
    const long double magnitude = std::fabs(value);
    // Zero keeps its sign through the sign field, so -0.0 is written with 0x8000 there.
    if (magnitude == 0) {
        Store(bytes, 0, sign);
        return bytes;
    }
    int exponent = 0;
    const long double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exp
    // For example, 1.0 gives fraction 0.5 and exponent 1, so biased is 16383 and the mantissa is
    // 0.5 × 2^64 = 2^63, just the integer bit.
    int biased = exponent - 1 + kBias;
    std::uint64_t mantissa = 0;
    if (biased >= 1) {
        // fraction in [0.5, 1): its 64 significant bits are the mantissa with the integer bit.
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    } else {
        // Denormal: the value is mantissa * 2^(1 - bias - 63) with exponent field 0.
        mantissa = static_cast<std::uint64_t>(std::ldexp(magnitude, kBias - 1 + kMantissaBits));
        biased = 0;
    }
    // A magnitude beyond the format's range saturates to infinity with the sign kept.
    if (biased >= kMaxExponent) {
        Store(bytes, kIntegerBit, sign | kMaxExponent);
        return bytes;
    }
    Store(bytes, mantissa, static_cast<std::uint16_t>(sign | biased));
    return bytes;
}

long double DecodeExtended(const ExtendedBytes& bytes) {
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) {
        mantissa = (mantissa << 8) | bytes[static_cast<std::size_t>(i)];
    }
    const auto signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int exponent = signAndExponent & kMaxExponent;
    long double value = 0;
    if (exponent == kMaxExponent) {
        // The integer bit is shifted out, so only a zero fraction means infinity; anything else is
        // NaN.
        value = (mantissa << 1) == 0 ? HUGE_VALL : std::nanl("");
    } else if (exponent == 0) {
        value = std::ldexp(static_cast<long double>(mantissa), 1 - kBias - kMantissaBits);
    } else {
        // The inverse of the encoder: mantissa 2^63 with field 16383 gives 2^63 × 2^-63 = 1.0.
        value = std::ldexp(static_cast<long double>(mantissa), exponent - kBias - kMantissaBits);
    }
    // The sign is applied last, so a zero with the sign bit set decodes as -0.0.
    return negative ? -value : value;
}

} // namespace quantora
