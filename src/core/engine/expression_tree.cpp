#include "core/engine/expression_tree.h"

#include "core/engine/number_syntax.h"
#include "core/text/name_folding.h"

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

// True when the text between an opening first and a closing last character never closes more
// parentheses than it opened, so the outer pair encloses all of it.
bool EnclosedByOuterPair(std::string_view s, std::size_t begin, std::size_t end) {
    if (end - begin < 3 || s[begin] != '(' || s[end - 1] != ')') {
        return false;
    }
    int depth = 0;
    for (std::size_t i = begin + 1; i + 1 < end; ++i) {
        if (s[i] == '(') {
            ++depth;
        } else if (s[i] == ')' && --depth < 0) {
            return false;
        }
    }
    return true;
}

bool FollowsOperatorOrExponent(char c) {
    return c == '-' || c == '+' || c == '*' || c == '/' || c == '^' || c == 'e' || c == 'E';
}

// The operator a node splits at: scanning from the right at depth 0, the first "+" or "-"
// that is a binary operator; failing that the first "*" or "/"; failing that the first "^".
// Never the node's first character. Returns end when there is none.
std::size_t FindSplit(std::string_view s, std::size_t begin, std::size_t end) {
    std::size_t product = end;
    std::size_t power = end;
    int depth = 0;
    for (std::size_t i = end; i-- > begin + 1;) {
        const char c = s[i];
        if (c == ')') {
            ++depth;
        } else if (c == '(') {
            --depth;
        } else if (depth == 0) {
            if ((c == '+' || c == '-') && !FollowsOperatorOrExponent(s[i - 1])) {
                return i;
            }
            if ((c == '*' || c == '/') && product == end) {
                product = i;
            } else if (c == '^' && power == end) {
                power = i;
            }
        }
    }
    return product != end ? product : power;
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

int MatchUnit(std::string_view text, const std::vector<std::string_view>& unitNames) {
    for (std::size_t i = 0; i < unitNames.size(); ++i) {
        if (unitNames[i] == text) {
            return static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < unitNames.size(); ++i) {
        if (SameNameIgnoringCase(unitNames[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

bool ExpressionTree::Build(std::string_view text, std::string_view structure,
                           const std::vector<std::string_view>& unitNames) {
    nodes_.clear();
    pending_.clear();
    if (text.size() > kMaxTextLength || structure.size() != text.size() ||
        !NestingWithinBound(structure)) {
        return false;
    }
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

        const std::size_t split = FindSplit(structure, begin, end);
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
