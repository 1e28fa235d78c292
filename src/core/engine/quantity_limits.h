#pragma once

#include <cstddef>

namespace quantora {

// Bounds on what the quantity readers take on. Beyond them a text is "invalid or incomplete
// expression" at once, so no typed or pasted text can exhaust the stack or make typing slow.
inline constexpr std::size_t kMaxQuantityLength = 4000; // characters
inline constexpr int kMaxNesting = 100;                 // parentheses within parentheses

} // namespace quantora
