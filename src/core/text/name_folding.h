#pragma once

#include <string>
#include <string_view>

namespace quantora {

// Names are matched in one of two ways: exactly (same bytes), or ignoring letter case, where
// only the ASCII letters A to Z are folded to a to z and every other byte stays as it is
// ("é" and "É" stay different).

std::string FoldName(std::string_view name);
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Orders two names by their folded bytes compared as unsigned values, a prefix first.
// Negative, zero or positive like strcmp.
int CompareFoldedNames(std::string_view a, std::string_view b);

// The text in lower case as the code page has it: A to Z and the accented capitals (À to Þ
// but not ×, and Š, Œ, Ž, Ÿ) become their small letters; every other byte stays. For searches
// where the user expects "É" to find "é", unlike the name rules above.
std::string LowerCaseText(std::string_view text);

} // namespace quantora
