#include "core/engine/arithmetic_reader.h"

#include "core/engine/expression_arithmetic.h"

namespace quantora {

std::optional<long double> ArithmeticReader::Read(std::string_view text) {
    if (!tree_.Build(text)) {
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
