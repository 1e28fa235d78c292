#include "core/engine/expression_tree.h"

#include "core/engine/number_syntax.h"
#include "core/text/name_folding.h"

#include <algorithm>

namespace quantora {

namespace {

bool NestingWithinBound(std::string_view structure) {
    int depth = 0;
    for (const char c : structure) {
        if (c == '(' && ++depth > kMaxNesting) {
            return false;
        }
        if (c == ')') {
            --depth;
        }
    }
    return true;
}

bool FollowsOperatorOrExponent(char c) {
    return c == '-' || c == '+' || c == '*' || c == '/' || c == '^' || c == 'e' || c == 'E';
}

int OperatorCode(char c) {
    switch (c) {
    case '+':
        return OperatorPlus;
    case '-':
        return OperatorMinus;
    case '*':
        return OperatorTimes;
    case '/':
        return OperatorDivide;
    default:
        return OperatorPower;
    }
}

} // namespace

// A node splits at an operator outside every parenthesis of its own text, that is one standing
// at the nesting level of the node's end. So the last operator of a rank at that level before
// the end, if it lies inside the node, is the one a scan of the node from the right would meet
// first; a single pass over the whole text answers that for every node.
void ExpressionTree::IndexStructure(std::string_view structure) {
    const std::size_t n = structure.size();
    closing_.assign(n, -1);
    openings_.clear();
    for (int rank = 0; rank < RankCount; ++rank) {
        lastOperator_[rank].resize(n + 1);
        lastAtLevel_[rank].assign(2 * n + 1, -1);
    }
    std::size_t level = n; // the nesting level, offset so that a leading ")" stays in range
    for (std::size_t i = 0;; ++i) {
        for (int rank = 0; rank < RankCount; ++rank) {
            lastOperator_[rank][i] = lastAtLevel_[rank][level];
        }
        if (i == n) {
            break;
        }
        const char c = structure[i];
        int rank = RankCount;
        if (c == '(') {
            openings_.push_back(static_cast<int>(i));
            ++level;
        } else if (c == ')') {
            if (!openings_.empty()) {
                closing_[static_cast<std::size_t>(openings_.back())] = static_cast<int>(i);
                openings_.pop_back();
            }
            --level;
        } else if (c == '+' || c == '-') {
            // A sign at the start, after another operator or after an exponent letter belongs
            // to a number.
            if (i > 0 && !FollowsOperatorOrExponent(structure[i - 1])) {
                rank = RankSum;
            }
        } else if (c == '*' || c == '/') {
            rank = RankProduct;
        } else if (c == '^') {
            rank = RankPower;
        }
        if (rank != RankCount) {
            lastAtLevel_[rank][level] = static_cast<int>(i);
        }
    }
}

// True when the node's text begins with "(" and ends with ")" and the text between them never
// closes more parentheses than it opened, that is when the first "(" is closed by the last
// character or not at all.
bool ExpressionTree::EnclosedByOuterPair(std::string_view structure, std::size_t begin,
                                         std::size_t end) const {
    if (end - begin < 3 || structure[begin] != '(' || structure[end - 1] != ')') {
        return false;
    }
    const int closing = closing_[begin];
    return closing < 0 || static_cast<std::size_t>(closing) >= end - 1;
}

// The operator a node splits at: scanning from the right at depth 0, the first "+" or "-"
// that is a binary operator; failing that the first "*" or "/"; failing that the first "^".
// Never the node's first character. Returns end when there is none.
std::size_t ExpressionTree::FindSplit(std::size_t begin, std::size_t end) const {
    for (int rank = 0; rank < RankCount; ++rank) {
        const int at = lastOperator_[rank][end];
        if (at >= 0 && static_cast<std::size_t>(at) > begin) {
            return static_cast<std::size_t>(at);
        }
    }
    return end;
}

// Orders the unit names by their letters ignoring case, equal names by their index, so that a
// parenthesised operand finds its unit by a binary search instead of a walk over every name
// (a long text can name many units and enclose many operands).
void ExpressionTree::IndexUnitNames(const std::vector<std::string_view>& unitNames) {
    unitsByFoldedName_.resize(unitNames.size());
    for (std::size_t i = 0; i < unitNames.size(); ++i) {
        unitsByFoldedName_[i] = static_cast<int>(i);
    }
    std::sort(unitsByFoldedName_.begin(), unitsByFoldedName_.end(), [&](int a, int b) {
        const int order = CompareFoldedNames(unitNames[static_cast<std::size_t>(a)],
                                             unitNames[static_cast<std::size_t>(b)]);
        return order != 0 ? order < 0 : a < b;
    });
}

// The unit an operand names: the first name equal to it, else the first equal ignoring letter
// case; -1 for none.
int ExpressionTree::MatchUnit(std::string_view text,
                              const std::vector<std::string_view>& unitNames) const {
    const auto name = [&](int unit) { return unitNames[static_cast<std::size_t>(unit)]; };
    const auto first = std::lower_bound(
        unitsByFoldedName_.begin(), unitsByFoldedName_.end(), text,
        [&](int unit, std::string_view t) { return CompareFoldedNames(name(unit), t) < 0; });
    const auto last =
        std::upper_bound(first, unitsByFoldedName_.end(), text, [&](std::string_view t, int unit) {
            return CompareFoldedNames(t, name(unit)) < 0;
        });
    const auto exact = std::find_if(first, last, [&](int unit) { return name(unit) == text; });
    if (exact != last) {
        return *exact;
    }
    return first != last ? *first : -1;
}

bool ExpressionTree::Build(std::string_view text, std::string_view structure,
                           const std::vector<std::string_view>& unitNames) {
    nodes_.clear();
    pending_.clear();
    if (text.size() > kMaxTextLength || structure.size() != text.size() ||
        !NestingWithinBound(structure)) {
        return false;
    }
    IndexStructure(structure);
    IndexUnitNames(unitNames);
    nodes_.push_back(ExpressionNode{});
    nodes_.back().end = text.size();
    pending_.push_back(0);
    while (!pending_.empty()) {
        const int index = pending_.back();
        pending_.pop_back();
        std::size_t begin = nodes_[index].begin;
        std::size_t end = nodes_[index].end;

        bool isUnit = false;
        while (EnclosedByOuterPair(structure, begin, end)) {
            ++begin;
            --end;
            if (!unitNames.empty()) {
                const int unit = MatchUnit(text.substr(begin, end - begin), unitNames);
                if (unit >= 0) {
                    nodes_[index].unit = unit;
                    nodes_[index].number = 1;
                    isUnit = true;
                    break;
                }
            }
        }
        nodes_[index].begin = begin;
        nodes_[index].end = end;
        if (isUnit) {
            continue;
        }

        const std::size_t split = FindSplit(begin, end);
        if (split == end) {
            const auto number = NumberSyntax(text.substr(begin, end - begin));
            if (!number) {
                return false;
            }
            nodes_[index].number = *number;
            continue;
        }
        ExpressionNode left;
        left.begin = begin;
        left.end = split;
        ExpressionNode right;
        right.begin = split + 1;
        right.end = end;
        const int leftIndex = static_cast<int>(nodes_.size());
        nodes_.push_back(left);
        nodes_.push_back(right);
        nodes_[index].isOperator = true;
        nodes_[index].operatorCode = OperatorCode(structure[split]);
        nodes_[index].left = leftIndex;
        nodes_[index].right = leftIndex + 1;
        pending_.push_back(leftIndex + 1);
        pending_.push_back(leftIndex);
    }
    return true;
}

} // namespace quantora
