#pragma once

#include <optional>

namespace quantora {

// The arithmetic of both expression readers on 80-bit values. A division by zero, an overflow
// or an invalid operation gives no value; the readers then call the expression invalid.

// "^": any base to the exponent 0 is 1; 0 to a positive exponent is 0; an integral exponent up
// to 2147483647 in magnitude by repeated squaring (negative bases allowed, a negative exponent
// takes the reciprocal); otherwise e^(exponent * ln base), which has no value for a base at or
// below 0.
std::optional<long double> Power(long double base, long double exponent);

// One of the operator codes of ExpressionOperator applied to two values.
std::optional<long double> ApplyOperator(int operatorCode, long double left, long double right);

} // namespace quantora
