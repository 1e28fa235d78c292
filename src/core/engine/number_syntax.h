#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quantora {

// The one test of a plain decimal number: leading spaces, an optional sign, digits with at
// most one ".", an optional exponent "E" or "e" with an optional sign and at least one digit,
// and nothing after it. A mantissa of only "." or an empty mantissa before the exponent reads
// as 0; an empty text or a lone sign is no number. Commas are not accepted (callers replace
// them first). A number too large for the 80-bit range is no number; a smaller one than the normal
// range reads as its subnormal value, or as 0 below half the smallest of those.
// A text longer than kMaxQuantityLength is no number. The C library's locale plays no part.
std::optional<long double> NumberSyntax(std::string_view text);

// A character of a number as the quantity is written: a digit, a point or a comma (read as the
// decimal point).
bool IsNumberChar(char c);

// Where a number that begins at `i` ends in a quantity: digits, points and commas, then an
// exponent only where digits follow its letter and sign ("2e3", not "2 erg").
std::size_t NumberEnd(std::string_view text, std::size_t i);

} // namespace quantora
