/*
 * Tests two fixed lists of unit names, one from EfficiencyUnitNames and one from
 * ReciprocalUnitNames, and the lookups on them. IsReciprocalName compares bytes exactly, case
 * included. IsReciprocalRowText ignores case but still wants the whole name. ReciprocalNamesOf
 * picks the list by category kind and gives an empty list for the linear, fractions, numbers and
 * temperature kinds. ReciprocalOrZero gives zero for zero instead of dividing by it.
 */
#include "core/engine/reciprocal_units.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quantora {
namespace {

TEST(ReciprocalUnitsTest, ListsHoldTheShippedNamesOnce) {
    const auto efficiency = EfficiencyUnitNames();
    const auto reciprocal = ReciprocalUnitNames();
    // Size and distinct count are checked apart, so a name listed twice fails even when the total
    // count matches.
    EXPECT_EQ(efficiency.size(), 7u);
    EXPECT_EQ(reciprocal.size(), 30u);
    EXPECT_EQ(std::set<std::string_view>(efficiency.begin(), efficiency.end()).size(), 7u);
    EXPECT_EQ(std::set<std::string_view>(reciprocal.begin(), reciprocal.end()).size(), 30u);
}

// efficiencyList chooses which of the two lists is searched; reciprocal is the expected answer.
struct NameCase {
    const char* label;
    bool efficiencyList;
    std::string name;
    bool reciprocal;
};

class ReciprocalNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReciprocalNameTest, ExactMembership) {
    const NameCase& c = GetParam();
    const auto names = c.efficiencyList ? EfficiencyUnitNames() : ReciprocalUnitNames();
    EXPECT_EQ(IsReciprocalName(names, c.name), c.reciprocal);
}

// Matching goes byte for byte. "Liter" with a capital misses, and so does the spelling "meters". A
// two-byte UTF-8 degree sign misses where the list holds a single byte. "themochem" matches and
// "thermochem" does not, because the list holds exactly the first spelling.
INSTANTIATE_TEST_SUITE_P(
    Names, ReciprocalNameTest,
    ::testing::Values(NameCase{"LitrePer100Km", true, "liter/100 km", true},
                      NameCase{"KilowattPerTon", true, "kilowatt/ton", true},
                      NameCase{"UkGallonsPer100Miles", true, "gallons (UK)/100mi", true},
                      NameCase{"MilesPerGallonIsDirect", true, "miles/gallon (US)", false},
                      NameCase{"CaseMatters", true, "Liter/100 km", false},
                      NameCase{"OtherKindsList", true, "wavelength in metres", false},
                      NameCase{"Wavelength", false, "wavelength in micrometres", true},
                      NameCase{"Nanometres", false, "wavelength in nanometres", true},
                      NameCase{"AmericanSpelling", false, "wavelength in nanometers", false},
                      // The degree sign and the superscript two are single code page 1252 bytes.
                      NameCase{"SquareFootDegree", false,
                               "BTU (int)-inch/hour-foot\xB2-\xB0"
                               "F",
                               true},
                      NameCase{"MisspeltThermochem", false,
                               "BTU (themochem)/hour-foot-\xB0"
                               "F",
                               true},
                      NameCase{"CorrectlySpeltIsNotListed", false,
                               "BTU (thermochem)/hour-foot-\xB0"
                               "F",
                               false},
                      NameCase{"TransliteratedForm", false,
                               "calorie (int)/second-centimeter-degree C", true},
                      NameCase{"Utf8DegreeIsNotTheByte", false,
                               "watt/centimeter-\xC2\xB0"
                               "C",
                               false},
                      NameCase{"FrequencyIsDirect", false, "hertz", false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Each list belongs to one kind only: an efficiency name is not found through the reciprocal
// kind's list, nor the reverse.
TEST(ReciprocalUnitsTest, EachKindHasItsList) {
    EXPECT_TRUE(IsReciprocalName(ReciprocalNamesOf(KindEfficiency), "liter/100 km"));
    EXPECT_FALSE(IsReciprocalName(ReciprocalNamesOf(KindEfficiency), "wavelength in metres"));
    EXPECT_TRUE(IsReciprocalName(ReciprocalNamesOf(KindReciprocal), "wavelength in metres"));
    EXPECT_FALSE(IsReciprocalName(ReciprocalNamesOf(KindReciprocal), "liter/100 km"));
    for (const KindOfCategory other : {KindLinear, KindFractions, KindNumbers, KindTemperature}) {
        EXPECT_TRUE(ReciprocalNamesOf(other).empty());
    }
}

TEST(ReciprocalUnitsTest, RowTextsMatchIgnoringCase) {
    EXPECT_TRUE(IsReciprocalRowText(EfficiencyUnitNames(), "LITER/100 KM"));
    EXPECT_TRUE(IsReciprocalRowText(ReciprocalUnitNames(), "Wavelength In Metres"));
    // Dropping the final "s" misses, so case is ignored but the name is still matched whole, not
    // as a prefix.
    EXPECT_FALSE(IsReciprocalRowText(ReciprocalUnitNames(), "wavelength in metre"));
}

TEST(ReciprocalUnitsTest, ReciprocalOfZeroIsZero) {
    // Zero of either sign gives zero rather than an infinity. Other values give 1/x with their
    // sign: 4 gives 0.25 and -0.5 gives -2.
    EXPECT_EQ(ReciprocalOrZero(0.0L), 0.0L);
    EXPECT_EQ(ReciprocalOrZero(-0.0L), 0.0L);
    EXPECT_EQ(ReciprocalOrZero(4.0L), 0.25L);
    EXPECT_EQ(ReciprocalOrZero(-0.5L), -2.0L);
}

} // namespace
} // namespace quantora
