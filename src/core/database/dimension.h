#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quantora {

// The base quantities a physical quantity is measured in. Information and angle count as
// quantities of their own, so that bit and byte, and radian/second and hertz, stay apart.
enum class BaseQuantity : std::uint8_t {
    Length,
    Mass,
    Time,
    Current,
    Temperature,
    Amount,
    Luminosity,
    Information,
    Angle
};
inline constexpr std::size_t kBaseQuantityCount = 9;

// What a quantity is, as a product of powers of the base quantities: a speed is length time^-1,
// an energy and a torque are both length^2 mass time^-2. Two units convert into each other only
// where their dimensions are equal.
class Dimension {
public:
    Dimension() = default; // dimensionless (all exponents 0)
    static Dimension Of(BaseQuantity quantity, int exponent = 1);

    int Exponent(BaseQuantity quantity) const;
    bool IsDimensionless() const;

    Dimension operator*(const Dimension& other) const;
    Dimension operator/(const Dimension& other) const;
    Dimension Power(int exponent) const; // exponents multiplied
    Dimension Inverse() const;
    bool operator==(const Dimension& other) const = default;

    // The notation of the data: base quantities by their names, each with an optional integer
    // exponent, separated by spaces: "length", "length^2 mass time^-2", "information time^-1",
    // "1" for dimensionless. Nothing for anything else (unknown word, bad or out-of-range
    // exponent). ToText gives the same notation back, in the enum's order.
    static std::optional<Dimension> Parse(std::string_view text);
    std::string ToText() const;

    // Exponents are kept in [-99, 99]; any operation whose result leaves that range gives an
    // invalid dimension, which stays invalid through every further operation and equals no
    // valid one (so `m^1000` typed by a user is refused, never wrapped around).
    bool IsValid() const;

    static constexpr int kMaxExponent = 99;

    // The name of a base quantity in the notation ("length", "information").
    static std::string_view NameOf(BaseQuantity quantity);

private:
    // Builds from wide exponents; out of range gives the invalid dimension.
    static Dimension FromWide(const std::array<long long, kBaseQuantityCount>& exponents);
    static Dimension Invalid();

    std::array<std::int8_t, kBaseQuantityCount> exponents_{};
    bool valid_ = true;
};

} // namespace quantora
