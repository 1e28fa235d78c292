// The expression readers against a plain reference: a recursive reader that scans each node's
// text again for its operator, written straight from the reading rules, run on random texts
// built from the characters and unit names a quantity may hold. The readers find their split
// points in one pass over the text; any text on which the two disagree is a fault in that
// bookkeeping (or in the rules the reference writes down).

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/arithmetic_reader.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/expression_arithmetic.h"
#include "core/engine/expression_tree.h"
#include "core/engine/memory_view.h"
#include "core/engine/number_syntax.h"
#include "core/engine/quantity_limits.h"
#include "core/engine/unit_expression_reader.h"
#include "core/settings/settings_record.h"
#include "core/text/name_folding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

// ---- The reference reader ----

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool TooDeep(std::string_view structure) {
    int depth = 0;
    for (const char c : structure) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth > kMaxNesting) {
            return true;
        }
    }
    return false;
}

bool EnclosedByOuterPair(std::string_view s) {
    if (s.size() < 3 || s.front() != '(' || s.back() != ')') {
        return false;
    }
    int depth = 0;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        depth += s[i] == '(' ? 1 : s[i] == ')' ? -1 : 0;
        if (depth < 0) {
            return false;
        }
    }
    return true;
}

// One scan from the right at depth 0 for an operator `accepts`, never the first character.
template <typename Accepts> std::size_t ScanFromRight(std::string_view s, Accepts accepts) {
    int depth = 0;
    for (std::size_t i = s.size(); i-- > 1;) {
        if (s[i] == ')') {
            ++depth;
        } else if (s[i] == '(') {
            --depth;
        } else if (depth == 0 && accepts(s, i)) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t SplitPoint(std::string_view s) {
    const auto sum = ScanFromRight(s, [](std::string_view t, std::size_t i) {
        return (t[i] == '+' || t[i] == '-') &&
               std::string_view("-+*/^eE").find(t[i - 1]) == std::string_view::npos;
    });
    if (sum != std::string_view::npos) {
        return sum;
    }
    const auto product = ScanFromRight(
        s, [](std::string_view t, std::size_t i) { return t[i] == '*' || t[i] == '/'; });
    if (product != std::string_view::npos) {
        return product;
    }
    return ScanFromRight(s, [](std::string_view t, std::size_t i) { return t[i] == '^'; });
}

int OperatorCodeOf(char c) {
    return c == '+'   ? OperatorPlus
           : c == '-' ? OperatorMinus
           : c == '*' ? OperatorTimes
           : c == '/' ? OperatorDivide
                      : OperatorPower;
}

std::optional<long double> ReferenceArithmeticNode(std::string_view s) {
    while (EnclosedByOuterPair(s)) {
        s = s.substr(1, s.size() - 2);
    }
    const std::size_t split = SplitPoint(s);
    if (split == std::string_view::npos) {
        return NumberSyntax(s);
    }
    const auto left = ReferenceArithmeticNode(s.substr(0, split));
    const auto right = ReferenceArithmeticNode(s.substr(split + 1));
    if (!left || !right) {
        return std::nullopt;
    }
    return ApplyOperator(OperatorCodeOf(s[split]), *left, *right);
}

std::optional<long double> ReferenceArithmetic(std::string_view text) {
    if (text.size() > kMaxQuantityLength || TooDeep(text)) {
        return std::nullopt;
    }
    return ReferenceArithmeticNode(text);
}

struct ReferenceNode {
    int operatorCode = OperatorNone;
    std::unique_ptr<ReferenceNode> left;
    std::unique_ptr<ReferenceNode> right;
    long double value = 0;
    std::string unit; // empty for a plain number
    bool resolved = false;
};

// A tree over the prepared text: `text` for the nodes, `structure` (unit names masked) for the
// operators and parentheses. False when a leaf is neither a number nor a unit.
bool BuildReference(const std::string& text, const std::string& structure, std::size_t begin,
                    std::size_t end, const std::vector<std::string>& units, ReferenceNode& node) {
    while (EnclosedByOuterPair(std::string_view(structure).substr(begin, end - begin))) {
        ++begin;
        --end;
        const std::string_view inside = std::string_view(text).substr(begin, end - begin);
        auto unit = std::find(units.begin(), units.end(), inside);
        if (unit == units.end()) {
            unit = std::find_if(units.begin(), units.end(), [&](const std::string& name) {
                return SameNameIgnoringCase(name, inside);
            });
        }
        if (unit != units.end()) {
            node.value = 1;
            node.unit = *unit;
            return true;
        }
    }
    const std::size_t split = SplitPoint(std::string_view(structure).substr(begin, end - begin));
    if (split == std::string_view::npos) {
        const auto number = NumberSyntax(std::string_view(text).substr(begin, end - begin));
        node.value = number.value_or(0);
        return number.has_value();
    }
    node.operatorCode = OperatorCodeOf(structure[begin + split]);
    node.left = std::make_unique<ReferenceNode>();
    node.right = std::make_unique<ReferenceNode>();
    return BuildReference(text, structure, begin, begin + split, units, *node.left) &&
           BuildReference(text, structure, begin + split + 1, end, units, *node.right);
}

struct Evaluation {
    int error = 0;
    bool invalid = false;
    bool Stopped() const { return error != 0 || invalid; }
};

// One node from its evaluated operands, by the table of units and numbers.
void Settle(ReferenceNode& node, Evaluation& evaluation) {
    if (node.operatorCode == OperatorNone) {
        node.resolved = true;
        return;
    }
    const ReferenceNode& left = *node.left;
    const ReferenceNode& right = *node.right;
    const bool additive = node.operatorCode == OperatorPlus || node.operatorCode == OperatorMinus;
    if (!left.resolved || !right.resolved) {
        evaluation.error = additive ? 0 : 6;
        return;
    }
    const bool leftUnit = !left.unit.empty();
    const bool rightUnit = !right.unit.empty();
    switch (node.operatorCode) {
    case OperatorPlus:
    case OperatorMinus:
        if (leftUnit != rightUnit) {
            evaluation.error = 1;
            return;
        }
        if (left.unit != right.unit) {
            return; // a sum of different units stays unresolved
        }
        break;
    case OperatorTimes:
        evaluation.error = leftUnit && rightUnit ? 4 : 0;
        break;
    case OperatorDivide:
        evaluation.error = leftUnit && rightUnit ? 4 : rightUnit ? 3 : 0;
        break;
    default:
        evaluation.error = leftUnit && rightUnit ? 5 : leftUnit || rightUnit ? 2 : 0;
        break;
    }
    if (evaluation.error != 0) {
        return;
    }
    const auto value = ApplyOperator(node.operatorCode, left.value, right.value);
    if (!value) {
        evaluation.invalid = true;
        return;
    }
    node.value = *value;
    node.unit = leftUnit ? left.unit : right.unit;
    node.resolved = true;
}

// Everything below a node, in the order in which the reader settles it: the nodes under the
// right operand, those under the left operand, then the right and the left operand. Which
// of two faults in one text is reported depends on this order.
void SettleBelow(ReferenceNode& node, Evaluation& evaluation) {
    if (node.operatorCode == OperatorNone) {
        return;
    }
    for (ReferenceNode* operand : {node.right.get(), node.left.get()}) {
        if (!evaluation.Stopped()) {
            SettleBelow(*operand, evaluation);
        }
    }
    for (ReferenceNode* operand : {node.right.get(), node.left.get()}) {
        if (!evaluation.Stopped()) {
            Settle(*operand, evaluation);
        }
    }
}

struct Sum {
    long double total = 0;
    std::vector<long double> terms;
    int error = 0;
    bool invalid = false;
};

// The signed unit terms of the tree, left to right.
void SumTerms(const ReferenceNode& node, int sign, bool reciprocal,
              const std::vector<UnitRow>& rows, Sum& sum) {
    if (sum.invalid) {
        return;
    }
    if (node.resolved) {
        if (node.unit.empty()) {
            sum.error = 2;
            return;
        }
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const UnitRow& r) { return r.unit.Name == node.unit; });
        const long double factor = row->unit.Factor;
        if (reciprocal && factor == 0) {
            sum.invalid = true;
            return;
        }
        long double term = reciprocal ? node.value / factor : node.value * factor;
        if (sign < 0) {
            term = -term;
        }
        sum.total += term;
        sum.invalid = !std::isfinite(term) || !std::isfinite(sum.total);
        sum.terms.push_back(term);
    } else if (node.operatorCode == OperatorPlus || node.operatorCode == OperatorMinus) {
        SumTerms(*node.left, sign, reciprocal, rows, sum);
        SumTerms(*node.right, node.operatorCode == OperatorMinus ? -sign : sign, reciprocal, rows,
                 sum);
    } else {
        sum.error = 1;
    }
}

