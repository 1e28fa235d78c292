#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// Finds a typed name among candidates: the exact name first, then the first that matches
// ignoring ASCII letter case. All texts code page 1252.
std::optional<std::string> LookUpName(const std::vector<std::string>& candidates,
                                      std::string_view wanted);

// Up to `count` candidates closest to the typed name, for the "did you mean" of an unknown
// name: names that contain it or start alike first, then by edit distance ignoring case.
std::vector<std::string> ClosestNames(const std::vector<std::string>& candidates,
                                      std::string_view wanted, std::size_t count = 3);

} // namespace quantora
