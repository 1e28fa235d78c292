/*
 * Decodes a reader error code digit by digit from the highest place down, so that a thousands flag
 * outranks anything in the lower digits.
 */
#include "core/engine/reader_messages.h"

namespace quantora {

std::string_view ReaderErrorMessage(int code) {
    constexpr std::string_view plusMinus = "incorrect use of '+' or '-' operator in expression";
    constexpr std::string_view power = "incorrect use of '^' operator in expression";
    constexpr std::string_view timesDivide = "incorrect use of '*' or '/' operator in expression";
    constexpr std::string_view anyProduct =
        "incorrect use of '*','/' or '^' operator in expression";
    if (code / 1000 == 2) {
        return kNumberWithoutUnit;
    }
    if (code / 1000 == 1) {
        return kIllegalInverseUnits;
    }
    // A hundreds digit of 1 outranks any evaluation or sum error.
    if ((code % 1000) / 100 == 1) {
        return kInvalidExpression;
    }
    // The tens digit holds the evaluation error: code 35, for example, gives the '*' or '/'
    // message.
    switch ((code % 100) / 10) {
    case 1:
        return plusMinus;
    case 2:
    case 5:
        return power;
    case 3:
    case 4:
        return timesDivide;
    case 6:
        return anyProduct;
    // With no evaluation error, the units digit holds the sum error: 1 gives the product message
    // and 2 the '+'/'-' message.
    case 0:
        if (code % 10 == 1) {
            return anyProduct;
        }
        if (code % 10 == 2) {
            return plusMinus;
        }
        break;
    default:
        break;
    }
    // Code 0 and unlisted digits fall back to the general message.
    return kInvalidExpression;
}

} // namespace quantora
