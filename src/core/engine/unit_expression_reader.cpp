#include "core/engine/unit_expression_reader.h"

#include "core/engine/expression_arithmetic.h"
#include "core/engine/number_syntax.h"
#include "core/text/ascii.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quantora {

namespace {

// Stands in the masked copy for every character of a unit name; no name and no typed text
// contains it.
constexpr char kNameMarker = '\0';

constexpr int kInvalidFlag = 100;
constexpr int kMixedReciprocalUnits = 1000;
constexpr int kNumberWithoutUnit = 2000;
// The longest number the quick reading of a number and a unit takes; longer ones take the full
// reading.
constexpr std::size_t kMaxNumberText = 64;

} // namespace

void UnitExpressionReader::FindUnitNames(const std::vector<UnitRow>& rows,
                                         const UnitAliasIndex* aliases) {
    rowTyped_.assign(rows.size(), 0);
    aliasMatches_.clear();
    if (aliases != nullptr) {
        aliases->FindAll(text_, aliasMatches_);
    }
    // A name can stand in the text only if its first and last bytes do: most rows are passed
    // over without a search, and with the index most are not even looked at.
    std::array<bool, 256> present{};
    distinctBytes_.clear();
    for (const char c : structure_) {
        bool& seen = present[static_cast<unsigned char>(c)];
        if (!seen) {
            seen = true;
            distinctBytes_ += c;
        }
    }
    candidateRows_.clear();
    if (aliases != nullptr && aliases->RowCount() == rows.size()) {
        aliases->RowsBeginningWith(distinctBytes_, candidateRows_);
    } else {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            candidateRows_.push_back(r);
        }
    }
    // Names and aliases are taken longest first, a name before an alias of its length, so a
    // longer alias ("inches") wins over the name inside it ("inch") and a name over an alias.
    std::size_t nextAlias = 0;
    for (const std::size_t r : candidateRows_) {
        const std::string& name = rows[r].unit.Name;
        if (name.empty() || !present[static_cast<unsigned char>(name.front())] ||
            !present[static_cast<unsigned char>(name.back())]) {
            continue;
        }
        while (nextAlias < aliasMatches_.size() && aliasMatches_[nextAlias].Length > name.size()) {
            TakeAlias(aliasMatches_[nextAlias++]);
        }
        // Masked characters match no name, so searching on after each match finds exactly what
        // searching again from the start would.
        std::size_t from = 0;
        for (std::size_t at; (at = structure_.find(name, from)) != std::string::npos;) {
            std::fill_n(structure_.begin() + static_cast<std::ptrdiff_t>(at), name.size(),
                        kNameMarker);
            spans_.push_back({at, name.size(), r, false});
            MarkTyped(r);
            from = at + name.size();
        }
    }
    while (nextAlias < aliasMatches_.size()) {
        TakeAlias(aliasMatches_[nextAlias++]);
    }
    // In row order, whichever way each unit was written.
    std::sort(result_.typedUnits.begin(), result_.typedUnits.end());
}

// Takes an alias where no longer name or alias has taken any of its characters.
bool UnitExpressionReader::TakeAlias(const UnitAliasIndex::Match& match) {
    const auto begin = structure_.begin() + static_cast<std::ptrdiff_t>(match.Begin);
    const auto end = begin + static_cast<std::ptrdiff_t>(match.Length);
    if (std::find(begin, end, kNameMarker) != end) {
        return false;
    }
    std::fill(begin, end, kNameMarker);
    spans_.push_back({match.Begin, match.Length, match.Row, true});
    result_.aliasSpans.push_back({match.Row, match.Begin, match.Length});
    MarkTyped(match.Row);
    return true;
}

void UnitExpressionReader::MarkTyped(std::size_t row) {
    if (rowTyped_[row] == 0) {
        rowTyped_[row] = 1;
        result_.typedUnits.push_back(row);
    }
}

