/*
 * Reads and writes Roman numerals. ParseRomanInput upper-cases typed text and splits it at the
 * first parenthesis pair into overlined and plain letters. RomanValue turns a run of letters into
 * a number. FormatRoman writes a value back, putting the thousands of values above 3999 into an
 * overlined part built by RomanBelow4000. LetterValue is the shared letter table: its 0 marks any
 * other character, which makes parsing reject it and valuing skip it.
 */
#include "core/engine/roman_numerals.h"

#include "core/text/ascii.h"

#include <algorithm>

namespace quantora {
namespace {

// Compared with the running total each time RomanValue closes a group.
constexpr std::int64_t kTotalLimit = 100000;

std::int64_t LetterValue(char c) {
    switch (c) {
    case 'I':
        return 1;
    case 'V':
        return 5;
    case 'X':
        return 10;
    case 'L':
        return 50;
    case 'C':
        return 100;
    case 'D':
        return 500;
    case 'M':
        return 1000;
    default:
        return 0;
    }
}

bool OnlyRomanLetters(std::string_view text) {
    // An empty text passes, since std::all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), [](char c) { return LetterValue(c) != 0; });
}

// One decimal digit written with the letters for one, five and ten of its place.
void AppendRomanDigit(std::string& out, std::int64_t digit, char one, char five, char ten) {
    // Each pattern spells a digit with '1' for one, '5' for five and 'T' for ten: digit 4 gives
    // "15", so IV in the units place and CD in the hundreds.
    static constexpr const char* kPatterns[10] = {"",  "1",  "11",  "111",  "15",
                                                  "5", "51", "511", "5111", "1T"};
    // The digit must lie in 0 to 9; every caller passes a value modulo 10.
    for (const char* p = kPatterns[digit]; *p != '\0'; ++p) {
        out += *p == '1' ? one : (*p == '5' ? five : ten);
    }
}

} // namespace

RomanInput ParseRomanInput(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);

    RomanInput input;
    const std::size_t open = upper.find('(');
    const std::size_t close = upper.find(')');
    const bool hasOpen = open != std::string::npos;
    const bool hasClose = close != std::string::npos;
    // A lone parenthesis, or ')' before '(' as in ")X(", makes the input invalid.
    if (hasOpen != hasClose || (hasOpen && close < open)) {
        input.Invalid = true;
        return input;
    }
    if (!hasOpen) {
        input.Plain = upper;
        input.Invalid = !OnlyRomanLetters(input.Plain);
        return input;
    }
    // For "ol(iv)x" the prefix is "OL", Overlined is "IV" and Plain is "X".
    const std::string_view prefix = std::string_view(upper).substr(0, open);
    input.Overlined = upper.substr(open + 1, close - open - 1);
    input.Plain = upper.substr(close + 1);
    input.Invalid = !(prefix.empty() || prefix == "OL" || prefix == "OVERLINE") ||
                    !OnlyRomanLetters(input.Overlined) || !OnlyRomanLetters(input.Plain);
    return input;
}

RomanNumber RomanValue(std::string_view letters) {
    RomanNumber number;
    std::int64_t total = 0;
    std::int64_t group = 0;
    std::int64_t previous = -1;
    for (const char c : letters) {
        const std::int64_t v = LetterValue(c);
        if (v == 0) {
            continue;
        }
        if (previous < 0) {
            previous = v; // the first letter compares with itself
        }
        if (v > previous) {
            group = v - group;
        } else {
            total += group;
            if (total > kTotalLimit) {
                number.Invalid = true;
                return number;
            }
            group = v;
        }
        previous = v;
    }
    number.Value = total + group;
    return number;
}

std::string RomanBelow4000(std::int64_t n) {
    if (n < 0) {
        return "";
    }
    // For 3999 this gives MMM, then CM, XC and IX from the three lower digits.
    std::string letters(static_cast<std::size_t>(n / 1000), 'M');
    AppendRomanDigit(letters, n / 100 % 10, 'C', 'D', 'M');
    AppendRomanDigit(letters, n / 10 % 10, 'X', 'L', 'C');
    AppendRomanDigit(letters, n % 10, 'I', 'V', 'X');
    return letters;
}

std::string FormatRoman(std::int64_t value) {
    if (value > kLargestRoman) {
        return "result too large";
    }
    if (value > 3999) {
        // 4005 becomes "overline(IV) V". At most kLargestRoman, value / 1000 is at most 3999.
        return "overline(" + RomanBelow4000(value / 1000) + ") " + RomanBelow4000(value % 1000);
    }
    if (value > 0) {
        return RomanBelow4000(value);
    }
    // Zero and negative values show nothing.
    return "";
}

} // namespace quantora
