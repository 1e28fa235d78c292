/*
 * Holds the fixed lists of reciprocal unit names, one for each category kind, and tests unit names
 * against them: single conversions compare names exactly, while list rows compare them ignoring
 * case. ReciprocalOrZero performs the inversion that a reciprocal unit needs, and maps zero to
 * zero.
 */
#include "core/engine/reciprocal_units.h"

#include "core/text/name_folding.h"

#include <algorithm>
#include <array>

namespace quantora {
namespace {

constexpr std::array<std::string_view, 7> kEfficiencyNames = {
    "liter/meter",        "liter/100 km",       "gallons (US)/mile", "gallons (UK)/mile",
    "gallons (US)/100mi", "gallons (UK)/100mi", "kilowatt/ton",
};

// The spellings are those of the shipped database, "themochem" included. The nanometres come
// last: light is quoted in them.
constexpr std::array<std::string_view, 30> kReciprocalNames = {
    "wavelength in exametres",
    "wavelength in petametres",
    "wavelength in terametres",
    "wavelength in gigametres",
    "wavelength in megametres",
    "wavelength in kilometres",
    "wavelength in hectometres",
    "wavelength in decametres",
    "wavelength in metres",
    "wavelength in decimetres",
    "wavelength in centimetres",
    "wavelength in millimetres",
    "wavelength in micrometres",
    "BTU (thermochem)-inch/hour-foot\xB2-\xB0"
    "F",
    "BTU (int)-inch/hour-foot\xB2-\xB0"
    "F",
    "BTU (themochem)/hour-foot-\xB0"
    "F",
    "BTU (int)/hour-foot-\xB0"
    "F",
    "calorie (thermoch.)/second-centimeter-\xB0"
    "C",
    "calorie (int)/second-centimeter-\xB0"
    "C",
    "kilowatt/meter-K",
    "watt/meter-K",
    "watt/centimeter-\xB0"
    "C",
    "BTU (thermochem)-inch/hour-square foot-degree F",
    "BTU (int)-inch/hour-square foot-degree F",
    "BTU (themochem)/hour-foot-degree F",
    "BTU (int)/hour-foot-degree F",
    "calorie (thermoch.)/second-centimeter-degree C",
    "calorie (int)/second-centimeter-degree C",
    "watt/centimeter-degree C",
    "wavelength in nanometres",
};

} // namespace

// The span views a static array, so it stays valid for the life of the program.
std::span<const std::string_view> EfficiencyUnitNames() {
    return kEfficiencyNames;
}

std::span<const std::string_view> ReciprocalUnitNames() {
    return kReciprocalNames;
}

// Every other kind gets an empty span, so neither test marks any of its units.
std::span<const std::string_view> ReciprocalNamesOf(KindOfCategory kind) {
    switch (kind) {
    case KindEfficiency:
        return kEfficiencyNames;
    case KindReciprocal:
        return kReciprocalNames;
    default:
        return {};
    }
}

// The comparison is byte for byte, so each spelling (including the transliterated thermal forms)
// needs its own entry; the linear search covers at most 30 names.
bool IsReciprocalName(std::span<const std::string_view> names, std::string_view unitName) {
    return std::find(names.begin(), names.end(), unitName) != names.end();
}

// The match ignores letter case, so a row text can be marked here even when IsReciprocalName
// rejects the same spelling.
bool IsReciprocalRowText(std::span<const std::string_view> names, std::string_view rowText) {
    return std::any_of(names.begin(), names.end(), [rowText](std::string_view name) {
        return SameNameIgnoringCase(name, rowText);
    });
}

// Zero maps to 0 rather than to infinity; any other value inverts, so 4 gives 0.25, and applying
// the function twice returns the original value.
long double ReciprocalOrZero(long double value) {
    return value == 0 ? 0.0L : 1.0L / value;
}

} // namespace quantora