void UnitExpressionReader::EncloseUnitNames(const std::vector<UnitRow>& rows) {
    std::sort(spans_.begin(), spans_.end(),
              [](const NameSpan& a, const NameSpan& b) { return a.begin < b.begin; });
    scratchText_.clear();
    scratchStructure_.clear();
    std::size_t copied = 0;
    for (const NameSpan& span : spans_) {
        scratchText_.append(text_, copied, span.begin - copied);
        scratchStructure_.append(structure_, copied, span.begin - copied);
        scratchText_ += '(';
        scratchStructure_ += '(';
        if (span.alias) {
            // The operand names its unit as the list does, so it is found like a typed name.
            const std::string& name = rows[span.row].unit.Name;
            scratchText_ += name;
            scratchStructure_.append(name.size(), kNameMarker);
        } else {
            scratchText_.append(text_, span.begin, span.length);
            scratchStructure_.append(structure_, span.begin, span.length);
        }
        scratchText_ += ')';
        scratchStructure_ += ')';
        copied = span.begin + span.length;
    }
    scratchText_.append(text_, copied);
    scratchStructure_.append(structure_, copied);
    text_.swap(scratchText_);
    structure_.swap(scratchStructure_);
}

void UnitExpressionReader::RemoveSpacesAndCommas() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < structure_.size(); ++i) {
        char c = structure_[i];
        if (c == ' ') {
            continue;
        }
        char t = text_[i];
        if (c == ',') {
            c = '.';
            t = '.';
        }
        structure_[out] = c;
        text_[out] = t;
        ++out;
    }
    structure_.resize(out);
    text_.resize(out);
}

// "-(" and "+(" become "-1(" and "+1(", and a digit or ")" directly before "(" (or a ")"
// directly before a digit) gets a "*" between, so "-(foot)" is -1 * foot and "5(foot)" is
// 5 * foot. Between unit terms side by side, "(foot)11(inch)" or "(foot)(inch)", goes the sign
// of the first term of their group instead; a number after a unit with no unit of its own is
// refused. (Units are enclosed by now: a unit's "(" is followed by the name marker and its ")"
// preceded by it.)
namespace {

// Whether a masked unit name opens at position i of the structure text: "(" and the marker.
bool UnitOpensAt(std::string_view structure, std::size_t i) {
    return i + 1 < structure.size() && structure[i] == '(' && structure[i + 1] == kNameMarker;
}

bool DigitAt(std::string_view structure, std::size_t i) {
    return i < structure.size() && IsAsciiDigit(structure[i]);
}

// Where the number that begins at position i ends: digits and points, then an exponent where
// digits follow its letter and sign.
std::size_t NumberEnd(std::string_view structure, std::size_t i) {
    const std::size_t size = structure.size();
    std::size_t end = i;
    while (DigitAt(structure, end) || (end < size && structure[end] == '.')) {
        ++end;
    }
    if (end < size && (structure[end] == 'e' || structure[end] == 'E')) {
        const bool signed_ =
            end + 1 < size && (structure[end + 1] == '+' || structure[end + 1] == '-');
        if (DigitAt(structure, end + (signed_ ? 2 : 1))) {
            end += signed_ ? 2 : 1;
            while (DigitAt(structure, end)) {
                ++end;
            }
        }
    }
    return end;
}

// Keeps the sign before the first term of each group of terms, one group per open parenthesis:
// the character at position i opens or closes a group or is a sign (not an exponent's).
void NoteGroupSign(std::string_view structure, std::size_t i, std::vector<char>& groupSigns) {
    const char c = structure[i];
    if (c == '(') {
        groupSigns.push_back('+');
    } else if (c == ')') {
        if (groupSigns.size() > 1) {
            groupSigns.pop_back();
        }
    } else if (c == '+' || c == '-') {
        const bool exponentSign = i >= 2 && (structure[i - 1] == 'e' || structure[i - 1] == 'E') &&
                                  (IsAsciiDigit(structure[i - 2]) || structure[i - 2] == '.');
        if (!exponentSign) {
            groupSigns.back() = c;
        }
    }
}

// The operator the reader puts between positions i and i + 1, or '\0' for none. Units side by
// side are joined by the sign of their group; a number after a unit must be the amount of a
// unit that follows it, else it is multiplied in and `bareNumber` is set.
char ImplicitOperator(std::string_view structure, std::size_t i, char groupSign, bool& bareNumber) {
    const char c = structure[i];
    const char next = structure[i + 1];
    const bool unitCloses = c == ')' && i > 0 && structure[i - 1] == kNameMarker;
    if (unitCloses && (IsAsciiDigit(next) || UnitOpensAt(structure, i + 1))) {
        if (IsAsciiDigit(next) && !UnitOpensAt(structure, NumberEnd(structure, i + 1))) {
            // Multiplied in as before, so that a text malformed otherwise as well keeps its
            // message; the caller refuses it if it reads.
            bareNumber = true;
            return '*';
        }
        return groupSign;
    }
    if ((c == '-' || c == '+') && next == '(') {
        return '1';
    }
    if (((IsAsciiDigit(c) || c == ')') && next == '(') || (c == ')' && IsAsciiDigit(next))) {
        return '*';
    }
    return '\0';
}

} // namespace

