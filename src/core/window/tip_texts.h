#pragma once

#include <string_view>

namespace quantora {

// The tips of the day, in code page 1252, in the order "Next Tip" walks through them.
inline constexpr int kTipCount = 15;
std::string_view TipText(int index);

// The tip after `index`; after the last comes the first again.
int NextTip(int index);

} // namespace quantora
