#pragma once

#include <string_view>

namespace quantora {

// The order of every sorted view of names (unit lists, category lists, the management lists):
// letter case is ignored as CompareFoldedNames ignores it, and a run of digits compares by its
// value, so "base 2", "base 3" ... "base 10" read in counting order. Leading zeros carry no
// weight; names equal by this rule fall back on CompareFoldedNames, so the order is total.
// Negative, zero or positive like strcmp.
int CompareNamesInOrder(std::string_view a, std::string_view b);

// Two runs of decimal digits by their value, leading zeros aside; any length.
int CompareDigitRuns(std::string_view a, std::string_view b);

inline bool NameBefore(std::string_view a, std::string_view b) {
    return CompareNamesInOrder(a, b) < 0;
}

} // namespace quantora
