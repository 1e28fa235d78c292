/*
 * Evaluates the binary operators of the expression readers on long double values, giving no value
 * where a result would be infinite or NaN. ApplyOperator dispatches on the operator code, and "^"
 * goes to Power, which picks a case: zero exponent, zero base, integral exponent by binary
 * exponentiation, else exp and log.
 */
#include "core/engine/expression_arithmetic.h"

#include "core/engine/expression_tree.h"

#include <cmath>
#include <cstdint>

namespace quantora {

namespace {

// Turns an infinity or NaN into no value, so a result that leaves this file is either finite or
// absent.
std::optional<long double> Finite(long double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<long double> Power(long double base, long double exponent) {
    if (exponent == 0) {
        return 1.0L;
    }
    if (base == 0 && exponent > 0) {
        return 0.0L;
    }
    // The bound keeps the magnitude inside the uint32_t cast. Example for exponent 5 (binary 101):
    // result becomes base, square becomes base^2 and then base^4, and result becomes base^5.
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0L) {
        auto remaining = static_cast<std::uint32_t>(std::fabs(exponent));
        long double result = 1;
        long double square = base;
        for (;;) {
            if ((remaining & 1u) != 0) {
                result *= square;
                // Checking after each product stops at the first overflow instead of carrying an
                // infinity further.
                if (!std::isfinite(result)) {
                    return std::nullopt;
                }
            }
            remaining >>= 1;
            if (remaining == 0) {
                break;
            }
            square *= square;
            if (!std::isfinite(square)) {
                return std::nullopt;
            }
        }
        if (exponent < 0) {
            // A zero result, as for 0^-2 or a product that underflows, would make the reciprocal
            // infinite.
            if (result == 0) {
                return std::nullopt;
            }
            result = 1 / result;
        }
        return Finite(result);
    }
    // A non-integral exponent has no real logarithm path here, so (-8)^0.5 gives no value.
    if (base <= 0) {
        return std::nullopt;
    }
    return Finite(std::exp(exponent * std::log(base)));
}

std::optional<long double> ApplyOperator(int operatorCode, long double left, long double right) {
    switch (operatorCode) {
    case OperatorPlus:
        return Finite(left + right);
    case OperatorMinus:
        return Finite(left - right);
    case OperatorTimes:
        return Finite(left * right);
    case OperatorDivide:
        // The zero divisor is refused before dividing rather than relying on Finite.
        if (right == 0) {
            return std::nullopt;
        }
        return Finite(left / right);
    case OperatorPower:
        return Power(left, right);
    // OperatorNone and any unknown code give no value.
    default:
        return std::nullopt;
    }
}

} // namespace quantora
