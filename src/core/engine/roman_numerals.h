#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quantora {

// Roman numerals of the Numbers category. A numeral has two parts: the overlined part, worth
// a thousand times its value and typed as "(...)", "ol(...)" or "overline(...)" in front, and
// the plain part.

struct RomanInput {
    std::string Overlined; // letters inside the parentheses, upper case
    std::string Plain;     // letters after them (or the whole text), upper case
    bool Invalid = false;
};

// Splits a typed numeral into its two parts. Invalid: unpaired or reversed parentheses, a
// prefix other than "", "OL" or "OVERLINE" (any case), or a part with anything but the seven
// Roman letters (spaces included).
RomanInput ParseRomanInput(std::string_view text);

struct RomanNumber {
    std::int64_t Value = 0;
    bool Invalid = false;
};

// The value of a run of Roman letters (I V X L C D M; anything else is skipped), read
// leniently: a letter larger than the one before it subtracts the group before it ("IIV" is 5).
// A running total above 100000 makes the numeral invalid.
RomanNumber RomanValue(std::string_view letters);

// The letters of n (n >= 0) with as many "M" as there are thousands.
std::string RomanBelow4000(std::int64_t n);

// The largest value a Roman numeral shows.
inline constexpr std::int64_t kLargestRoman = 3999999;

// The numeral shown for a value: empty for v <= 0, plain letters up to 3999,
// "overline(...) ..." up to kLargestRoman (a trailing space stays when the last three digits
// are 0), and "result too large" above that.
std::string FormatRoman(std::int64_t value);

} // namespace quantora
