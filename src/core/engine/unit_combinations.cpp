#include "core/engine/unit_combinations.h"

#include "core/text/ascii.h"

#include <algorithm>
#include <cmath>

namespace quantora {
namespace {

// 1 plus 922 units in the last place of an 80-bit 1: a value that reaches the next integer
// when multiplied by it is a whole unit that lost its last bits to rounding.
constexpr long double kSnap = 1.0L + 922.0L / 9223372036854775808.0L;

// Remainders below this part of their term are rounding noise and are dropped.
constexpr long double kNegligibleRatio = 1e12L;

// Markers that overwrite unit names in the working copy of the quantity text; control
// characters never occur in unit names or typed input.
constexpr char kSelectedMarker = '\x01';
constexpr char kDeselectedMarker = '\x02';

long double Int(long double value) {
    return std::trunc(value);
}

// The next whole number away from zero: Int(h) + 1 for positive h, Int(h) - 1 for negative.
long double NextWhole(long double value) {
    return value < 0 ? Int(value) - 1 : Int(value) + 1;
}

// True when h is a whole unit short of NextWhole(h) only by rounding in its last bits; the
// snap works away from zero, so negative amounts snap like positive ones.
bool SnapsUp(long double value) {
    return Int(value * kSnap) == NextWhole(value);
}

class UnitConverter {
public:
    UnitConverter(std::span<const long double> factors, bool reciprocal)
        : factors_(factors), reciprocal_(reciprocal) {}
    long double ToUnits(long double base, std::size_t row) const {
        return reciprocal_ ? base * factors_[row] : base / factors_[row];
    }
    long double ToBase(long double amount, std::size_t row) const {
        return reciprocal_ ? amount / factors_[row] : amount * factors_[row];
    }

private:
    std::span<const long double> factors_;
    bool reciprocal_;
};

bool PassedInScan(char c) {
    return c == ' ' || c == '*' || c == '/' || c == ',' || c == '.' || c == '^' || IsAsciiDigit(c);
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}
bool IsExponentLetter(char c) {
    return c == 'e' || c == 'E';
}

struct ScanStop {
    std::ptrdiff_t position; // the stop character, -1 for the start or size for the end
    bool insideParentheses;
};

// Walks left from position over the amount and operators of a term, to the sign or other
// character that ends it.
ScanStop ScanLeft(const std::string& marked, std::ptrdiff_t position) {
    int depth = 0;
    std::ptrdiff_t i = position;
    while (i >= 0) {
        const char c = marked[i];
        if (PassedInScan(c)) {
            --i;
        } else if (c == ')') {
            ++depth;
            --i;
        } else if (c == '(') {
            if (depth == 0) {
                return {i, true};
            }
            --depth;
            --i;
        } else if (IsSign(c)) {
            if (depth > 0) {
                --i;
                continue;
            }
            std::ptrdiff_t j = i - 1;
            while (j >= 0 && marked[j] == ' ') {
                --j;
            }
            if (j >= 0 && IsExponentLetter(marked[j])) {
                i = j - 1; // an exponent sign: the number goes on left of the letter
                continue;
            }
            return {i, false};
        } else if (IsExponentLetter(c) && depth > 0) {
            --i;
        } else {
            return {i, false};
        }
    }
    return {-1, false};
}

// Walks right from position to the sign, closing parenthesis or other character that ends the
// term; the stop character itself stays in the text.
ScanStop ScanRight(const std::string& marked, std::ptrdiff_t position) {
    int depth = 0;
    const auto size = static_cast<std::ptrdiff_t>(marked.size());
    std::ptrdiff_t i = position;
    // A number belongs to the term only after an operator ("foot / 2"); one that follows the
    // unit directly is the amount of the next term ("5 ft 11 in").
    char lastSeen = '\0';
    while (i < size) {
        const char c = marked[i];
        const bool numeric = IsAsciiDigit(c) || c == '.' || c == ',';
        if (numeric && depth == 0 &&
            !(lastSeen == '*' || lastSeen == '/' || lastSeen == '^' || IsAsciiDigit(lastSeen) ||
              lastSeen == '.' || lastSeen == ',' || IsExponentLetter(lastSeen))) {
            return {i, false};
        }
        if (c != ' ') {
            lastSeen = c;
        }
        if (PassedInScan(c)) {
            ++i;
        } else if (c == '(') {
            ++depth;
            ++i;
        } else if (c == ')') {
            if (depth == 0) {
                return {i, true};
            }
            --depth;
            ++i;
        } else if (IsSign(c)) {
            if (depth == 0) {
                return {i, false};
            }
            ++i;
        } else if (IsExponentLetter(c)) {
            if (depth > 0) {
                ++i;
                continue;
            }
            std::ptrdiff_t j = i + 1;
            while (j < size && marked[j] == ' ') {
                ++j;
            }
            if (j < size && IsSign(marked[j])) {
                i = j + 1;
                continue;
            }
            return {i, false};
        } else {
            return {i, false};
        }
    }
    return {size, false};
}

void MarkOccurrences(std::string& marked, std::string_view name, char marker) {
    if (name.empty()) {
        return;
    }
    for (std::size_t at = marked.find(name); at != std::string::npos;
         at = marked.find(name, at + name.size())) {
        marked.replace(at, name.size(), name.size(), marker);
    }
}

} // namespace

bool MagnitudeBefore(bool markA, long double factorA, bool markB, long double factorB) {
    if (markA != markB) {
        return !markA;
    }
    return markA ? factorA < factorB : factorA > factorB;
}

std::vector<long double> SplitTerms(std::span<const long double> factors,
                                    std::span<const long double> terms, bool reciprocalOutputs) {
    const std::size_t m = factors.size();
    std::vector<long double> amounts(m, 0.0L);
    if (m == 0) {
        return amounts;
    }
    const UnitConverter convert(factors, reciprocalOutputs);

    // Each term from the largest unit down: whole units, the rest to the next unit.
    for (const long double term : terms) {
        long double h = convert.ToUnits(term, 0);
        for (std::size_t i = 1; i <= m; ++i) {
            if (i == m) {
                amounts[m - 1] += h;
                break;
            }
            if (SnapsUp(h)) {
                h = NextWhole(h);
            }
            amounts[i - 1] += Int(h);
            h = convert.ToBase(h - Int(h), i - 1);
            if (h == 0 || term / h > kNegligibleRatio) {
                break;
            }
            h = convert.ToUnits(h, i);
        }
    }

    // Carry: the sums of several terms may make a whole larger unit (or, with negative terms,
    // leave too many); settle each unit from the largest down against the total below it.
    for (std::size_t i = 0; i + 1 < m; ++i) {
        long double total = 0;
        for (std::size_t k = i; k < m; ++k) {
            total += convert.ToBase(amounts[k], k);
        }
        long double g = convert.ToUnits(total, i);
        long double whole = Int(g);
        if (SnapsUp(g)) {
            whole = NextWhole(g);
            g = g * kSnap;
        }
        long double partial = 0;
        std::size_t j = i;
        for (;; ++j) {
            partial += convert.ToBase(amounts[j], j);
            if (Int(convert.ToUnits(partial, i)) == whole || j == m - 1) {
                break;
            }
        }
        amounts[i] = whole;
        for (std::size_t k = i + 1; k < j; ++k) {
            amounts[k] = 0;
        }
        const long double rest = partial - convert.ToBase(Int(g), i);
        if (j != i) {
            amounts[j] = convert.ToUnits(rest, j);
        } else {
            amounts[j + 1] += convert.ToUnits(rest, j + 1);
        }
    }
    return amounts;
}

void CarryShownAmounts(std::span<const long double> factors, std::span<long double> amounts,
                       bool reciprocalOutputs,
                       const std::function<long double(long double)>& shown) {
    const std::size_t m = std::min(factors.size(), amounts.size());
    const UnitConverter convert(factors, reciprocalOutputs);
    for (std::size_t i = m; i-- > 1;) {
        const long double amount = shown(amounts[i]);
        const long double unitAbove = shown(convert.ToUnits(convert.ToBase(1, i - 1), i));
        if (!std::isfinite(amount) || !(std::fabs(amount) >= unitAbove)) {
            continue;
        }
        const long double sign = amount < 0 ? -1 : 1;
        amounts[i - 1] += sign;
        // Exactly a unit as shown leaves nothing: the rest is below what the row shows.
        amounts[i] = amount == sign * unitAbove
                         ? 0
                         : amounts[i] - sign * convert.ToUnits(convert.ToBase(1, i - 1), i);
    }
}

std::string CombinationItem(std::string_view unitName, std::string_view valueText,
                            int multiformat) {
    std::string item;
    switch (multiformat) {
    case 1:
        item.append(valueText).append(" ").append(unitName);
        break;
    case 2:
        item.append(unitName).append(" (").append(valueText).append(")");
        break;
    default:
        item.append("(").append(valueText).append(") ").append(unitName);
        break;
    }
    return item;
}

std::string CombinationText(std::span<const std::string> unitNames,
                            std::span<const std::string> valueTexts, int multiformat) {
    std::string text;
    for (std::size_t k = 0; k < unitNames.size() && k < valueTexts.size(); ++k) {
        if (k > 0) {
            text += " + ";
        }
        text += CombinationItem(unitNames[k], valueTexts[k], multiformat);
    }
    return text;
}

std::string TermTemplate(std::string_view unitName, int multiformat, bool first) {
    const std::string item = CombinationItem(unitName, "0", multiformat);
    return first ? item : " + " + item;
}

std::string DropDeselectedTerms(std::string_view text, std::span<const TypedTerm> typedUnits) {
    std::string result(text);
    std::string marked(text);
    // Symbols and aliases where the reader found them first, so that a name inside a longer
    // alias ("inch" in "inches") is not marked on its own.
    for (const TypedTerm& unit : typedUnits) {
        for (const auto& [begin, length] : unit.AliasSpans) {
            if (begin + length <= marked.size()) {
                marked.replace(begin, length, length,
                               unit.Selected ? kSelectedMarker : kDeselectedMarker);
            }
        }
    }
    for (const TypedTerm& unit : typedUnits) {
        MarkOccurrences(marked, unit.Name, unit.Selected ? kSelectedMarker : kDeselectedMarker);
    }

    for (std::size_t s = marked.find(kDeselectedMarker); s != std::string::npos;
         s = marked.find(kDeselectedMarker)) {
        const std::size_t runEnd =
            std::min(marked.find_first_not_of(kDeselectedMarker, s), marked.size());
        ScanStop left = ScanLeft(marked, static_cast<std::ptrdiff_t>(s) - 1);
        ScanStop right = ScanRight(marked, static_cast<std::ptrdiff_t>(runEnd));
        // A term alone inside parentheses takes the parentheses with it.
        while (left.insideParentheses && right.insideParentheses) {
            left = ScanLeft(marked, left.position - 1);
            right = ScanRight(marked, right.position + 1);
        }
        std::size_t from = 0;
        if (left.position >= 0) {
            const auto position = static_cast<std::size_t>(left.position);
            from = IsSign(marked[position]) ? position : position + 1;
        }
        const auto to = static_cast<std::size_t>(right.position);
        result.erase(from, to - from);
        marked.erase(from, to - from);
    }

    const std::size_t first = result.find_first_not_of(' ');
    if (first != std::string::npos && result[first] == '+') {
        result.erase(first, 1);
    }
    return std::string(TrimSpaces(result));
}

std::string AddSelectedTerms(std::string_view text, std::span<const std::string> addedUnits,
                             bool noTypedUnits, int multiformat) {
    std::string result(text);
    result.erase(result.find_last_not_of(' ') + 1);
    for (std::size_t k = 0; k < addedUnits.size(); ++k) {
        result += TermTemplate(addedUnits[k], multiformat, noTypedUnits && k == 0);
    }
    return result;
}

} // namespace quantora
