/*
 * Orders names for sorted lists: bytes compare after ASCII case folding, and where both names
 * reach a digit the two digit runs compare by value, as text, so any length works. DigitRun serves
 * both comparisons by dropping leading zeros and moving the caller's position past the run. Names
 * that tie are settled by CompareFoldedNames.
 */
#include "core/text/name_order.h"

#include "core/text/ascii.h"
#include "core/text/name_folding.h"

#include <cstddef>

namespace quantora {
namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of a run from `at` on, without its leading zeros; `at` moves past the run.
std::string_view DigitRun(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == '0') {
        ++at;
    }
    const std::size_t start = at;
    while (at < text.size() && Digit(text[at])) {
        ++at;
    }
    return text.substr(start, at - start);
}

unsigned char Folded(char c) {
    return static_cast<unsigned char>(AsciiLower(c));
}

} // namespace

// Each argument must start at its run; anything after the run is ignored. Example: "010" and "9"
// reduce to "10" and "9", and the longer run wins, giving 1.
int CompareDigitRuns(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    const std::string_view x = DigitRun(a, i);
    const std::string_view y = DigitRun(b, j);
    // Compared as text, without converting: a run may be longer than any integer.
    if (x.size() != y.size()) {
        return x.size() < y.size() ? -1 : 1;
    }
    const int order = x.compare(y);
    return (order > 0) - (order < 0);
}

int CompareNamesInOrder(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Only a digit on both sides starts a run comparison; a digit against a letter compares as
        // a byte.
        if (Digit(a[i]) && Digit(b[j])) {
            const std::size_t startA = i;
            const std::size_t startB = j;
            DigitRun(a, i);
            DigitRun(b, j);
            if (const int order =
                    CompareDigitRuns(a.substr(startA, i - startA), b.substr(startB, j - startB));
                order != 0) {
                return order;
            }
            continue;
        }
        const unsigned char x = Folded(a[i]);
        const unsigned char y = Folded(b[j]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    // Reached when every run and byte matched, e.g. "a07" against "a7"; the folded bytes then put
    // "a07" first since '0' < '7'.
    return CompareFoldedNames(a, b);
}

} // namespace quantora