// Stands in the masked copy for the characters of a unit name.
constexpr char kMasked = '\x01';

// The length of the number a text begins with: digits and points, then an exponent if one
// follows ("1.5e-3").
std::size_t NumberLength(std::string_view text) {
    constexpr std::string_view kDigits = "0123456789";
    std::size_t length = std::min(text.find_first_not_of("0123456789."), text.size());
    if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
        std::size_t digits = length + 1;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
            ++digits;
        }
        const std::size_t end = std::min(text.find_first_not_of(kDigits, digits), text.size());
        if (end > digits) {
            length = end;
        }
    }
    return length;
}

UnitExpressionResult ReferenceUnitRead(const std::string& typed, const std::vector<UnitRow>& rows,
                                       bool reciprocalKind, bool severalOutputs) {
    UnitExpressionResult result;
    if (typed.size() > kMaxQuantityLength) {
        result.ReaderErrorCode = 100;
        return result;
    }
    // Mask every occurrence of every name, longest names first, then put each masked name in
    // parentheses.
    std::string masked = typed;
    std::vector<std::size_t> nameLengthAt(typed.size(), 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& name = rows[r].unit.Name;
        for (std::size_t at; !name.empty() && (at = masked.find(name)) != std::string::npos;) {
            masked.replace(at, name.size(), name.size(), kMasked);
            nameLengthAt[at] = name.size();
            if (std::find(result.typedUnits.begin(), result.typedUnits.end(), r) ==
                result.typedUnits.end()) {
                result.typedUnits.push_back(r);
            }
        }
    }
    if (reciprocalKind && !result.typedUnits.empty()) {
        result.QuantityReciprocal = rows[result.typedUnits.front()].ReciprocalMark;
        for (const std::size_t row : result.typedUnits) {
            if (rows[row].ReciprocalMark != result.QuantityReciprocal) {
                result.ReaderErrorCode = 1000;
                return result;
            }
        }
    }
    std::string text;
    std::string structure;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::size_t length = nameLengthAt[i];
        if (length > 0) {
            text += '(' + typed.substr(i, length) + ')';
            structure += '(' + masked.substr(i, length) + ')';
            i += length - 1;
        } else {
            text += typed[i];
            structure += masked[i];
        }
    }
    const auto edit = [&](auto change) {
        change(text);
        change(structure);
    };
    for (std::size_t at; (at = structure.find(' ')) != std::string::npos;) {
        edit([&](std::string& s) { s.erase(at, 1); });
    }
    for (std::size_t at; (at = structure.find(',')) != std::string::npos;) {
        edit([&](std::string& s) { s[at] = '.'; });
    }
    // Unit terms side by side: the sign before the first term of their group (found by looking
    // back to the operator or parenthesis before it) goes between them. A number after a unit
    // that is not the amount of the next unit is multiplied in and refused at the end.
    bool bareNumber = false;
    const auto unitOpensAt = [&](std::size_t i) {
        return i + 1 < structure.size() && structure[i] == '(' && structure[i + 1] == kMasked;
    };
    for (std::size_t i = 1; i + 1 < structure.size(); ++i) {
        if (structure[i] != ')' || structure[i - 1] != kMasked ||
            !(IsDigit(structure[i + 1]) || unitOpensAt(i + 1))) {
            continue;
        }
        if (IsDigit(structure[i + 1])) {
            if (!unitOpensAt(i + 1 + NumberLength(std::string_view(structure).substr(i + 1)))) {
                bareNumber = true;
                continue;
            }
        }
        char sign = '+';
        int depth = 0;
        for (std::size_t j = i + 1; j-- > 0;) {
            const char c = structure[j];
            if (c == ')') {
                ++depth;
            } else if (c == '(') {
                if (depth == 0) {
                    break;
                }
                --depth;
            } else if (depth == 0 && (c == '+' || c == '-') &&
                       !(j >= 2 && (structure[j - 1] == 'e' || structure[j - 1] == 'E') &&
                         (IsDigit(structure[j - 2]) || structure[j - 2] == '.'))) {
                sign = c;
                break;
            }
        }
        edit([&](std::string& s) { s.insert(i + 1, 1, sign); });
        ++i;
    }
    for (const char* signBeforeParenthesis : {"-(", "+("}) {
        for (std::size_t at; (at = structure.find(signBeforeParenthesis)) != std::string::npos;) {
            edit([&](std::string& s) { s.insert(at + 1, "1"); });
        }
    }
    for (std::size_t i = structure.size(); i-- > 1;) {
        const char before = structure[i - 1];
        const char after = structure[i];
        if (((IsDigit(before) || before == ')') && after == '(') ||
            (before == ')' && IsDigit(after))) {
            edit([&](std::string& s) { s.insert(i, "*"); });
        }
    }

    std::vector<std::string> units;
    for (const std::size_t row : result.typedUnits) {
        units.push_back(rows[row].unit.Name);
    }
    ReferenceNode root;
    if (text.size() > kMaxQuantityLength || TooDeep(structure) ||
        !BuildReference(text, structure, 0, text.size(), units, root)) {
        result.ReaderErrorCode = 100;
        return result;
    }
    Evaluation evaluation;
    SettleBelow(root, evaluation);
    if (!evaluation.Stopped()) {
        Settle(root, evaluation);
    }
    Sum sum;
    if (!evaluation.Stopped()) {
        if (root.resolved && root.unit.empty()) {
            result.QuantityHasUnits = false;
            result.value = root.value;
        } else {
            SumTerms(root, 1, result.QuantityReciprocal, rows, sum);
            result.value = sum.total;
            if (severalOutputs) {
                result.terms = sum.terms;
            }
        }
    }
    result.ReaderErrorCode =
        (evaluation.invalid || sum.invalid ? 100 : 0) + 10 * evaluation.error + sum.error;
    if (result.ReaderErrorCode == 0 && bareNumber) {
        result.ReaderErrorCode = 2000;
    }
    if (result.ReaderErrorCode != 0) {
        result.terms.clear();
    }
    return result;
}

