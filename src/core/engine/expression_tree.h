#pragma once

#include "core/engine/quantity_limits.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quantora {

// Operator codes of an inner node.
enum ExpressionOperator {
    OperatorNone = 0,
    OperatorPlus,
    OperatorMinus,
    OperatorTimes,
    OperatorDivide,
    OperatorPower
};

// One node of an expression tree. Children always stand after their parent in the node list,
// so walking the list backwards visits every node after its operands.
struct ExpressionNode {
    std::size_t begin = 0; // the node's text: [begin, end) of the source, parentheses stripped
    std::size_t end = 0;
    int left = -1; // operand nodes of an inner node
    int right = -1;
    int operatorCode = OperatorNone;
    bool isOperator = false;
    long double number = 0;     // leaf value; 1 for a unit operand
    int unit = -1;              // unit operand: index into the caller's unit names
    long double unitFactor = 0; // filled in by the unit reader
    long double value = 0;      // evaluated value (unit reader)
    bool resolved = false;      // the node has one value in one unit (unit reader)
};

// Splits an expression into a tree. "+" and "-" bind loosest, then "*" and "/", then "^"; equal
// ranks group from the left ("2^3^2" is (2^3)^2). A sign at the start of an operand, after
// another operator or after an exponent letter belongs to the number. Enclosing parentheses are
// stripped; a leaf must be a plain number or, after a stripped pair, one of the unit names.
//
// The tree is built without recursion and in time linear in the text: one pass over the text
// first notes, for every position, the matching ")" of a "(" and the last operator of each
// rank at the same nesting level, so no node's text is scanned again. Texts longer than
// kMaxTextLength or nested deeper than kMaxNesting (quantity_limits.h) are refused, so no
// typed text can exhaust the stack or freeze typing.
class ExpressionTree {
public:
    static constexpr std::size_t kMaxTextLength = kMaxQuantityLength;

    // `text` is what the nodes hold; `structure` has the same length and is what operators
    // and parentheses are looked for in (the unit reader masks unit names there, so characters
    // inside names never count). `unitNames` are the names a parenthesised operand may be;
    // an exact match is preferred, else one ignoring letter case. Returns false when a leaf
    // is neither a number nor a unit, or the text is too long or too deep.
    bool Build(std::string_view text, std::string_view structure,
               const std::vector<std::string_view>& unitNames);
    bool Build(std::string_view text) { return Build(text, text, {}); }

    std::vector<ExpressionNode>& Nodes() { return nodes_; }
    const std::vector<ExpressionNode>& Nodes() const { return nodes_; }

private:
    // The operator ranks, loosest first.
    enum Rank { RankSum, RankProduct, RankPower, RankCount };

    void IndexStructure(std::string_view structure);
    bool EnclosedByOuterPair(std::string_view structure, std::size_t begin, std::size_t end) const;
    std::size_t FindSplit(std::size_t begin, std::size_t end) const;
    void IndexUnitNames(const std::vector<std::string_view>& unitNames);
    int MatchUnit(std::string_view text, const std::vector<std::string_view>& unitNames) const;

    std::vector<ExpressionNode> nodes_;
    std::vector<int> pending_;
    // Per position of the structure text: the matching ")" of a "(" (-1 for none and for every
    // other character), and per rank the last operator before the position at the nesting
    // level the position has (-1 for none).
    std::vector<int> closing_;
    std::vector<int> lastOperator_[RankCount];
    // Scratch of IndexStructure: open parentheses, and the last operator of each rank seen so
    // far at each nesting level (levels offset by the text length, as ")" may lead).
    std::vector<int> openings_;
    std::vector<int> lastAtLevel_[RankCount];
    // Indices of the unit names ordered by their letters ignoring case, then by index.
    std::vector<int> unitsByFoldedName_;
};

} // namespace quantora
