#pragma once

#include <string_view>

namespace quantora {

// The texts shown in the result field when the quantity cannot be converted.
inline constexpr std::string_view kInvalidExpression = "invalid or incomplete expression";
inline constexpr std::string_view kNoUnitSelected = "no unit selected";
inline constexpr std::string_view kIllegalInverseUnits = "illegal use of inverse units";
// "5 foot 3": units side by side are added, so a number after a unit must have one too.
inline constexpr std::string_view kNumberWithoutUnit = "a number after a unit has no unit";

// The message for an error code of the unit expression reader: 2000 for a bare number after a
// unit; 1000 for mixed reciprocal and direct units, plus 100 for an invalid expression, plus 10
// times the evaluation error (1..6), plus the sum error (1..2).
std::string_view ReaderErrorMessage(int code);

} // namespace quantora