bool UnitExpressionReader::InsertImplicitOperators() {
    scratchText_.clear();
    scratchStructure_.clear();
    const std::size_t size = structure_.size();
    groupSigns_.assign(1, '+');
    bool bareNumber = false;
    for (std::size_t i = 0; i < size; ++i) {
        scratchText_ += text_[i];
        scratchStructure_ += structure_[i];
        NoteGroupSign(structure_, i, groupSigns_);
        if (i + 1 == size) {
            break;
        }
        const char inserted = ImplicitOperator(structure_, i, groupSigns_.back(), bareNumber);
        if (inserted != '\0') {
            scratchText_ += inserted;
            scratchStructure_ += inserted;
            if (inserted == '1') {
                // "-1(" needs its "*" as well: the sign's "1" multiplies what the parentheses hold.
                scratchText_ += '*';
                scratchStructure_ += '*';
            }
        }
    }
    text_.swap(scratchText_);
    structure_.swap(scratchStructure_);
    return !bareNumber;
}

// Bottom-up evaluation. Returns the evaluation error (0, or 1..6); sets `invalid` on an
// arithmetic fault. The first error stops it.
int UnitExpressionReader::Evaluate(const std::vector<UnitRow>& rows, bool& invalid) {
    auto& nodes = tree_.Nodes();
    for (std::size_t i = nodes.size(); i-- > 0;) {
        ExpressionNode& node = nodes[i];
        if (!node.isOperator) {
            node.resolved = true;
            node.value = node.number;
            node.unitFactor =
                node.unit >= 0 ? rows[result_.typedUnits[node.unit]].unit.Factor : 0.0L;
            continue;
        }
        const ExpressionNode& left = nodes[node.left];
        const ExpressionNode& right = nodes[node.right];
        const int op = node.operatorCode;
        const bool additive = op == OperatorPlus || op == OperatorMinus;
        if (!left.resolved || !right.resolved) {
            if (!additive) {
                return 6;
            }
            node.resolved = false;
            continue;
        }
        const bool leftUnit = left.unit >= 0;
        const bool rightUnit = right.unit >= 0;
        int unit = -1;
        if (additive) {
            if (leftUnit != rightUnit) {
                return 1;
            }
            if (leftUnit && left.unit != right.unit) {
                node.resolved = false; // a sum of different units
                continue;
            }
            unit = left.unit;
        } else if (op == OperatorTimes) {
            if (leftUnit && rightUnit) {
                return 4;
            }
            unit = leftUnit ? left.unit : right.unit;
        } else if (op == OperatorDivide) {
            if (leftUnit && rightUnit) {
                return 4;
            }
            if (rightUnit) {
                return 3;
            }
            unit = left.unit;
        } else {
            if (leftUnit && rightUnit) {
                return 5;
            }
            if (leftUnit || rightUnit) {
                return 2;
            }
        }
        const auto value = ApplyOperator(op, left.value, right.value);
        if (!value) {
            invalid = true;
            return 0;
        }
        node.value = *value;
        node.unit = unit;
        node.unitFactor = left.unit == unit ? left.unitFactor : right.unitFactor;
        node.resolved = true;
    }
    return 0;
}

