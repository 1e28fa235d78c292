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

} // namespace quantora
