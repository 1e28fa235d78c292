#pragma once

#include <array>
#include <cstdint>

namespace quantora {

// The 10-byte 80-bit extended float of the database files: the 64-bit mantissa with its
// explicit integer bit (little-endian), then 16 bits of sign and exponent (bias 16383).
// Encoded and decoded arithmetically, so the layout does not depend on how this machine keeps
// long double in memory.
using ExtendedBytes = std::array<std::uint8_t, 10>;

ExtendedBytes EncodeExtended(long double value);
long double DecodeExtended(const ExtendedBytes& bytes);

} // namespace quantora