// The signed sum of the unit terms of the tree in base units. Returns the sum error: 2 for a
// plain number among unit terms, 1 for a term that is neither resolved nor a sum.
int UnitExpressionReader::SumTerms(bool severalOutputs, bool& invalid) {
    const auto& nodes = tree_.Nodes();
    int sumError = 0;
    long double total = 0;
    sumWalk_.clear();
    sumWalk_.push_back({0, 1});
    while (!sumWalk_.empty()) {
        const auto [index, sign] = sumWalk_.back();
        sumWalk_.pop_back();
        const ExpressionNode& node = nodes[index];
        if (node.resolved) {
            if (node.unit < 0) {
                sumError = 2;
                continue;
            }
            long double term = 0;
            if (result_.QuantityReciprocal) {
                if (node.unitFactor == 0) {
                    invalid = true;
                    return sumError;
                }
                term = node.value / node.unitFactor;
            } else {
                term = node.value * node.unitFactor;
            }
            if (sign < 0) {
                term = -term;
            }
            total += term;
            if (!std::isfinite(term) || !std::isfinite(total)) {
                invalid = true;
                return sumError;
            }
            if (severalOutputs) {
                result_.terms.push_back(term);
            }
        } else if (node.operatorCode == OperatorPlus || node.operatorCode == OperatorMinus) {
            // Right first, so the left operand's terms come first in the term list.
            sumWalk_.push_back({node.right, node.operatorCode == OperatorMinus ? -sign : sign});
            sumWalk_.push_back({node.left, sign});
        } else {
            sumError = 1;
        }
    }
    result_.value = total;
    return sumError;
}

void UnitExpressionReader::ReadPieces(const std::vector<UnitRow>& rows,
                                      std::vector<ReadPiece>& pieces) const {
    if (!quick_) {
        SplitIntoPieces(text_, structure_, kNameMarker, pieces);
        return;
    }
    // The quick reading left the text as typed: the number before the one unit, then the unit
    // as it is listed rather than by the symbol typed.
    const NameSpan& span = spans_.front();
    SplitIntoPieces(text_.substr(0, span.begin), structure_.substr(0, span.begin), kNameMarker,
                    pieces);
    std::string number;
    for (const ReadPiece& piece : pieces) {
        number += piece.Text;
    }
    pieces.assign(1, {ReadPiece::Kind::Number, number});
    pieces.push_back({ReadPiece::Kind::Unit, rows[span.row].unit.Name});
}

bool UnitExpressionReader::NamesAUnit(std::string_view typed, const std::vector<UnitRow>& rows,
                                      const UnitAliasIndex* aliases) {
    result_.typedUnits.clear();
    result_.aliasSpans.clear();
    text_.assign(typed);
    structure_.assign(typed);
    spans_.clear();
    FindUnitNames(rows, aliases);
    return !spans_.empty();
}

