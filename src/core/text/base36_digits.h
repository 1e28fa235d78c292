#pragma once

#include "core/text/ascii.h"

#include <string_view>

namespace quantora {

// The digits of the number systems up to base 36, and of the position codes of the settings
// file: 0 to 9, then A to Z.
inline constexpr std::string_view kBase36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

enum class DigitCase { UpperOnly, Either };

// The value 0..35 of a digit, or -1. Lower-case letters count only with DigitCase::Either.
constexpr int Base36DigitValue(char c, DigitCase letters) {
    if (IsAsciiDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    if (letters == DigitCase::Either && c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace quantora
