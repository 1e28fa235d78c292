/*
 * Maps a category name to the kind that decides how it converts, by exact, case-sensitive
 * comparison; any name not listed here is linear, so a differently cased name converts linearly.
 */
#include "core/engine/category_kind.h"

namespace quantora {

KindOfCategory KindOfCategoryName(std::string_view name) {
    if (name == "Fractions") {
        return KindFractions;
    }
    if (name == "Numbers") {
        return KindNumbers;
    }
    if (name == "Temperature") {
        return KindTemperature;
    }
    if (name == "Fuel Efficiency" || name == "HVAC Efficiency") {
        return KindEfficiency;
    }
    if (name == "Frequency Wavelength" || name == "Thermal Resistivity") {
        return KindReciprocal;
    }
    return KindLinear;
}

} // namespace quantora
