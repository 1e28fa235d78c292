#pragma once

#include "core/engine/expression_tree.h"

#include <optional>
#include <string_view>

namespace quantora {

// Reads an arithmetic expression of plain numbers: "+", "-", "*", "/", "^" and parentheses,
// no spaces between the parts and no units. Gives no value when the text is no such
// expression or its arithmetic fails (division by zero, overflow, invalid operation); the
// unit reader then takes over and explains. Keeps its node buffer between calls, so reading
// on every keystroke does not allocate.
class ArithmeticReader {
public:
    std::optional<long double> Read(std::string_view text);

private:
    ExpressionTree tree_;
};

} // namespace quantora
