#include "core/engine/temperature.h"

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

const std::string kReaumur = "R\xE9"
                             "aumur";

// Zero points on the common scale of Fahrenheit-sized degrees, as the shipped database has
// them: Kelvin and Rankine start at absolute zero, Celsius and Reaumur at the ice point.
struct Scale {
    std::string name;
    long double zero;
};
const Scale kCelsius{"Celsius", 491.67L};
const Scale kKelvin{"Kelvin", 0.0L};
const Scale kFahrenheit{"Fahrenheit", 459.67L};
const Scale kRankine{"Rankine", 0.0L};
const Scale kReaumurScale{kReaumur, 491.67L};

struct TemperatureCase {
    const char* label;
    long double value;
    Scale from;
    Scale to;
    long double expected;
};

class TemperatureConversionTest : public ::testing::TestWithParam<TemperatureCase> {};

TEST_P(TemperatureConversionTest, ConvertsBetweenScales) {
    const TemperatureCase& c = GetParam();
    const long double result =
        ConvertTemperatureValue(c.value, c.from.name, c.from.zero, c.to.name, c.to.zero);
    EXPECT_NEAR(static_cast<double>(result), static_cast<double>(c.expected), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    FiveScales, TemperatureConversionTest,
    ::testing::Values(TemperatureCase{"BoilingToFahrenheit", 100, kCelsius, kFahrenheit, 212},
                      TemperatureCase{"BoilingToKelvin", 100, kCelsius, kKelvin, 373.15L},
                      TemperatureCase{"BoilingToReaumur", 100, kCelsius, kReaumurScale, 80},
                      TemperatureCase{"BoilingToRankine", 100, kCelsius, kRankine, 671.67L},
                      TemperatureCase{"MinusFortyMeets", -40, kCelsius, kFahrenheit, -40},
                      TemperatureCase{"ReaumurBack", 80, kReaumurScale, kCelsius, 100},
                      TemperatureCase{"AbsoluteZero", 0, kKelvin, kCelsius, -273.15L},
                      TemperatureCase{"SameScale", 37.5L, kCelsius, kCelsius, 37.5L}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST(TemperatureScaleTest, ScaleComesFromTheExactWholeName) {
    EXPECT_EQ(TemperatureScale("Celsius"), 1.8L);
    EXPECT_EQ(TemperatureScale("Kelvin"), 1.8L);
    EXPECT_EQ(TemperatureScale(kReaumur), 2.25L);
    EXPECT_EQ(TemperatureScale("Fahrenheit"), 1.0L);
    EXPECT_EQ(TemperatureScale("Rankine"), 1.0L);
    // Letter case and the plain-letter spelling are other names, which count as one degree.
    EXPECT_EQ(TemperatureScale("celsius"), 1.0L);
    EXPECT_EQ(TemperatureScale("Reaumur"), 1.0L);
    EXPECT_EQ(TemperatureScale("Celsius "), 1.0L);
}

TEST(TemperatureScaleTest, UnitOfAnotherNameConvertsAsCommonDegrees) {
    // A custom "Delisle-ish" unit with zero point 100 behaves like Fahrenheit shifted by 100.
    EXPECT_NEAR(
        static_cast<double>(ConvertTemperatureValue(212, "Fahrenheit", 459.67L, "Other", 559.67L)),
        112.0, 1e-12);
}

} // namespace
} // namespace quantora
