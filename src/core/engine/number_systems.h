#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quantora {

// Whole numbers of the Numbers category: positional systems of base 2 to 36 and Roman
// numerals. A unit's base is its database factor rounded; base 0 stands for Roman numerals.
// Values are signed 64-bit integers up to 2^63 - 1.

// The base of a unit of the given factor: rounded to the nearest integer, halves to even.
// Bases above 36 are taken as 36 (there are no digits beyond "Z"), and other positive or
// negative bases below 2 as 2, so that every digit lookup and every division by the base is
// defined. 0 is Roman.
int UnitBase(long double factor);

// The value of a digit character ("0"-"9", "A"-"Z" in either case), -1 for anything else.
int DigitValue(char c);

// Whether every character of the text is a digit below the base.
bool ValidRadixDigits(std::string_view text, int base);

// The message for a quantity that is not a number of the named unit.
std::string InvalidNumberMessage(std::string_view unitName);

struct RadixValue {
    std::int64_t Value = 0;
    bool Overflow = false;
};

// The value of a digit string. Weights grow by repeated multiplication from the last digit; a
// non-zero digit whose weight, or whose contribution to the total, exceeds 2^63 - 1 sets
// Overflow and adds nothing. Zeros add nothing at any weight, so leading zeros never count.
// Characters that are not digits add nothing.
RadixValue ParseRadixNumber(std::string_view digits, int base);

// The digits of a value in a base ("0" for 0); a negative value gets a leading "-".
std::string FormatRadixNumber(std::int64_t value, int base);

// A value as the unit of the given base shows it: FormatRadixNumber, or FormatRoman for 0.
std::string NumberInBase(std::int64_t value, int base);

// The outcome of one conversion between two units of the Numbers category.
struct NumberConversion {
    // The quantity is not a number of the input unit (Text holds the message); nothing else
    // is computed.
    bool InputRejected = false;
    // A result (possibly empty) stands in Text; otherwise Text holds the error message.
    bool Valid = false;
    std::string Text;
    // Text is "result too large": the quantity overflowed, or its value is past the largest
    // Roman numeral (a valid result all the same).
    bool TooLarge = false;
    // Value holds a number to show in every unit of the all-results list.
    bool HasValue = false;
    std::int64_t Value = 0;
};

// Converts the quantity text from the input base to the output base. An empty quantity or
// exactly "0" in a positional system gives an empty result (while "00" gives "0"); so do empty
// Roman parts.
NumberConversion ConvertNumber(std::string_view quantity, int inputBase,
                               std::string_view inputUnitName, int outputBase);

// A whole number written with the prefix of its base: "0x" or "0X" (hexadecimal), "0b"
// (binary), "0o" (octal) before at least one more character, which are its digits.
struct BasePrefixed {
    int Base = 10;
    std::string_view Digits;
};
std::optional<BasePrefixed> ReadBasePrefix(std::string_view quantity);

} // namespace quantora