bool UnitExpressionReader::ReadNumberAndUnit(const std::vector<UnitRow>& rows,
                                             bool severalOutputs) {
    if (spans_.size() != 1) {
        return false;
    }
    const NameSpan& span = spans_.front();
    // After the unit only spaces; before it a number the full reading takes as one operand
    // once spaces go and commas become points: digits and points, and an exponent whose sign
    // follows its "e" at once. Anything else (a sign, an operator) takes the full reading.
    if (structure_.find_first_not_of(' ', span.begin + span.length) != std::string::npos) {
        return false;
    }
    char number[kMaxNumberText];
    std::size_t length = 0;
    for (std::size_t i = 0; i < span.begin; ++i) {
        char c = structure_[i];
        if (c == ' ') {
            continue;
        }
        if (c == ',') {
            c = '.';
        }
        const bool exponentSign = (c == '+' || c == '-') && length > 0 &&
                                  (number[length - 1] == 'e' || number[length - 1] == 'E');
        if (!(IsAsciiDigit(c) || c == '.' || c == 'e' || c == 'E' || exponentSign) ||
            length == sizeof number || (length == 0 && !IsAsciiDigit(c) && c != '.')) {
            return false;
        }
        number[length++] = c;
    }
    const auto value = NumberSyntax(std::string_view(number, length));
    // A number that does not end in a digit ("5.", "5e") is no operand before a unit.
    if (length == 0 || !IsAsciiDigit(number[length - 1]) || !value) {
        return false;
    }
    // As the full reading sums its one term: the amount times the unit's factor, or divided
    // by it for a reciprocal unit.
    const long double factor = rows[span.row].unit.Factor;
    long double term = 0;
    bool invalid = false;
    if (result_.QuantityReciprocal) {
        invalid = factor == 0;
        term = invalid ? 0 : *value / factor;
    } else {
        term = *value * factor;
    }
    invalid = invalid || !std::isfinite(term);
    if (invalid) {
        result_.ReaderErrorCode = kInvalidFlag;
        return true;
    }
    result_.value = 0 + term;
    if (severalOutputs) {
        result_.terms.push_back(term);
    }
    return true;
}

const UnitExpressionResult& UnitExpressionReader::Read(std::string_view typed,
                                                       const std::vector<UnitRow>& rows,
                                                       bool reciprocalKind, bool severalOutputs,
                                                       const UnitAliasIndex* aliases) {
    result_.value = 0;
    result_.ReaderErrorCode = 0;
    result_.QuantityReciprocal = false;
    result_.QuantityHasUnits = true;
    result_.typedUnits.clear();
    result_.terms.clear();
    result_.aliasSpans.clear();
    if (typed.size() > ExpressionTree::kMaxTextLength) {
        text_.clear();
        structure_.clear();
        quick_ = false;
        result_.ReaderErrorCode = kInvalidFlag;
        return result_;
    }

    text_.assign(typed);
    structure_.assign(typed);
    spans_.clear();
    quick_ = false;
    FindUnitNames(rows, aliases);
    if (reciprocalKind && !result_.typedUnits.empty()) {
        result_.QuantityReciprocal = rows[result_.typedUnits.front()].ReciprocalMark;
        for (const std::size_t row : result_.typedUnits) {
            if (rows[row].ReciprocalMark != result_.QuantityReciprocal) {
                result_.ReaderErrorCode = kMixedReciprocalUnits;
                return result_;
            }
        }
    }
    quick_ = ReadNumberAndUnit(rows, severalOutputs);
    if (quick_) {
        return result_;
    }
    EncloseUnitNames(rows);
    RemoveSpacesAndCommas();
    const bool unitsBeforeEveryNumber = InsertImplicitOperators();

    unitNames_.clear();
    for (const std::size_t row : result_.typedUnits) {
        unitNames_.push_back(rows[row].unit.Name);
    }
    if (!tree_.Build(text_, structure_, unitNames_)) {
        result_.ReaderErrorCode = kInvalidFlag;
        return result_;
    }

    bool invalid = false;
    const int evaluationError = Evaluate(rows, invalid);
    int sumError = 0;
    if (!invalid && evaluationError == 0) {
        const ExpressionNode& root = tree_.Nodes().front();
        if (root.resolved && root.unit < 0) {
            result_.QuantityHasUnits = false;
            result_.value = root.value;
        } else {
            sumError = SumTerms(severalOutputs, invalid);
        }
    }
    result_.ReaderErrorCode = (invalid ? kInvalidFlag : 0) + 10 * evaluationError + sumError;
    if (result_.ReaderErrorCode == 0 && !unitsBeforeEveryNumber) {
        result_.ReaderErrorCode = kNumberWithoutUnit;
    }
    if (result_.ReaderErrorCode != 0) {
        result_.terms.clear();
    }
    return result_;
}

} // namespace quantora
