/*
 * Tests reading a typed unit value, the rule for which categories take custom units, and the
 * sentence that describes a custom unit. ReadUnitValue takes a comma as the decimal point and
 * evaluates arithmetic. It yields nullopt for letters, empty input, division by zero, overflow or
 * trailing words. DescribeCustomUnit states a unit against its reference unit, or against the
 * first other unit when the reference is missing.
 */
#include "core/window/custom_units.h"

#include "core/database/units_database.h"
#include "core/engine/arithmetic_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quantora {
namespace {

TEST(ReadUnitValueTest, CommasArePointsAndExpressionsAreEvaluated) {
    struct Case {
        const char* text;
        std::optional<long double> value;
    };
    const Case cases[] = {
        {"2,54", 2.54L},
        {"220", 220},
        {"1e3", 1000},
        {"12*2.54", 30.48L},
        {"(1+1)/4", 0.5L},
        {"1,5*2", 3},
        {"0", 0},
        {"1-1", 0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1/0", std::nullopt},
        {"1e99999", std::nullopt},
        {"2 yard", std::nullopt},
    };
    // One reader serves every case, so no case may be affected by the ones before it.
    ArithmeticReader reader;
    for (const Case& c : cases) {
        const std::optional<long double> value = ReadUnitValue(c.text, reader);
        // ASSERT ends the case before an absent value could be dereferenced below.
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
        if (value) {
            EXPECT_NEAR(static_cast<double>(*value), static_cast<double>(*c.value), 1e-12)
                << c.text;
        }
    }
}

TEST(CustomUnitsTest, SpecialCategoriesByExactNameTakeNoCustomUnits) {
    for (const char* name : {"Temperature", "Fractions", "Fuel Efficiency", "HVAC Efficiency",
                             "Numbers", "Frequency Wavelength", "Thermal Resistivity"}) {
        EXPECT_FALSE(CustomUnitsAllowed(name)) << name;
    }
    // The match is exact: a lower-case temperature and Numbers with a trailing space count as
    // ordinary names.
    for (const char* name : {"Length", "temperature", "Numbers "}) {
        EXPECT_TRUE(CustomUnitsAllowed(name)) << name;
    }
}

// A Length with yard as its base and custom units defined against each other.
class DescribeCustomUnitTest : public ::testing::Test {
protected:
    DescribeCustomUnitTest() {
        database_.AddCategory("Length", 0);
        database_.AddUnit("Length", "yard", "", 1, 0);
        database_.AddUnit("Length", "foot", "", 1.0L / 3, 0);
        database_.AddUnit("Length", "furlong", "yard", 220, 1);
        // Chain names its reference in upper case, and pace names a unit that does not exist.
        database_.AddUnit("Length", "chain", "FURLONG", 22, 1);
        database_.AddUnit("Length", "pace", "gone", 2.5L / 3, 1);
        database_.AddCategory("Mine", 1);
        database_.AddUnit("Mine", "blip", "", 1, 1);
    }

    std::string Describe(const char* category, const char* unit) {
        // The first locale character is the decimal mark, which the expectations show as a comma.
        return DescribeCustomUnit(database_, category, unit, NumberLocale{',', '.'});
    }

    UnitsDatabase database_;
};

TEST_F(DescribeCustomUnitTest, AgainstTheReferenceTheFirstOtherUnitOrAsTheBase) {
    // 220 is furlong's stored factor against yard; chain's 22 yard is then 22 / 220 = 0,1 furlong.
    EXPECT_EQ(Describe("Length", "furlong"), "1 furlong = 220 yard");
    // The reference is found ignoring case and named as the category spells it.
    EXPECT_EQ(Describe("Length", "chain"), "1 chain = 0,1 furlong");
    // Its reference is gone: the first other unit stands in, in the user's decimal comma.
    EXPECT_EQ(Describe("Length", "pace"), "1 pace = 0,8333333333 yard");
    EXPECT_EQ(Describe("Mine", "blip"), "blip is the base unit.");
    database_.AddUnit("Mine", "blop", "blip", 4, 1);
    // Once blop is defined as 4 blip, blip is described against it as 1 / 4 = 0,25 blop.
    EXPECT_EQ(Describe("Mine", "blip"), "1 blip = 0,25 blop");
}

} // namespace
} // namespace quantora