// ---- Random texts ----

// Rows as the lists hold them, longest names first. "per second" is reciprocal in the
// categories that have such units; "Inch" and "inch" differ only in letter case, so an
// operand "INCH" is the first of them and "inch" the one it equals.
UnitRow Row(const char* name, long double factor, bool reciprocal, std::int32_t index) {
    UnitRow row;
    row.unit.Name = name;
    row.unit.Factor = factor;
    row.ReciprocalMark = reciprocal;
    row.RowIndex = index;
    return row;
}

std::vector<UnitRow> Rows() {
    return {Row("square inch", 0.00064516L, false, 0),
            Row("per second", 0.5L, true, 1),
            Row("foot", 0.3048L, false, 2),
            Row("Inch", 0.5L, false, 3),
            Row("inch", 0.0254L, false, 4),
            Row("m/s", 2, false, 5)};
}

// Expression-shaped texts with random faults: numbers with signs, points, commas and
// exponents, operators, parentheses (not always balanced), spaces and unit names, then a few
// characters inserted, dropped or replaced.
class TextMaker {
public:
    // `faults`: unclosed parentheses and random edits; `names`: unit names among the terms.
    TextMaker(std::uint32_t seed, bool faults, bool names)
        : random_(seed), faults_(faults), names_(names), nameList_(kNames) {}
    // With names of the caller's, such as units of several categories.
    TextMaker(std::uint32_t seed, std::span<const char* const> names)
        : random_(seed), faults_(true), names_(true), nameList_(names) {}

