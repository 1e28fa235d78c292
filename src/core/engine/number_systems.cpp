/*
 * Converts whole numbers between positional systems of base 2 to 36 and Roman numerals.
 * ConvertNumber checks the quantity first (ValidRadixDigits for a positional base, ParseRomanInput
 * for base 0), then reads its value with ParseRadixNumber or with RomanValue on the overlined and
 * plain parts, and formats it through NumberInBase, which picks FormatRadixNumber or FormatRoman.
 * UnitBase turns a unit's factor into the base these functions take, and ReadBasePrefix splits a
 * "0x", "0b" or "0o" prefix off a quantity and returns its base.
 */
#include "core/engine/number_systems.h"

#include "core/engine/roman_numerals.h"
#include "core/text/base36_digits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quantora {
namespace {

constexpr int kMaxBase = 36;
// The limit is held as a long double so that a sum can be compared against it before it is
// converted back to int64_t.
constexpr long double kLargestValue =
    static_cast<long double>(std::numeric_limits<std::int64_t>::max());

} // namespace

int UnitBase(long double factor) {
    // The negated test also catches a NaN, which fails every comparison; 36.4 gives 36 here, while
    // 35.6 falls through and rounds to 36.
    if (!(factor < kMaxBase)) {
        return kMaxBase; // also a NaN factor
    }
    // nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives
    // 4.
    const long double rounded = std::nearbyint(factor); // the default mode rounds halves to even
    // Factors from -0.5 to 0.5 round to zero (or negative zero, which compares equal) and select
    // Roman numerals.
    if (rounded == 0) {
        return 0;
    }
    // For example, factor 1 or -7 becomes base 2, so no base of 1 or below ever reaches the digit
    // arithmetic.
    if (rounded < 2) {
        return 2;
    }
    return static_cast<int>(rounded);
}

int DigitValue(char c) {
    return Base36DigitValue(c, DigitCase::Either);
}

bool ValidRadixDigits(std::string_view text, int base) {
    return std::all_of(text.begin(), text.end(), [base](char c) {
        const int digit = DigitValue(c);
        return digit >= 0 && digit < base;
    });
}

std::string InvalidNumberMessage(std::string_view unitName) {
    return "Invalid " + std::string(unitName) + " number";
}

RadixValue ParseRadixNumber(std::string_view digits, int base) {
    RadixValue result;
    long double weight = 1;
    // Walks from the last digit to the first; the post-decrement test also handles an empty
    // string, which returns 0.
    for (std::size_t i = digits.size(); i-- > 0;) {
        const int digit = DigitValue(digits[i]);
        // A zero adds nothing whatever its weight, so zeros in front never overflow.
        if (digit > 0) {
            // Characters that are not digits have DigitValue -1 and are skipped by the test above.
            const long double total = static_cast<long double>(result.Value) + digit * weight;
            if (weight > kLargestValue || total > kLargestValue) {
                result.Overflow = true;
            } else {
                result.Value = static_cast<std::int64_t>(total);
            }
        }
        // Once past the largest value every further weight is too; stop growing it so that
        // long inputs never reach an infinite weight.
        if (weight <= kLargestValue) {
            // For "FF" in base 16: digit 15 at weight 1 gives 15, the weight becomes 16, and 15 *
            // 16 brings the total to 255.
            weight *= base;
        }
    }
    return result;
}

std::string FormatRadixNumber(std::int64_t value, int base) {
    // Clamping keeps the modulo and the table index defined; base 0 or 1 would divide by zero or
    // never end.
    const int safeBase = std::clamp(base, 2, kMaxBase);
    // Work on the magnitude as unsigned so that even the most negative value has one.
    std::uint64_t rest =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text;
    do {
        // Digits come out least significant first, and the sign is appended last so that the
        // reversal puts it in front: -10 in base 2 builds "0101-", which becomes "-1010".
        text += kBase36Digits[rest % static_cast<std::uint64_t>(safeBase)];
        rest /= static_cast<std::uint64_t>(safeBase);
    } while (rest != 0);
    if (value < 0) {
        text += '-';
    }
    std::reverse(text.begin(), text.end());
    return text;
}

std::string NumberInBase(std::int64_t value, int base) {
    return base == 0 ? FormatRoman(value) : FormatRadixNumber(value, base);
}

NumberConversion ConvertNumber(std::string_view quantity, int inputBase,
                               std::string_view inputUnitName, int outputBase) {
    NumberConversion conversion;
    RomanInput roman;
    if (inputBase != 0) {
        if (!ValidRadixDigits(quantity, inputBase)) {
            conversion.InputRejected = true;
            conversion.Text = InvalidNumberMessage(inputUnitName);
            return conversion;
        }
    } else {
        roman = ParseRomanInput(quantity);
        if (roman.Invalid) {
            conversion.InputRejected = true;
            conversion.Text = "invalid Roman numeral";
            return conversion;
        }
    }

    bool overflow = false;
    bool empty = false;
    std::int64_t value = 0;
    if (inputBase != 0) {
        // Only "" and exactly "0" count as empty; "00" is parsed and shows "0".
        if (quantity.empty() || quantity == "0") {
            empty = true;
        } else {
            const RadixValue parsed = ParseRadixNumber(quantity, inputBase);
            value = parsed.Value;
            overflow = parsed.Overflow;
        }
    } else if (roman.Overlined.empty() && roman.Plain.empty()) {
        empty = true;
    } else {
        // The overlined part is read only when the plain part is valid, and an invalid part is
        // reported as an invalid numeral below rather than as a value that is too large.
        const RomanNumber plain = RomanValue(roman.Plain);
        RomanNumber overlined;
        if (plain.Invalid) {
            overflow = true;
        } else {
            overlined = RomanValue(roman.Overlined);
            overflow = overlined.Invalid;
        }
        // An overlined part is worth a thousand times its value: overlined 5 and plain 3 give
        // 5003.
        value = overlined.Value * 1000 + plain.Value;
        // A total below 1 (both parts reading 0) is rejected like an invalid numeral.
        if (value < 1) {
            overflow = true;
        }
    }

    if (overflow) {
        // Only positional input can overflow; a Roman failure is reported as an invalid numeral,
        // with TooLarge false.
        conversion.TooLarge = inputBase != 0;
        conversion.Text = inputBase != 0 ? "result too large" : "invalid Roman numeral";
        return conversion;
    }
    conversion.Valid = true;
    if (!empty) {
        conversion.Text = NumberInBase(value, outputBase);
        // The value is still formatted and Valid stays true; TooLarge only marks a value past
        // kLargestRoman.
        conversion.TooLarge = outputBase == 0 && value > kLargestRoman;
        // Roman input with empty parts never reaches here, and "0" or "" of a positional
        // system are empty, so every value that was read fills the list.
        conversion.HasValue = true;
        conversion.Value = value;
    }
    return conversion;
}

std::optional<BasePrefixed> ReadBasePrefix(std::string_view quantity) {
    // The prefix must be followed by at least one character, so "0x" alone is not taken as
    // prefixed.
    if (quantity.size() < 3 || quantity[0] != '0') {
        return std::nullopt;
    }
    int base = 0;
    switch (quantity[1]) {
    case 'x':
    case 'X':
        base = 16;
        break;
    // Only lower-case "b" and "o" are recognised, while "x" is accepted in either case.
    case 'b':
        base = 2;
        break;
    case 'o':
        base = 8;
        break;
    default:
        return std::nullopt;
    }
    // Digits is a view into `quantity`, so the caller's text must outlive the result.
    return BasePrefixed{base, quantity.substr(2)};
}

} // namespace quantora
