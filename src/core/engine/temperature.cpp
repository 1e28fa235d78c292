#include "core/engine/temperature.h"

namespace quantora {

long double TemperatureScale(std::string_view unitName) {
    if (unitName == "Celsius" || unitName == "Kelvin") {
        return 1.8L;
    }
    if (unitName == "R\xE9"
                    "aumur") {
        return 2.25L;
    }
    // Fahrenheit, Rankine, and every unit of another name: the common degree itself.
    return 1.0L;
}

long double ConvertTemperatureValue(long double value, std::string_view inputName,
                                    long double inputFactor, std::string_view outputName,
                                    long double outputFactor) {
    return (value * TemperatureScale(inputName) + inputFactor - outputFactor) /
           TemperatureScale(outputName);
}

} // namespace quantora