    std::string Make(int terms) {
        std::string text;
        Expression(text, terms, 0);
        for (int edits = faults_ && Below(2) == 0 ? 1 + Below(2) : 0; edits > 0 && !text.empty();
             --edits) {
            const std::size_t at = Below(static_cast<int>(text.size()));
            switch (Below(3)) {
            case 0:
                text.insert(at, 1, Pick(kAlphabet));
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text[at] = Pick(kAlphabet);
                break;
            }
        }
        return text;
    }

    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }

private:
    static constexpr std::string_view kAlphabet = "0123456789.,+-*/^() eE";

    char Pick(std::string_view from) {
        return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))];
    }

    void Expression(std::string& text, int terms, int depth) {
        for (int i = 0; i < terms; ++i) {
            if (i > 0) {
                Spaces(text);
                text += Pick("+-*/^+-*");
                Spaces(text);
            }
            Term(text, depth);
        }
    }

    void Term(std::string& text, int depth) {
        if (Below(4) == 0) {
            text += Pick("+-");
        }
        const int shape = Below(10);
        if (shape < 2 && depth < 4) {
            const int pairs = 1 + (Below(5) == 0 ? 1 : 0);
            text += std::string(static_cast<std::size_t>(pairs), '(');
            Expression(text, 1 + Below(3), depth + 1);
            if (!faults_ || Below(8) != 0) {
                text += std::string(static_cast<std::size_t>(pairs), ')');
            }
        } else if (shape < 4 && names_) {
            text += AnyName();
        } else {
            Number(text);
            if (shape < 7 && names_) {
                Spaces(text);
                text += AnyName();
            }
        }
    }

    const char* AnyName() {
        return nameList_[static_cast<std::size_t>(Below(static_cast<int>(nameList_.size())))];
    }

    void Number(std::string& text) {
        for (int digits = 1 + Below(3); digits > 0; --digits) {
            text += Pick("0123456789");
        }
        if (Below(3) == 0) {
            text += Pick(".,");
            if (Below(2) == 0) {
                text += Pick("0123456789");
            }
        }
        if (Below(6) == 0) {
            text += Pick("eE");
            if (Below(2) == 0) {
                text += Pick("+-");
            }
            text += Pick("0123");
        }
    }

    void Spaces(std::string& text) {
        if (Below(3) == 0) {
            text += ' ';
        }
    }

    // Names of the rows, some in other letter case (read as a unit only where parentheses
    // enclose them and a row of that name is named elsewhere), and text no row has.
    static constexpr const char* kNames[] = {"foot",       "inch",   "square inch", "m/s",
                                             "per second", "(foot)", "foot",        "inch",
                                             "FOOT",       "Inch",   "INCH",        "sq"};

    std::mt19937 random_;
    bool faults_;
    bool names_;
    std::span<const char* const> nameList_;
};

