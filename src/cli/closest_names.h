#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// Up to `count` candidates closest to the typed name, for the "did you mean" of an unknown
// name: names that contain it first, then the others by edit distance, both ignoring letter
// case; candidates that score alike keep their order.
std::vector<std::string> ClosestNames(const std::vector<std::string>& candidates,
                                      std::string_view wanted, std::size_t count = 3);
// The same, as positions among the candidates.
std::vector<std::size_t> ClosestIndices(const std::vector<std::string>& candidates,
                                        std::string_view wanted, std::size_t count = 3);

} // namespace quantora
