#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// The calculators of the common desktops, tried in this order when the user wants the
// desktop's own calculator.
const std::vector<std::string>& DesktopCalculators();

// The program the calculator command starts. With `useDesktop` (the setting GeCaDefa) it is the
// first desktop calculator that `locate` finds, as `locate` gives its path; empty when none is
// installed. Otherwise it is `calcPath` exactly as the user gave it.
std::string CalculatorProgram(bool useDesktop, const std::string& calcPath,
                              const std::function<std::string(std::string_view)>& locate);

} // namespace quantora
