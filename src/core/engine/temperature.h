#pragma once

#include <string_view>

namespace quantora {

// Temperature scales differ in degree size and in zero point. A unit's degree size comes from
// its name; its zero point is its database factor, counted in common degrees (the degree of the
// Fahrenheit and Rankine scales) on one common scale.

// The size of one degree of the named unit in common degrees, by the exact whole name (code page
// 1252: "R\xE9aumur"). A name that is none of the five known scales counts as a common degree.
long double TemperatureScale(std::string_view unitName);

// A value of the input unit expressed in the output unit: the common-scale position of the
// value, minus the output's zero point, in the output's degrees.
long double ConvertTemperatureValue(long double value, std::string_view inputName,
                                    long double inputFactor, std::string_view outputName,
                                    long double outputFactor);

} // namespace quantora
