#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// Names are matched in one of two ways: exactly (same bytes), or ignoring letter case, where
// only the ASCII letters A to Z are folded to a to z and every other byte stays as it is
// ("é" and "É" stay different).

std::string FoldName(std::string_view name);
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Orders two names by their folded bytes compared as unsigned values, a prefix first.
// Negative, zero or positive like strcmp.
int CompareFoldedNames(std::string_view a, std::string_view b);

// Where a typed name stands among `count` names (`nameAt(i)` gives the i-th): the exact name
// first, else the first name that matches ignoring letter case; -1 when none does. This is how
// every name the user types (a category, a unit, a remembered selection) is found.
template <typename NameAt> int FindName(int count, std::string_view wanted, NameAt nameAt) {
    int folded = -1;
    for (int i = 0; i < count; ++i) {
        const auto& name = nameAt(i);
        if (name == wanted) {
            return i;
        }
        if (folded < 0 && SameNameIgnoringCase(name, wanted)) {
            folded = i;
        }
    }
    return folded;
}

inline int FindName(const std::vector<std::string>& names, std::string_view wanted) {
    return FindName(static_cast<int>(names.size()), wanted, [&names](int i) -> const std::string& {
        return names[static_cast<std::size_t>(i)];
    });
}

// The text in lower case as the code page has it: A to Z and the accented capitals (À to Þ
// but not ×, and Š, Œ, Ž, Ÿ) become their small letters; every other byte stays. For searches
// where the user expects "É" to find "é", unlike the name rules above.
std::string LowerCaseText(std::string_view text);

// The text in lower case and without accents ("Réaumur" and "REAUMUR" are both "reaumur"), for
// finding a name typed on a keyboard that has no accents.
char FoldAccentAndCase(char c);
std::string FoldAccentsAndCase(std::string_view text);
bool SameNameIgnoringAccents(std::string_view a, std::string_view b);

} // namespace quantora
