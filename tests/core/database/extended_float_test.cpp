/*
 * Checks that EncodeExtended turns a long double into the ten-byte layouts listed and that
 * DecodeExtended reads them back. NaN is tested on its own because it never compares equal. Values
 * that need every mantissa bit must come back exactly.
 */
#include "core/database/extended_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quantora {
namespace {

// Pairs a value with the bytes EncodeExtended must produce for it and DecodeExtended must turn
// back into it.
struct Pinned {
    long double value;
    ExtendedBytes bytes;
};

TEST(ExtendedFloatTest, PinnedLayouts) {
    const std::vector<Pinned> cases = {
        {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xBF}},
        {100000.0L, {0, 0, 0, 0, 0, 0, 0x50, 0xC3, 0x0F, 0x40}},
        {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
        {-std::numeric_limits<long double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
        // The smallest denormal: mantissa 1, exponent field 0.
        {std::numeric_limits<long double>::denorm_min(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The smallest normal number: integer bit set, exponent field 1.
        {std::numeric_limits<long double>::min(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}},
        {std::numeric_limits<long double>::max(),
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
    };
    for (const Pinned& c : cases) {
        // The value is printed as a double only so that a failure message shows which case failed.
        EXPECT_EQ(EncodeExtended(c.value), c.bytes) << static_cast<double>(c.value);
        const long double back = DecodeExtended(c.bytes);
        EXPECT_EQ(back, c.value);
        // EXPECT_EQ counts 0.0 and -0.0 as equal, so only this sign check tells the two zero cases
        // apart.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    }
}

TEST(ExtendedFloatTest, NanSurvives) {
    const ExtendedBytes bytes = EncodeExtended(std::numeric_limits<long double>::quiet_NaN());
    // Only the low seven bits of the last byte must be set; the other bits may differ with the NaN
    // the library gives.
    EXPECT_EQ(bytes[9] & 0x7F, 0x7F);
    EXPECT_TRUE(std::isnan(DecodeExtended(bytes)));
}

TEST(ExtendedFloatTest, RoundTripKeepsEveryBit) {
    // Values that need all 64 mantissa bits, and denormals of several sizes.
    const std::vector<long double> values = {
        0.3048L,
        1.0L / 3.0L,
        -2.718281828459045235360287471352662497757L,
        6.02214076e23L,
        1.602176634e-19L,
        std::numeric_limits<long double>::denorm_min() * 12345,
        -std::numeric_limits<long double>::min() / 3,
        std::nextafter(1.0L, 2.0L),
    };
    for (long double value : values) {
        // The comparison is exact, so losing even the lowest mantissa bit fails the case, as it
        // would for the value just above 1.0.
        EXPECT_EQ(DecodeExtended(EncodeExtended(value)), value) << static_cast<double>(value);
    }
}

} // namespace
} // namespace quantora
