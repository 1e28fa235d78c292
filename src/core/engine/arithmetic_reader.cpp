#include "core/engine/arithmetic_reader.h"

#include "core/engine/expression_arithmetic.h"
#include "core/text/ascii.h"

#include <algorithm>

namespace quantora {

namespace {

// Every character of an arithmetic expression is an operator, a parenthesis or part of a plain
// number (digits, point, exponent letter, sign, leading spaces).
bool MayBeArithmetic(char c) {
    return IsAsciiDigit(c) || c == '.' || c == 'e' || c == 'E' || c == ' ' || c == '+' ||
           c == '-' || c == '*' || c == '/' || c == '^' || c == '(' || c == ')';
}

} // namespace

std::optional<long double> ArithmeticReader::Read(std::string_view text) {
    // A text naming units has characters no number has; refusing it before building a tree
    // leaves the one tree of such a text to the unit reader that reads it next.
    if (!std::all_of(text.begin(), text.end(), MayBeArithmetic) || !tree_.Build(text)) {
        return std::nullopt;
    }
    auto& nodes = tree_.Nodes();
    for (std::size_t i = nodes.size(); i-- > 0;) {
        ExpressionNode& node = nodes[i];
        if (!node.isOperator) {
            node.value = node.number;
            continue;
        }
        const auto value =
            ApplyOperator(node.operatorCode, nodes[node.left].value, nodes[node.right].value);
        if (!value) {
            return std::nullopt;
        }
        node.value = *value;
    }
    return nodes.front().value;
}

} // namespace quantora
