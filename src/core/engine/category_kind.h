#pragma once

#include <string_view>

namespace quantora {

// How a category converts, decided by its exact name (letter case included): a category named
// "temperature" is an ordinary linear one.
enum KindOfCategory {
    KindLinear = 0,      // every other name
    KindFractions = 1,   // "Fractions"
    KindNumbers = 2,     // "Numbers"
    KindTemperature = 3, // "Temperature"
    KindEfficiency = 4,  // "Fuel Efficiency", "HVAC Efficiency"
    KindReciprocal = 5,  // "Frequency Wavelength", "Thermal Resistivity"
};

KindOfCategory KindOfCategoryName(std::string_view name);

// Temperature and Numbers allow one selected unit per list.
inline bool SingleSelectionKind(KindOfCategory kind) {
    return kind == KindTemperature || kind == KindNumbers;
}

// The kinds whose categories mix reciprocal and direct units.
inline bool ReciprocalKind(KindOfCategory kind) {
    return kind == KindEfficiency || kind == KindReciprocal;
}

} // namespace quantora
