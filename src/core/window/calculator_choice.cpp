#include "core/window/calculator_choice.h"

namespace quantora {

const std::vector<std::string>& DesktopCalculators() {
    // GNOME, KDE, the small GTK one, MATE, Qalculate in its three faces, then the X classic.
    static const std::vector<std::string> calculators = {
        "gnome-calculator", "kcalc",        "galculator", "mate-calc",
        "qalculate-gtk",    "qalculate-qt", "qalculate",  "xcalc",
    };
    return calculators;
}

std::string CalculatorProgram(bool useDesktop, const std::string& calcPath,
                              const std::function<std::string(std::string_view)>& locate) {
    if (!useDesktop) {
        return calcPath;
    }
    for (const std::string& name : DesktopCalculators()) {
        if (std::string path = locate(name); !path.empty()) {
            return path;
        }
    }
    return {};
}

} // namespace quantora
