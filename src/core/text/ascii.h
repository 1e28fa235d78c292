#pragma once

#include <string_view>

namespace quantora {

// Character classes and letter case of this program's texts. Only the ASCII digits and
// letters count, whatever the C library's locale says: a code page 1252 byte above 127 ("é",
// "µ", "²") is never a digit or a letter here and keeps its case.

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The blanks of the C locale: space, tab, line feed, vertical tab, form feed, carriage return.
inline constexpr std::string_view kAsciiBlanks = " \t\n\v\f\r";

constexpr bool IsAsciiBlank(char c) {
    return kAsciiBlanks.find(c) != std::string_view::npos;
}

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text without the characters of `blanks` at either end.
constexpr std::string_view Trim(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text without spaces at either end; tabs and other blanks stay.
constexpr std::string_view TrimSpaces(std::string_view text) {
    return Trim(text, " ");
}

} // namespace quantora