bool SameValue(long double a, long double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

class ExpressionReaderDifferential : public ::testing::Test {
protected:
    // Reads `text` with both readers and with the reference; false after a difference.
    bool SameAsReference(const std::string& text, bool reciprocalKind) {
        Compare(text, reciprocalKind);
        return !HasFatalFailure();
    }

    // Texts that one of the readers read to a value.
    int read_ = 0;

private:
    void Compare(const std::string& text, bool reciprocalKind) {
        // The arithmetic reader is given the text with commas made points, as the engine does.
        std::string points = text;
        std::replace(points.begin(), points.end(), ',', '.');
        const auto expected = ReferenceArithmetic(points);
        const auto actual = arithmetic_.Read(points);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << "arithmetic: \"" << points << '"';
        if (expected) {
            ASSERT_TRUE(SameValue(*actual, *expected)) << "arithmetic: \"" << points << '"';
            ++read_;
        }

        const UnitExpressionResult want = ReferenceUnitRead(text, rows_, reciprocalKind, true);
        const UnitExpressionResult& got = unitReader_.Read(text, rows_, reciprocalKind, true);
        ASSERT_EQ(got.ReaderErrorCode, want.ReaderErrorCode) << "units: \"" << text << '"';
        ASSERT_EQ(got.QuantityHasUnits, want.QuantityHasUnits) << "units: \"" << text << '"';
        ASSERT_EQ(got.QuantityReciprocal, want.QuantityReciprocal) << "units: \"" << text << '"';
        ASSERT_EQ(got.typedUnits, want.typedUnits) << "units: \"" << text << '"';
        if (want.ReaderErrorCode == 0) {
            ASSERT_TRUE(SameValue(got.value, want.value)) << "units: \"" << text << '"';
            ASSERT_EQ(got.terms.size(), want.terms.size()) << "units: \"" << text << '"';
            for (std::size_t i = 0; i < want.terms.size(); ++i) {
                ASSERT_TRUE(SameValue(got.terms[i], want.terms[i])) << "units: \"" << text << '"';
            }
            ++read_;
        }
    }

    const std::vector<UnitRow> rows_ = Rows();
    ArithmeticReader arithmetic_;
    UnitExpressionReader unitReader_;
};

TEST_F(ExpressionReaderDifferential, ShortRandomTextsReadAsTheReferenceReadsThem) {
    TextMaker withUnits(20261213, true, true);
    TextMaker plain(1213, true, false);
    constexpr int kTexts = 40000;
    for (int i = 0; i < kTexts; ++i) {
        TextMaker& maker = i % 2 == 0 ? withUnits : plain;
        if (!SameAsReference(maker.Make(1 + maker.Below(6)), i % 3 == 0)) {
            return;
        }
    }
    // Most random texts are faulty; enough must still be read to a value for the comparison
    // to cover the splitting and the arithmetic, not only the refusals.
    EXPECT_GT(read_, kTexts / 4);
}

// Texts around the longest accepted length and around the deepest accepted nesting: long
// chains of random terms, and random expressions inside nearly or just too many parentheses.
TEST_F(ExpressionReaderDifferential, LongAndDeepTextsReadAsTheReferenceReadsThem) {
    TextMaker withUnits(4000, false, true);
    TextMaker plain(100, false, false);
    for (int i = 0; i < 80; ++i) {
        TextMaker& maker = i % 2 == 0 ? withUnits : plain;
        std::string text = maker.Make(3);
        const std::size_t target =
            kMaxQuantityLength - 100 + static_cast<std::size_t>(maker.Below(200));
        while (text.size() < target) {
            text += "+-*/+-"[maker.Below(6)];
            text += maker.Make(1 + maker.Below(3));
        }
        if (!SameAsReference(text, false)) {
            return;
        }
    }
    TextMaker faulty(101, true, true);
    for (int i = 0; i < 600; ++i) {
        TextMaker& maker = i % 3 == 0 ? withUnits : i % 3 == 1 ? plain : faulty;
        const auto pairs = static_cast<std::size_t>(kMaxNesting - 3 + maker.Below(6));
        const std::string text =
            std::string(pairs, '(') + maker.Make(1 + maker.Below(4)) + std::string(pairs, ')');
        if (!SameAsReference(text, false)) {
            return;
        }
    }
    EXPECT_GT(read_, 200);
}

// Units of several categories in the quantity of one: the window's engine as it was (a database
// whose categories have no dimensions, so that only units of the current category read) against
// the engine that also reads products of units of any category. Every text the first reads must
// give the same answer in the second; where the two differ, the first refused the text and the
// second gives a result, never another message.
class SeveralCategoriesDifferential : public ::testing::Test {
protected:
    SeveralCategoriesDifferential() {
        for (UnitsDatabase* database : {&today_, &now_}) {
            UnitAliases aliases;
            Add(*database, aliases, "Length", "length",
                {{"meter", 1, "m"}, {"foot", 0.3048L, "ft"}, {"inch", 0.0254L, "in"}});
            Add(*database, aliases, "Area", "length^2", {{"square inch", 0.00064516L, "sq in"}});
            Add(*database, aliases, "Time", "time", {{"second", 1, "s"}, {"hour", 3600, "h"}});
            Add(*database, aliases, "Speed", "length time^-1", {{"meter/second", 1, "m/s"}});
            Add(*database, aliases, "Mass", "mass", {{"kilogram", 1, "kg"}});
            if (database == &today_) {
                aliases = WithoutDimensions(aliases);
            }
            database->SetAliases(std::move(aliases));
        }
    }

    struct Unit {
        const char* name;
        long double factor;
        const char* symbol;
    };

    static void Add(UnitsDatabase& database, UnitAliases& aliases, const char* category,
                    const char* dimension, const std::vector<Unit>& units) {
        database.LoadCategory(category, 0, 0);
        std::int32_t order = 0;
        for (const Unit& unit : units) {
            UnitRecord record;
            record.Name = unit.name;
            record.Factor = unit.factor;
            record.DefaultOrder = ++order;
            database.LoadUnit(category, record, false);
            aliases.Add(category, unit.name, {unit.symbol, true});
        }
        aliases.SetDimension(category, *Dimension::Parse(dimension));
    }

    // The same symbols, with no dimension lines.
    static UnitAliases WithoutDimensions(const UnitAliases& aliases) {
        std::string text;
        std::istringstream lines(aliases.Serialize());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("#dimension", 0) != 0) {
                text += line + "\n";
            }
        }
        return *UnitAliases::Parse(text);
    }

    UnitsDatabase today_;
    UnitsDatabase now_;
};

