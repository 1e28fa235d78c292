/*
 * Builds the user-facing explanation of the engine's last conversion: how the quantity was read,
 * then the factor or temperature formula behind the result, or, for a refused quantity, the reason
 * and a note on commas that probably meant thousands. Explain is the entry point. It takes the
 * reading source and pieces the engine kept and branches: refused readings go through
 * RefusedExplanation, which gathers name suggestions and runs RefusalReason's fixed chain of
 * checks; other readings are written out by ReadingText and followed by TemperatureLine or
 * FactorLines. SplitIntoPieces turns a read quantity into those pieces by walking a masked copy of
 * the text. Each call builds its result from scratch out of the engine and view it is given.
 */
#include "core/engine/explanation.h"

#include "core/engine/category_kind.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/conversion_view.h"
#include "core/engine/number_syntax.h"
#include "core/engine/quantity_limits.h"
#include "core/engine/reader_messages.h"
#include "core/engine/temperature.h"
#include "core/settings/settings_record.h"
#include "core/text/ascii.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace quantora {

namespace {

// The five binary operator characters; SplitIntoPieces later turns a '+' or '-' in a unary place
// into a Sign piece.
bool IsOperatorChar(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// Folds ASCII letters only; bytes outside A to Z, including code page 1252 letters, are compared
// as they are.
char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Edits between two names ignoring letter case, a swap of two neighbours counting as one (the
// commonest slip: "metre", "inhc").
std::size_t EditDistance(std::string_view a, std::string_view b, std::vector<std::size_t>& table) {
    // Levenshtein distance with adjacent swaps, in a flat (|a|+1) by (|b|+1) table. The caller
    // passes the same vector for every name so its storage is reused. Example "inhc" against
    // "inch": at (4,4) the last two letters are swapped, so at(2,2)+1 = 1 edit.
    const std::size_t width = b.size() + 1;
    table.assign((a.size() + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return table[i * width + j]; };
    // Borders: turning a prefix into the empty string costs one edit per letter.
    for (std::size_t i = 0; i <= a.size(); ++i) {
        at(i, 0) = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        at(0, j) = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = FoldCase(a[i - 1]) == FoldCase(b[j - 1]);
            std::size_t best =
                std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
            // A swap of the last two letters of both prefixes costs one edit from the distance two
            // letters back.
            if (i > 1 && j > 1 && FoldCase(a[i - 1]) == FoldCase(b[j - 2]) &&
                FoldCase(a[i - 2]) == FoldCase(b[j - 1])) {
                best = std::min(best, at(i - 2, j - 2) + 1);
            }
            at(i, j) = best;
        }
    }
    return at(a.size(), b.size());
}

// The words of a whole number below 10^15, as the comma note spells what the user meant.
std::string NumberInWords(std::uint64_t n) {
    static constexpr std::array<const char*, 20> kSmall = {
        "zero",     "one",     "two",     "three",     "four",     "five",    "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::array<const char*, 10> kTens = {
        "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    static constexpr std::array<const char*, 5> kScales = {"", " thousand", " million", " billion",
                                                           " trillion"};
    // Zero is spelled only when it is the whole number; zero groups inside a larger number are
    // skipped.
    if (n == 0) {
        return kSmall[0];
    }
    // Spells a group from 1 to 999, e.g. 342 gives "three hundred forty-two" and 100 gives "one
    // hundred" with no trailing space.
    auto belowThousand = [&](std::uint64_t part) {
        std::string words;
        if (part >= 100) {
            words = std::string(kSmall[part / 100]) + " hundred";
            part %= 100;
            if (part != 0) {
                words += ' ';
            }
        }
        if (part >= 20) {
            words += kTens[part / 10];
            if (part % 10 != 0) {
                words += '-';
                words += kSmall[part % 10];
            }
        } else if (part != 0) {
            words += kSmall[part];
        }
        return words;
    };
    std::string words;
    // The scale starts at 10^12 to match kScales' last entry and drops by 1000 per step. Example
    // 12500: the thousand group is 12 and the unit group is 500, giving "twelve thousand five
    // hundred". The % 1000 on the top group would lose digits from 10^15 up, so CommaNote passes
    // at most fifteen digits.
    std::uint64_t scale = 1'000'000'000'000;
    for (std::size_t s = kScales.size(); s-- > 0; scale /= 1000) {
        const std::uint64_t part = (n / scale) % 1000;
        if (part != 0) {
            if (!words.empty()) {
                words += ' ';
            }
            words += belowThousand(part) + kScales[s];
        }
    }
    return words;
}

// Decides whether an operator gets a space on each side in the reading; '^' and the one other
// operator text tested here are written tight.
bool AllowsSpaces(const ReadPiece& piece) {
    return piece.Type == ReadPiece::Kind::Operator && piece.Text != "^" && piece.Text != "\xB7";
}

} // namespace

void SplitIntoPieces(std::string_view text, std::string_view structure, char nameMarker,
                     std::vector<ReadPiece>& pieces) {
    // `structure` decides what each piece is and `text`, at the same positions, supplies its
    // characters; only the shorter length of the two is read.
    pieces.clear();
    const std::size_t size = std::min(text.size(), structure.size());
    // A '+' or '-' is a sign at the start, after '(', after an operator or after another sign.
    // Example "-5 * -2": both minus signs become Sign pieces and '*' stays an Operator.
    auto unaryPlace = [&] {
        if (pieces.empty()) {
            return true;
        }
        const ReadPiece::Kind last = pieces.back().Type;
        return last == ReadPiece::Kind::Open || last == ReadPiece::Kind::Operator ||
               last == ReadPiece::Kind::Sign;
    };
    std::size_t i = 0;
    while (i < size) {
        const char c = structure[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A name the reader wrapped as "(" plus marker characters becomes one Unit piece without
        // its parentheses; a run of markers with no '(' before it is taken as a name too.
        const bool enclosedName = c == '(' && i + 1 < size && structure[i + 1] == nameMarker;
        if (enclosedName || c == nameMarker) {
            std::size_t begin = enclosedName ? i + 1 : i;
            std::size_t end = begin;
            while (end < size && structure[end] == nameMarker) {
                ++end;
            }
            pieces.push_back({ReadPiece::Kind::Unit, std::string(text.substr(begin, end - begin))});
            // The closing ')' is skipped only when it follows the run, so a name cut off at the
            // end still yields its piece.
            i = (enclosedName && end < size && structure[end] == ')') ? end + 1 : end;
            continue;
        }
        if (IsNumberChar(c)) {
            const std::size_t end = NumberEnd(structure, i);
            // The number's extent comes from `structure` and its characters from `text`; commas
            // become points, so "1,5" is stored as "1.5".
            std::string number(text.substr(i, end - i));
            std::replace(number.begin(), number.end(), ',', '.');
            pieces.push_back({ReadPiece::Kind::Number, std::move(number)});
            i = end;
            continue;
        }
        if (IsOperatorChar(c)) {
            const bool sign = (c == '+' || c == '-') && unaryPlace();
            pieces.push_back(
                {sign ? ReadPiece::Kind::Sign : ReadPiece::Kind::Operator, std::string(1, c)});
            ++i;
            continue;
        }
        if (c == '(' || c == ')') {
            pieces.push_back(
                {c == '(' ? ReadPiece::Kind::Open : ReadPiece::Kind::Close, std::string(1, c)});
            ++i;
            continue;
        }
        // Anything else is a Word, running up to a space, a name marker, an operator or a
        // parenthesis; ReasonOfWord reports these as unknown units.
        std::size_t end = i + 1;
        while (end < size && structure[end] != ' ' && structure[end] != nameMarker &&
               !IsOperatorChar(structure[end]) && structure[end] != '(' && structure[end] != ')') {
            ++end;
        }
        pieces.push_back({ReadPiece::Kind::Word, std::string(text.substr(i, end - i))});
        i = end;
    }
}

std::string ReadingText(const std::vector<ReadPiece>& pieces) {
    using Kind = ReadPiece::Kind;
    std::string text;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const ReadPiece& piece = pieces[k];
        // The first piece acts as if it followed '(' so it never gets a leading space.
        const Kind previous = k > 0 ? pieces[k - 1].Type : Kind::Open;
        const bool afterValue = previous == Kind::Number || previous == Kind::Unit ||
                                previous == Kind::Close || previous == Kind::Word;
        switch (piece.Type) {
        case Kind::Operator:
            // "5 * foot" is five feet: an amount and its unit are written side by side.
            if (piece.Text == "*" && previous == Kind::Number && k + 1 < pieces.size() &&
                pieces[k + 1].Type == Kind::Unit) {
                text += ' ';
            } else if (AllowsSpaces(piece)) {
                text += ' ' + piece.Text + ' ';
            } else {
                text += piece.Text;
            }
            continue;
        case Kind::Unit:
            // Trace [5, foot, +, 11, inch]: "5", " foot", " + ", "11", " inch" gives "5 foot + 11
            // inch".
            if (afterValue) {
                text += ' ';
            } else if (k == 0 ||
                       !(pieces[k - 1].Type == Kind::Operator && pieces[k - 1].Text == "*" &&
                         k >= 2 && pieces[k - 2].Type == Kind::Number)) {
                // A unit alone counts once.
                text += "1 ";
            }
            break;
        case Kind::Number:
        case Kind::Word:
        case Kind::Open:
            // A number or word after a value is set apart by a space; an Open is glued, and Sign
            // and Close pieces below are always glued, giving "-5" and "(5)".
            if (afterValue && piece.Type != Kind::Open) {
                text += ' ';
            }
            break;
        case Kind::Sign:
        case Kind::Close:
            break;
        }
        text += piece.Text;
    }
    return text;
}

std::string CommaNote(std::string_view typed) {
    // Checks each run of number characters in what was typed and returns the note for the first
    // run that looks grouped.
    for (std::size_t i = 0; i < typed.size();) {
        if (!IsNumberChar(typed[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < typed.size() && IsNumberChar(typed[end])) {
            ++end;
        }
        const std::string_view number = typed.substr(i, end - i);
        const auto commas = std::count(number.begin(), number.end(), ',');
        // Two commas always count as grouping; one comma counts only when exactly three digits
        // follow it. Example "12,500": the comma is at 2, digits run from 3 to 6, and 6 - 2 - 1 =
        // 3; "1,5" has one digit and "1,2345" four, so neither counts.
        bool grouping = commas >= 2;
        for (std::size_t c = number.find(','); !grouping && c != std::string_view::npos;
             c = number.find(',', c + 1)) {
            std::size_t digits = c + 1;
            while (digits < number.size() && IsAsciiDigit(number[digits])) {
                ++digits;
            }
            grouping = digits - c - 1 == 3;
        }
        // A number after a letter belongs to a name ("E,3"); a point beside the commas makes
        // the number one that was refused anyway.
        if (grouping && number.find('.') == std::string_view::npos) {
            std::string meant;
            for (const char c : number) {
                if (c != ',') {
                    meant += c;
                }
            }
            std::string note = "the comma is read as the decimal point: write " + meant;
            // Leading zeros are cut before std::stoull, and an all-zero number is spelled as zero.
            const std::size_t first = meant.find_first_not_of('0');
            // At most fifteen characters keeps the value below 10^15 for NumberInWords. Example
            // "1,000,000" gives "... write 1000000 for one million".
            if (meant.size() <= 15) {
                const std::uint64_t value =
                    first == std::string::npos ? 0 : std::stoull(meant.substr(first));
                note += " for " + NumberInWords(value);
            }
            return note;
        }
        i = end;
    }
    return {};
}

std::string_view ClosestName(std::string_view word, const std::vector<NameSuggestion>& names) {
    // A third of the word's length, at least one: "fot" allows 1 edit and "kilogramm" allows 3.
    // Starting bestDistance at allowed + 1 keeps only names within that limit.
    const std::size_t allowed = std::max<std::size_t>(1, word.size() / 3);
    std::vector<std::size_t> row;
    std::string_view best;
    std::size_t bestDistance = allowed + 1;
    for (const NameSuggestion& name : names) {
        const std::size_t length = name.Written.size();
        const std::size_t difference =
            length > word.size() ? length - word.size() : word.size() - length;
        // The length difference is a lower bound on the edit distance, so such names are skipped
        // without building the table; as the limit tightens, more are skipped.
        if (difference >= bestDistance) {
            continue;
        }
        const std::size_t distance = EditDistance(word, name.Written, row);
        // Strictly less keeps the earlier name on a tie, so the order of `names` settles ties.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name.UnitName;
        }
    }
    return best;
}

// The reasons the refusal's code gives before the text is looked at.
std::optional<std::string> ReasonOfCode(int code, std::size_t typedLength) {
    // The two engine codes come first, then the length limit, then the reader's code ranges; a
    // code below 1000 with a short text yields nothing and leaves the decision to the text checks.
    if (code == kNoInputUnitCode) {
        return "no input unit is selected";
    }
    if (code == kResultTooLargeCode) {
        return "the result is too large";
    }
    if (typedLength > kMaxQuantityLength) {
        return "the quantity is too long: at most " + std::to_string(kMaxQuantityLength) +
               " characters are read";
    }
    // Codes from 2000 up all give kNumberWithoutUnit, and codes from 1000 up give the mixing
    // message.
    if (code >= 2000) {
        return std::string(kNumberWithoutUnit);
    }
    if (code >= 1000) {
        return "reciprocal and direct units cannot be mixed in one quantity";
    }
    return std::nullopt;
}

bool ParenthesesBalance(const std::vector<ReadPiece>& pieces) {
    // Depth may never go below zero on the way and must end at zero, so ")(" fails at its first
    // piece even though the counts match.
    int depth = 0;
    for (const ReadPiece& piece : pieces) {
        depth += piece.Type == ReadPiece::Kind::Open    ? 1
                 : piece.Type == ReadPiece::Kind::Close ? -1
                                                        : 0;
        if (depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

// The first word that is no unit, with the closest name where one is close.
std::optional<std::string> ReasonOfWord(const std::vector<ReadPiece>& pieces,
                                        const std::vector<NameSuggestion>& names,
                                        bool unitsAllowed) {
    // Only the first Word is reported. In a temperature any word is refused, because units are not
    // allowed there.
    for (const ReadPiece& piece : pieces) {
        if (piece.Type != ReadPiece::Kind::Word) {
            continue;
        }
        if (!unitsAllowed) {
            return "a temperature is a number alone: \"" + piece.Text + "\" cannot be read";
        }
        std::string reason = "unknown unit \"" + piece.Text + "\"";
        const std::string_view closest = ClosestName(piece.Text, names);
        if (!closest.empty()) {
            reason += "; did you mean ";
            reason += closest;
            reason += '?';
        }
        return reason;
    }
    return std::nullopt;
}

// A number that does not read: why.
std::string ReasonOfNumber(const std::string& text) {
    // Commas are already points at this stage, so "1,2.5" shows up here as two points.
    if (std::count(text.begin(), text.end(), '.') > 1) {
        return "more than one decimal point in " + text + " (a comma is read as the decimal point)";
    }
    // An 'e' or 'E' with a digit before it makes the text an exponent number that failed to read,
    // reported as too large (e.g. "1e5000"); "e5" has no digit before, so it is "not a number".
    const std::size_t mantissa = text.find_first_of("eE");
    if (mantissa != std::string::npos && mantissa > 0 &&
        text.find_first_of("0123456789") < mantissa) {
        return "the number is too large";
    }
    return "\"" + text + "\" is not a number";
}

// The first piece out of place: an operator with nothing on one side, empty parentheses, a
// number that does not read, a division by a zero written out.
std::optional<std::string> ReasonOfPieces(const std::vector<ReadPiece>& pieces) {
    using Kind = ReadPiece::Kind;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const ReadPiece& piece = pieces[k];
        const bool last = k + 1 == pieces.size();
        // A last piece behaves as if a ')' followed it, so a trailing operator is caught by the
        // "nothing after" test.
        const Kind next = last ? Kind::Close : pieces[k + 1].Type;
        if (piece.Type == Kind::Operator || piece.Type == Kind::Sign) {
            // "5 +" and "5 + * 3" both give "nothing after '+'".
            if (last || next == Kind::Close || next == Kind::Operator) {
                return "nothing after '" + piece.Text + "'";
            }
            // Signs are exempt from "nothing before" because a sign stands in front of its
            // operand, as in "(-5)".
            if (piece.Type == Kind::Operator &&
                (k == 0 || pieces[k - 1].Type == Kind::Open ||
                 pieces[k - 1].Type == Kind::Operator || pieces[k - 1].Type == Kind::Sign)) {
                return "nothing before '" + piece.Text + "'";
            }
        }
        if (piece.Type == Kind::Open && next == Kind::Close) {
            return "nothing between '(' and ')'";
        }
        if (piece.Type == Kind::Number && !NumberSyntax(piece.Text)) {
            return ReasonOfNumber(piece.Text);
        }
        // Only a zero written right after '/' is caught here; "/ (2-2)" is left to
        // ReasonOfEvaluation. NumberSyntax yields a value only when the number reads.
        if (piece.Type == Kind::Operator && piece.Text == "/" && next == Kind::Number) {
            if (const auto divisor = NumberSyntax(pieces[k + 1].Text); divisor && *divisor == 0) {
                return "division by zero";
            }
        }
    }
    return std::nullopt;
}

// What the evaluation of units refused, from the refusal's code; else a result out of range.
std::string ReasonOfEvaluation(const std::vector<ReadPiece>& pieces, int code) {
    // The tens digit of the code's last two digits names the refused combination, e.g. 1023 gives
    // 23 / 10 = 2, "a unit raised to a power"; failing that, the units digit.
    switch ((code % 100) / 10) {
    case 1:
        return "'+' or '-' between an amount with a unit and a number without one";
    case 2:
        return "a unit raised to a power";
    case 3:
        return "a number divided by a unit";
    case 4:
        return "units multiplied or divided by each other";
    case 5:
        return "a power with units";
    case 6:
        return "'*', '/' or '^' applied to a sum of different units";
    default:
        break;
    }
    const int sum = code % 10;
    if (sum == 1) {
        return "'*', '/' or '^' applied to a sum of different units";
    }
    if (sum == 2) {
        return "a number without a unit in a sum of units";
    }
    // A division by a parenthesised group may have had a zero divisor that ReasonOfPieces could
    // not see, so the message names both causes.
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
        if (pieces[k].Type == ReadPiece::Kind::Operator && pieces[k].Text == "/" &&
            pieces[k + 1].Type == ReadPiece::Kind::Open) {
            return "division by zero or a result too large";
        }
    }
    return "the result is too large";
}

std::string RefusalReason(const std::vector<ReadPiece>& pieces, int code,
                          const std::vector<NameSuggestion>& names, bool unitsAllowed,
                          std::size_t typedLength) {
    // The order sets which fault is named: balance is checked before words, so "(fot" reports the
    // parenthesis, and unknown words are checked before misplaced pieces.
    if (std::optional<std::string> reason = ReasonOfCode(code, typedLength)) {
        return *reason;
    }
    if (pieces.empty()) {
        return "there is nothing to read, only spaces";
    }
    if (!ParenthesesBalance(pieces)) {
        return "unbalanced parenthesis";
    }
    if (std::optional<std::string> reason = ReasonOfWord(pieces, names, unitsAllowed)) {
        return *reason;
    }
    if (std::optional<std::string> reason = ReasonOfPieces(pieces)) {
        return *reason;
    }
    return ReasonOfEvaluation(pieces, code);
}

std::string ExplanationNumber(long double value) {
    std::array<char, 64> buffer{};
    // General format with ten significant digits drops trailing zeros, e.g. 0.3048 and
    // 3.280839895.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::general, 10);
    std::string text(buffer.data(), written.ptr);
    // Exponents as the result field writes them: "1e-09" reads better as "1E-9".
    const std::size_t exponent = text.find('e');
    if (exponent != std::string::npos) {
        std::string digits = text.substr(exponent + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        // Strips the exponent's sign and leading zeros: "1e-09" gives "-09", then "9", then
        // "1E-9"; "3e+20" gives "3E20".
        digits.erase(0, digits.find_first_not_of("+-0"));
        text = text.substr(0, exponent) + (negative ? "E-" : "E") + digits;
    }
    return text;
}

std::string TemperatureFormula(std::string_view output, std::string_view input, long double slope,
                               long double offset) {
    // Degree sizes of the scales stand in small ratios (9/5, 4/5): written as the fraction.
    std::string factor;
    // A slope of 1 gets no factor at all, as from °C to K.
    if (std::fabs(slope - 1) > 1e-12L) {
        factor = ExplanationNumber(slope);
        // Tries denominators 2 to 9 and takes the first one that makes the numerator whole: 1.8
        // fails at 2, 3 and 4 and gives 9/5 at 5; 0.5555… gives 5/9 at 9. If none fits, the
        // decimal from ExplanationNumber stays.
        for (int denominator = 2; denominator <= 9; ++denominator) {
            const long double numerator = slope * denominator;
            if (std::fabs(numerator - std::round(numerator)) < 1e-9L) {
                factor = std::to_string(static_cast<long long>(std::round(numerator))) + '/' +
                         std::to_string(denominator);
                break;
            }
        }
    }
    // Zero points are given to the hundredth of a degree (32, 273.15, 459.67): the formula shows
    // such a figure, shifting the input before scaling where that gives it ("(°F - 32) × 5/9").
    const auto round = [](long double value) {
        // True when the value is a whole number of hundredths, within 1e-6.
        return std::fabs(value * 100 - std::round(value * 100)) < 1e-6L;
    };
    std::string formula = std::string(output) + " = ";
    // shift is the input value at which the output is zero. For °C from °F, slope 5/9 and offset
    // -17.77…; the offset is not on a hundredth but the shift is 32, so the formula is "(°F - 32)
    // × 5/9".
    const long double shift = factor.empty() ? 0 : -offset / slope;
    if (!factor.empty() && std::fabs(offset) > 1e-9L && !round(offset) && round(shift)) {
        formula += '(' + std::string(input) + (shift > 0 ? " - " : " + ") +
                   ExplanationNumber(std::fabs(shift)) + ") \xD7 " + factor;
        return formula;
    }
    formula += std::string(input);
    if (!factor.empty()) {
        formula += " \xD7 " + factor;
    }
    // Otherwise the offset follows the factor: °F from °C with offset 32 gives "°F = °C × 9/5 +
    // 32".
    if (std::fabs(offset) > 1e-9L) {
        formula += offset < 0 ? " - " : " + ";
        formula += ExplanationNumber(std::fabs(offset));
    }
    return formula;
}

namespace {

// The shortest way of writing a unit in a formula: its symbol with a degree sign, else its
// shortest symbol, else its name.
std::string ShortName(const ConversionEngine& engine, std::string_view name) {
    const auto& rows = engine.UnitRows();
    // If no row has this name, row stays at rows.size(), no alias entry matches, and the name
    // itself is returned.
    std::size_t row = rows.size();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].unit.Name == name) {
            row = r;
            break;
        }
    }
    std::string_view best;
    for (const UnitAliasIndex::Entry& entry : engine.Aliases().Entries()) {
        if (entry.Row != row || !entry.Symbol) {
            continue;
        }
        const bool degree = !entry.Text.empty() && entry.Text.front() == '\xB0';
        const bool bestDegree = !best.empty() && best.front() == '\xB0';
        // A degree-sign symbol beats any other; among symbols that both have or both lack one, the
        // shorter wins, and ties keep the first entry.
        if (best.empty() || (degree && !bestDegree) ||
            (degree == bestDegree && entry.Text.size() < best.size())) {
            best = entry.Text;
        }
    }
    return std::string(best.empty() ? name : best);
}

std::string FactorLine(std::string_view from, std::string_view to, long double factor) {
    // Example: ("foot", "metre", 0.3048) gives "1 foot = 0.3048 metre".
    return "1 " + std::string(from) + " = " + ExplanationNumber(factor) + ' ' + std::string(to);
}

} // namespace

namespace {

// Why the quantity was refused, with the comma note where it applies.
Explanation RefusedExplanation(const ConversionEngine& engine,
                               const std::vector<ReadPiece>& pieces) {
    // Each unit suggests itself by its own name, and each alias suggests the name of its row; the
    // string_views point into engine data, used only within this call.
    std::vector<NameSuggestion> names;
    for (const UnitRow& row : engine.UnitRows()) {
        names.push_back({row.unit.Name, row.unit.Name});
    }
    for (const UnitAliasIndex::Entry& entry : engine.Aliases().Entries()) {
        if (entry.Row < engine.UnitRows().size()) {
            names.push_back({entry.Text, engine.UnitRows()[entry.Row].unit.Name});
        }
    }
    Explanation explanation;
    explanation.Refused = true;
    // The comma note comes from the typed text, so it appears beside the reason of a refusal too.
    explanation.Note = CommaNote(engine.LastQuantityText());
    explanation.Lines.push_back(RefusalReason(pieces, engine.LastReaderCode(), names,
                                              engine.CategoryKind() != KindTemperature,
                                              engine.LastQuantityText().size()));
    return explanation;
}

// The formula from the input scale to the output scale; nothing for one scale to itself.
std::optional<std::string> TemperatureLine(const ConversionEngine& engine,
                                           const ConversionView& view,
                                           const std::string& inputName) {
    // Needs a valid focused output row and a known input scale; Plain readings supply the input
    // name, while other sources leave it empty and get no formula.
    const int output = view.OutputItemIndex();
    if (output < 0 || output >= view.UnitCount() || inputName.empty()) {
        return std::nullopt;
    }
    const std::string outputName = view.OutputUnitText(output);
    if (outputName == inputName) {
        return std::nullopt;
    }
    const long double inputZero = engine.LastConversion().InputFactor;
    const long double outputZero = engine.LastConversion().OutputFactor;
    // The conversion is linear, so the output at input 0 is the offset and the output at 1 minus
    // that offset is the slope per degree.
    const long double offset =
        ConvertTemperatureValue(0, inputName, inputZero, outputName, outputZero);
    const long double slope =
        ConvertTemperatureValue(1, inputName, inputZero, outputName, outputZero) - offset;
    return TemperatureFormula(ShortName(engine, outputName), ShortName(engine, inputName), slope,
                              offset);
}

// The factor of each input unit to the one output unit (both ways for a single input unit),
// or the constant between a reciprocal unit and a plain one.
std::string FactorLines(const ConversionEngine& engine, const ConversionView& view,
                        ReadingSource source, const std::string& inputName) {
    // The one output unit is the first selected output row; Explain calls this only when exactly
    // one output is selected.
    const std::string outputName = view.OutputUnitText(view.FirstSelectedOutput());
    const long double outputFactor = engine.LastConversion().OutputFactor;
    std::vector<std::pair<std::string, long double>> inputs;
    // A Plain reading has the single input unit from the view with the conversion's input factor;
    // a Units reading uses each unit typed, with its own factor.
    if (source == ReadingSource::Plain) {
        inputs.emplace_back(inputName, engine.LastConversion().InputFactor);
    } else {
        for (const std::size_t row : engine.TypedUnits()) {
            inputs.emplace_back(engine.UnitRows()[row].unit.Name,
                                engine.UnitRows()[row].unit.Factor);
        }
    }
    std::string factors;
    // An empty string tells Explain to add no line; a zero output factor would make every ratio a
    // division by zero.
    if (inputs.empty() || outputFactor == 0) {
        return factors;
    }
    const bool outputReciprocal = engine.IsReciprocalUnit(outputName);
    for (const auto& [name, factor] : inputs) {
        // The output unit itself and units with a zero factor are skipped, since neither gives a
        // meaningful line.
        if (name == outputName || factor == 0) {
            continue;
        }
        const bool inputReciprocal = engine.IsReciprocalUnit(name);
        if (!factors.empty()) {
            factors += "; ";
        }
        if (inputReciprocal != outputReciprocal) {
            // The one unit is the other's constant divided by it.
            const long double constant =
                inputReciprocal ? factor / outputFactor : outputFactor / factor;
            factors += ShortName(engine, outputName) + " = " + ExplanationNumber(constant) + " / " +
                       ShortName(engine, name);
            continue;
        }
        // For two direct units the ratio is input over output factor, e.g. foot 0.3048 over metre
        // 1 gives 0.3048; for two reciprocal units it is the inverse.
        const long double ratio = inputReciprocal ? outputFactor / factor : factor / outputFactor;
        factors += FactorLine(name, outputName, ratio);
        // A single input unit also gets the reverse line, e.g. "1 metre = 3.280839895 foot".
        if (inputs.size() == 1) {
            factors += "; " + FactorLine(outputName, name, 1 / ratio);
        }
    }
    return factors;
}

} // namespace

Explanation Explain(const ConversionEngine& engine, const ConversionView& view,
                    const SettingsRecord& settings) {
    Explanation explanation;
    const ReadingSource source = engine.LastReadingSource();
    // Nothing was read, or the field was empty, so the explanation stays empty and Empty() is
    // true.
    if (source == ReadingSource::None || source == ReadingSource::Empty) {
        return explanation;
    }
    std::vector<ReadPiece> pieces;
    engine.LastReadingPieces(pieces);
    if (source == ReadingSource::Refused) {
        return RefusedExplanation(engine, pieces);
    }

    const bool temperature = engine.CategoryKind() == KindTemperature;
    std::string reading = ReadingText(pieces);
    std::string inputName;
    if (source == ReadingSource::Plain) {
        // A temperature takes the focused input row; other categories take FirstSelectedInput,
        // which falls back to row 0.
        const int input = temperature ? view.InputItemIndex() : view.FirstSelectedInput();
        if (input < 0 || input >= view.UnitCount()) {
            return explanation;
        }
        inputName = view.InputUnitText(input);
        const bool expression = std::any_of(pieces.begin(), pieces.end(), [](const ReadPiece& p) {
            return p.Type == ReadPiece::Kind::Operator;
        });
        // A plain reading names its input unit, and an expression is wrapped first: "2 + 3" in
        // foot reads "(2 + 3) foot".
        reading = (expression ? '(' + reading + ')' : reading) + ' ' + inputName;
    }
    explanation.Lines.push_back("read as " + reading);
    explanation.Note = CommaNote(engine.LastQuantityText());

    // A split or Show All Results gives many factors: the reading alone says enough.
    if (settings.split) {
        return explanation;
    }
    if (temperature) {
        if (std::optional<std::string> formula = TemperatureLine(engine, view, inputName)) {
            explanation.Lines.push_back(std::move(*formula));
        }
        return explanation;
    }
    // Factor lines are shown only for exactly one output unit, with no gauge offset, and not for a
    // compound reading.
    if (view.OutputSelectedCount() != 1 || engine.GaugeOffset() != 0 ||
        source == ReadingSource::Compound) {
        return explanation;
    }
    if (std::string factors = FactorLines(engine, view, source, inputName); !factors.empty()) {
        explanation.Lines.push_back(std::move(factors));
    }
    return explanation;
}

} // namespace quantora
