/*
 * Stores a dimension as nine small signed exponents, one per base quantity, plus a validity flag.
 * Every operation widens the exponents to long long, combines them there, and narrows them again
 * through FromWide, which checks the range. Once a dimension is invalid, each later operation
 * passes the invalid value on. Parse and ToText convert between a dimension and the
 * space-separated words of the data, using the name table as the only link between words and
 * indexes.
 */
#include "core/database/dimension.h"

#include <algorithm>
#include <charconv>

namespace quantora {

namespace {

// Indexed by the enum's value, so this order must match BaseQuantity's. Parse looks words up here,
// and ToText writes them in this order.
constexpr std::array<std::string_view, kBaseQuantityCount> kNames = {
    "length", "mass",       "time",        "current", "temperature",
    "amount", "luminosity", "information", "angle"};

std::size_t IndexOf(BaseQuantity quantity) {
    return static_cast<std::size_t>(quantity);
}

} // namespace

std::string_view Dimension::NameOf(BaseQuantity quantity) {
    return kNames[IndexOf(quantity)];
}

Dimension Dimension::Invalid() {
    Dimension dimension;
    dimension.valid_ = false;
    return dimension;
}

// Every arithmetic path narrows only here. A sum such as 99 + 1 = 100 is therefore refused instead
// of wrapping in the int8 storage.
Dimension Dimension::FromWide(const std::array<long long, kBaseQuantityCount>& exponents) {
    Dimension dimension;
    for (std::size_t i = 0; i < kBaseQuantityCount; ++i) {
        if (exponents[i] < -kMaxExponent || exponents[i] > kMaxExponent) {
            return Invalid();
        }
        dimension.exponents_[i] = static_cast<std::int8_t>(exponents[i]);
    }
    return dimension;
}

Dimension Dimension::Of(BaseQuantity quantity, int exponent) {
    std::array<long long, kBaseQuantityCount> exponents{};
    // An enum value outside the nine, possible only through a cast, gives the invalid dimension.
    // So does an exponent past 99, as in Of(Length, 100).
    if (IndexOf(quantity) >= kBaseQuantityCount) {
        return Invalid();
    }
    exponents[IndexOf(quantity)] = exponent;
    return FromWide(exponents);
}

int Dimension::Exponent(BaseQuantity quantity) const {
    // Enum values out of range read as 0 instead of indexing past the array.
    return IndexOf(quantity) < kBaseQuantityCount ? exponents_[IndexOf(quantity)] : 0;
}

bool Dimension::IsDimensionless() const {
    // An invalid dimension is never dimensionless, even when its stored exponents are all zero.
    return valid_ && std::all_of(exponents_.begin(), exponents_.end(),
                                 [](std::int8_t exponent) { return exponent == 0; });
}

bool Dimension::IsValid() const {
    return valid_;
}

// Exponents add. For example, length^2 mass time^-2 times time^2 gives length^2 mass.
Dimension Dimension::operator*(const Dimension& other) const {
    if (!valid_ || !other.valid_) {
        return Invalid();
    }
    std::array<long long, kBaseQuantityCount> exponents{};
    for (std::size_t i = 0; i < kBaseQuantityCount; ++i) {
        exponents[i] = static_cast<long long>(exponents_[i]) + other.exponents_[i];
    }
    return FromWide(exponents);
}

Dimension Dimension::operator/(const Dimension& other) const {
    // The range is symmetric, so Inverse of a valid dimension is always valid. Any overflow here
    // comes from the sum in operator*.
    return *this * other.Inverse();
}

// Power(0) of a valid dimension is dimensionless. Power(2) of length^50 gives 100 and so the
// invalid dimension.
Dimension Dimension::Power(int exponent) const {
    if (!valid_) {
        return Invalid();
    }
    std::array<long long, kBaseQuantityCount> exponents{};
    for (std::size_t i = 0; i < kBaseQuantityCount; ++i) {
        // Both factors are far inside the range of long long, so the product cannot overflow.
        exponents[i] = static_cast<long long>(exponents_[i]) * exponent;
    }
    return FromWide(exponents);
}

Dimension Dimension::Inverse() const {
    return Power(-1);
}

// Each name is accepted once with at most two digits, so every exponent stays within ±99. The
// final FromWide therefore never refuses a parsed text.
std::optional<Dimension> Dimension::Parse(std::string_view text) {
    if (text == "1") {
        return Dimension{};
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::array<long long, kBaseQuantityCount> exponents{};
    std::array<bool, kBaseQuantityCount> seen{};
    // Words separated by single spaces, none at either end: the notation is written by the
    // generator and by hand in the data, and one spelling keeps both simple to compare.
    for (;;) {
        // The last word has no space after it: find gives npos and substr takes the rest of the
        // text.
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        const std::size_t caret = word.find('^');
        const std::string_view name = word.substr(0, caret);
        const auto at = std::find(kNames.begin(), kNames.end(), name);
        // An empty word, from a leading or doubled space, matches no name and is refused here.
        if (at == kNames.end()) {
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(at - kNames.begin());
        // Each base quantity once: "length length" is more likely a slip than length^2.
        if (seen[index]) {
            return std::nullopt;
        }
        seen[index] = true;
        long long exponent = 1;
        if (caret != std::string_view::npos) {
            std::string_view digits = word.substr(caret + 1);
            // An explicit sign only for negative exponents; "+2" and "^" alone are refused.
            const bool negative = !digits.empty() && digits.front() == '-';
            if (negative) {
                digits.remove_prefix(1);
            }
            if (digits.empty() || digits.size() > 2 ||
                !std::all_of(digits.begin(), digits.end(),
                             [](char c) { return c >= '0' && c <= '9'; })) {
                return std::nullopt;
            }
            int magnitude = 0;
            // The digits were checked just above, so the result of from_chars is not examined.
            std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
            // Power zero is written by leaving the word out; no leading zeros.
            if (magnitude == 0 || digits.front() == '0') {
                return std::nullopt;
            }
            exponent = negative ? -magnitude : magnitude;
        }
        exponents[index] = exponent;
        if (space == std::string_view::npos) {
            break;
        }
        text.remove_prefix(space + 1);
        // A trailing space leaves the text empty here and is refused, instead of being read as an
        // empty word.
        if (text.empty()) {
            return std::nullopt;
        }
    }
    return FromWide(exponents);
}

// Words come out in enum order whatever order they were parsed in: "mass length" is written back
// as "length mass". An exponent of 1 is left bare.
std::string Dimension::ToText() const {
    if (!valid_) {
        // Parse refuses this word, so an invalid dimension cannot be turned back into a valid one
        // through text.
        return "invalid";
    }
    std::string text;
    for (std::size_t i = 0; i < kBaseQuantityCount; ++i) {
        if (exponents_[i] == 0) {
            continue;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += kNames[i];
        if (exponents_[i] != 1) {
            text += '^';
            text += std::to_string(exponents_[i]);
        }
    }
    // With no nonzero exponent, as for the default Dimension, the result is "1", which Parse maps
    // back to dimensionless.
    return text.empty() ? "1" : text;
}

} // namespace quantora