TEST_F(SeveralCategoriesDifferential, WhatReadsTodayReadsTheSameAndOnlyRefusalsChange) {
    static constexpr const char* kNames[] = {
        "foot", "inch", "ft",   "in",  "m",  "meter",    "square inch", "second",
        "s",    "h",    "hour", "m/s", "kg", "kilogram", "ft\xB2",      "s^-1"};
    SettingsRecord todaySettings;
    SettingsRecord nowSettings;
    MemoryView todayView;
    MemoryView nowView;
    ConversionController today(today_, todaySettings, todayView);
    ConversionController now(now_, nowSettings, nowView);
    ASSERT_TRUE(today.ChooseCategory("Length"));
    ASSERT_TRUE(now.ChooseCategory("Length"));
    ASSERT_FALSE(today_.Aliases().DimensionOf("Length"));
    TextMaker maker(20261213, kNames);
    int newlyRead = 0;
    int readToday = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = maker.Make(1 + maker.Below(5));
        todayView.SetQuantityText(text);
        nowView.SetQuantityText(text);
        const ConversionOutcome before = today.ConvertWith(today.FindUnit("foot"), {0});
        const ConversionOutcome after = now.ConvertWith(now.FindUnit("foot"), {0});
        if (before.Valid) {
            ++readToday;
            ASSERT_TRUE(after.Valid) << '"' << text << '"';
            ASSERT_EQ(after.Text, before.Text) << '"' << text << '"';
        } else if (after.Text != before.Text) {
            ASSERT_TRUE(after.Valid) << '"' << text << "\": " << after.Text;
            ++newlyRead;
        }
    }
    // The comparison covers both: texts read today, and texts only the new reading reads.
    EXPECT_GT(readToday, 1000);
    EXPECT_GT(newlyRead, 100);
}

} // namespace
} // namespace quantora
