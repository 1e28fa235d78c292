// Checks the shipped default.dat that the build generates from data/*.units: the special
// categories carry the names and factors the converter looks for, every linear category is
// well formed, and well-known equalities hold to 12 significant digits. The expected values
// come from the defining standards, not from the sources.

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/units_database.h"
#include "core/text/cp1252.h"
#include "core/text/name_folding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

const char* const kDefaultDatabase = QUANTORA_BUILD_DIR "/default.dat";

// Categories converted in their own way; all others go through one base unit.
const std::set<std::string> kSpecialCategories = {"Fractions",          "Numbers",
                                                  "Temperature",        "Fuel Efficiency",
                                                  "HVAC Efficiency",    "Frequency Wavelength",
                                                  "Thermal Resistivity"};

class DefaultDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        database_ = std::make_unique<UnitsDatabase>();
        FileStream stream(kDefaultDatabase, FileStream::Mode::Read);
        ReadDatabaseFile(*database_, stream);
    }
    static void TearDownTestSuite() { database_.reset(); }

    static const CategoryRecord* Category(const std::string& utf8Name) {
        std::string name = Utf8ToCp1252(utf8Name);
        for (std::size_t i = 0; i < database_->CategoryCount(); ++i) {
            if (database_->CategoryAt(i).Name == name) {
                return &database_->CategoryAt(i);
            }
        }
        return nullptr;
    }

    // The factor of a unit named in UTF-8; fails the test when the unit is missing.
    static long double Factor(const std::string& category, const std::string& unit) {
        const CategoryRecord* record = Category(category);
        if (record == nullptr) {
            ADD_FAILURE() << "no category " << category;
            return std::nanl("");
        }
        std::string name = Utf8ToCp1252(unit);
        for (const UnitRecord& candidate : record->Units) {
            if (candidate.Name == name) {
                return candidate.Factor;
            }
        }
        ADD_FAILURE() << "no unit \"" << unit << "\" in " << category;
        return std::nanl("");
    }

    static std::unique_ptr<UnitsDatabase> database_;
};

std::unique_ptr<UnitsDatabase> DefaultDatabaseTest::database_;

// |actual - expected| within 1e-12 of expected: equal to 12 significant digits.
::testing::AssertionResult SameTo12Digits(long double actual, long double expected) {
    if (std::fabs(actual - expected) <= 1e-12L * std::fabs(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::setprecision(18) << static_cast<double>(actual) << " differs from "
           << static_cast<double>(expected) << " beyond 12 digits";
}

TEST_F(DefaultDatabaseTest, CarriesTheMagicOfTheShippedFile) {
    std::ifstream in(kDefaultDatabase, std::ios::binary);
    std::string magic(4, '\0');
    in.read(magic.data(), 4);
    EXPECT_EQ(magic, "ZKM0");
    EXPECT_TRUE(database_->PristineFile());
    EXPECT_FALSE(database_->Transliterated());
}

TEST_F(DefaultDatabaseTest, CoversAtLeastFiftyCategoriesAndFifteenHundredUnits) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < database_->CategoryCount(); ++i) {
        units += database_->CategoryAt(i).Units.size();
    }
    EXPECT_GE(database_->CategoryCount(), 50u);
    EXPECT_GE(units, 1500u);
}

TEST_F(DefaultDatabaseTest, EveryRecordIsShippedAndNumberedInFileOrder) {
    for (std::size_t i = 0; i < database_->CategoryCount(); ++i) {
        const CategoryRecord& category = database_->CategoryAt(i);
        EXPECT_EQ(category.Custom, 0) << category.Name;
        for (std::size_t u = 0; u < category.Units.size(); ++u) {
            const UnitRecord& unit = category.Units[u];
            EXPECT_EQ(unit.Custom, 0) << unit.Name;
            EXPECT_EQ(unit.DefaultOrder, static_cast<std::int32_t>(u + 1)) << unit.Name;
            EXPECT_TRUE(unit.ReferenceUnit.empty()) << unit.Name;
            EXPECT_LE(unit.Name.size(), UnitsDatabase::kMaxNameLength);
        }
    }
}

TEST_F(DefaultDatabaseTest, NamesAreUniqueIgnoringCase) {
    std::set<std::string> categories;
    for (std::size_t i = 0; i < database_->CategoryCount(); ++i) {
        const CategoryRecord& category = database_->CategoryAt(i);
        EXPECT_TRUE(categories.insert(FoldName(category.Name)).second)
            << "category " << Cp1252ToUtf8(category.Name);
        std::set<std::string> units;
        for (const UnitRecord& unit : category.Units) {
            EXPECT_TRUE(units.insert(FoldName(unit.Name)).second)
                << Cp1252ToUtf8(category.Name) << ": " << Cp1252ToUtf8(unit.Name);
        }
    }
}

// Units of factor 1 other than the base unit: the base unit under another name.
const std::set<std::pair<std::string, std::string>> kBaseSynonyms = {
    {"Volume", "stere"},
    {"Volume", "kiloliter"},
    {"Pressure", "barye"},
    {"Power", "volt-ampere"},
    {"Density", "gram/liter"},
    {"Electric Conductance", "mho"},
    {"Illuminance", "lumen/meter²"},
    {"Luminance", "nit"},
    {"Acoustic Impedance", "rayl (MKS)"},
    {"Pressure", "microbar"},
    {"Temperature Difference", "Celsius degree"},
    {"Optical Power", "per meter"},
};

TEST_F(DefaultDatabaseTest, LinearCategoriesStartWithTheBaseUnitAndHaveOnlyItsSynonymsAtOne) {
    std::set<std::pair<std::string, std::string>> synonyms;
    for (std::size_t i = 0; i < database_->CategoryCount(); ++i) {
        const CategoryRecord& category = database_->CategoryAt(i);
        std::string name = Cp1252ToUtf8(category.Name);
        if (kSpecialCategories.count(name) != 0) {
            continue;
        }
        ASSERT_FALSE(category.Units.empty()) << name;
        EXPECT_EQ(category.Units.front().Factor, 1) << name;
        for (std::size_t u = 0; u < category.Units.size(); ++u) {
            const UnitRecord& unit = category.Units[u];
            EXPECT_TRUE(std::isfinite(unit.Factor) && unit.Factor > 0)
                << name << ": " << Cp1252ToUtf8(unit.Name);
            if (u > 0 && unit.Factor == 1) {
                synonyms.emplace(name, Cp1252ToUtf8(unit.Name));
            }
        }
    }
    EXPECT_EQ(synonyms, kBaseSynonyms);
    // The reciprocal categories are not linear, but their base has a synonym too.
    EXPECT_EQ(Factor("Frequency Wavelength", "cycle/second"), 1);
}

TEST_F(DefaultDatabaseTest, NoFactorIsZeroOutsideZeroPointsAndRomanNumerals) {
    for (std::size_t i = 0; i < database_->CategoryCount(); ++i) {
        const CategoryRecord& category = database_->CategoryAt(i);
        std::string name = Cp1252ToUtf8(category.Name);
        for (const UnitRecord& unit : category.Units) {
            std::string unitName = Cp1252ToUtf8(unit.Name);
            bool zeroMeansSomething =
                (name == "Temperature" && (unitName == "Kelvin" || unitName == "Rankine")) ||
                (name == "Numbers" && unitName == "Roman numerals");
            if (!zeroMeansSomething) {
                EXPECT_NE(unit.Factor, 0) << name << ": " << unitName;
            }
        }
    }
}

TEST_F(DefaultDatabaseTest, SpecialCategoriesArePresentWithTheirExactNames) {
    for (const std::string& name : kSpecialCategories) {
        EXPECT_NE(Category(name), nullptr) << name;
    }
    ASSERT_NE(Category("Fractions"), nullptr);
    EXPECT_TRUE(Category("Fractions")->Units.empty());
}

TEST_F(DefaultDatabaseTest, TemperatureScalesHaveTheirZeroPoints) {
    // Zero points on the Rankine scale: 0 °C = 273.15 K = 491.67 °R, 0 °F = 459.67 °R.
    EXPECT_EQ(Factor("Temperature", "Kelvin"), 0.0L);
    EXPECT_EQ(Factor("Temperature", "Rankine"), 0.0L);
    EXPECT_EQ(Factor("Temperature", "Celsius"), 491.67L);
    EXPECT_EQ(Factor("Temperature", "Réaumur"), 491.67L);
    EXPECT_EQ(Factor("Temperature", "Fahrenheit"), 459.67L);
    // Only these five have a degree size; any other unit here would convert wrongly.
    EXPECT_EQ(Category("Temperature")->Units.size(), 5u);
    // "Réaumur" is stored with the single byte 0xE9 that the converter compares against.
    EXPECT_EQ(database_->FindFactor("Temperature", "R\xE9"
                                                   "aumur"),
              491.67L);
}

TEST_F(DefaultDatabaseTest, NumberSystemsHaveTheirBases) {
    EXPECT_EQ(Factor("Numbers", "binary"), 2);
    EXPECT_EQ(Factor("Numbers", "octal"), 8);
    EXPECT_EQ(Factor("Numbers", "decimal"), 10);
    EXPECT_EQ(Factor("Numbers", "hexadecimal"), 16);
    EXPECT_EQ(Factor("Numbers", "Roman numerals"), 0);
    for (int base = 3; base <= 36; ++base) {
        if (base == 8 || base == 10 || base == 16) {
            continue;
        }
        EXPECT_EQ(Factor("Numbers", "base " + std::to_string(base)), base);
    }
    EXPECT_EQ(Category("Numbers")->Units.size(), 36u);
}

TEST_F(DefaultDatabaseTest, FuelEfficiencyConvertsBetweenDistanceAndConsumption) {
    // Base meter/liter; a reciprocal unit's value v means the base amount F / v.
    EXPECT_EQ(Factor("Fuel Efficiency", "meter/liter"), 1);
    long double perHundred = Factor("Fuel Efficiency", "liter/100 km");
    long double kmPerLiter = Factor("Fuel Efficiency", "kilometer/liter");
    EXPECT_TRUE(SameTo12Digits(perHundred / 5 / kmPerLiter, 20)); // 5 L/100 km = 20 km/L
    EXPECT_TRUE(SameTo12Digits(Factor("Fuel Efficiency", "liter/meter"), 1));
    // 1 mile per US gallon = 1609.344 m / 3.785411784 L.
    long double mpgUs = 1609.344L / 3.785411784L;
    long double mpgUk = 1609.344L / 4.54609L;
    EXPECT_TRUE(SameTo12Digits(Factor("Fuel Efficiency", "mile/gallon (US)"), mpgUs));
    EXPECT_TRUE(SameTo12Digits(Factor("Fuel Efficiency", "mile/gallon (UK)"), mpgUk));
    EXPECT_TRUE(SameTo12Digits(Factor("Fuel Efficiency", "gallons (US)/mile"), mpgUs));
    EXPECT_TRUE(SameTo12Digits(Factor("Fuel Efficiency", "gallons (UK)/mile"), mpgUk));
    EXPECT_TRUE(SameTo12Digits(Factor("Fuel Efficiency", "gallons (US)/100mi"), 100 * mpgUs));
    EXPECT_TRUE(SameTo12Digits(Factor("Fuel Efficiency", "gallons (UK)/100mi"), 100 * mpgUk));
}

TEST_F(DefaultDatabaseTest, HvacEfficiencyRelatesCopEerAndKilowattPerTon) {
    EXPECT_EQ(Factor("HVAC Efficiency", "coefficient of performance"), 1);
    // EER: BTU (IT) per watt-hour = 1055.05585262 J / 3600 J.
    EXPECT_TRUE(SameTo12Digits(Factor("HVAC Efficiency", "EER"), 1055.05585262L / 3600));
    // A ton of refrigeration is 12000 BTU (IT)/hour = 3.51685284206667 kW, so 1 kW/ton is a
    // coefficient of performance of 3.51685284206667.
    EXPECT_TRUE(SameTo12Digits(Factor("HVAC Efficiency", "kilowatt/ton"), 3.51685284206666667L));
}

TEST_F(DefaultDatabaseTest, WavelengthsGiveTheFrequencyOfLight) {
    // Base hertz; a wavelength of v units is the frequency c / (v × length of the unit).
    struct Case {
        const char* name;
        long double meters;
    };
    const Case cases[] = {
        {"exametres", 1e18L},   {"petametres", 1e15L},  {"terametres", 1e12L},
        {"gigametres", 1e9L},   {"megametres", 1e6L},   {"kilometres", 1e3L},
        {"hectometres", 1e2L},  {"decametres", 1e1L},   {"metres", 1},
        {"decimetres", 1e-1L},  {"centimetres", 1e-2L}, {"millimetres", 1e-3L},
        {"micrometres", 1e-6L}, {"nanometres", 1e-9L},
    };
    for (const Case& row : cases) {
        EXPECT_TRUE(
            SameTo12Digits(Factor("Frequency Wavelength", std::string("wavelength in ") + row.name),
                           299792458.0L / row.meters))
            << row.name;
    }
    EXPECT_EQ(Factor("Frequency Wavelength", "hertz"), 1);
}

TEST_F(DefaultDatabaseTest, ThermalConductivitiesAreReciprocalsOfResistivity) {
    // Base meter-K/watt; a conductivity's factor is the resistivity of one of its units.
    // 1 BTU (IT)/hour-foot-°F = 1055.05585262 J / (3600 s × 0.3048 m × 5/9 K) W/(m·K), and
    // with the inch per square foot 0.0254 / 0.3048 of that (NIST SP 811 gives 1.730735 and
    // 0.1442279).
    struct Case {
        const char* name;
        long double wattPerMeterKelvin;
    };
    const Case cases[] = {
        {"BTU (thermochem)-inch/hour-foot²-°F",
         1054.35026448888889L / 3600 / 0.3048L / 0.3048L / (5.0L / 9) * 0.0254L},
        {"BTU (int)-inch/hour-foot²-°F", 0.144227888864282590L},
        {"BTU (themochem)/hour-foot-°F", 1054.35026448888889L / 3600 / 0.3048L / (5.0L / 9)},
        {"BTU (int)/hour-foot-°F", 1.73073466637139108L},
        {"calorie (thermoch.)/second-centimeter-°C", 418.4L},
        {"calorie (int)/second-centimeter-°C", 418.68L},
        {"kilowatt/meter-K", 1000},
        {"watt/meter-K", 1},
        {"watt/centimeter-°C", 100},
    };
    for (const Case& row : cases) {
        EXPECT_TRUE(
            SameTo12Digits(Factor("Thermal Resistivity", row.name), 1 / row.wattPerMeterKelvin))
            << row.name;
    }
}

TEST_F(DefaultDatabaseTest, PressureCountsInDynePerSquareCentimeter) {
    EXPECT_EQ(Factor("Pressure", "dyne/centimeter²"), 1);
    EXPECT_EQ(Factor("Pressure", "atmosphere (standard)"), 1013250);
}

// Well-known equalities: one unit a is `expected` of unit b.
struct Equality {
    const char* category;
    const char* a;
    const char* b;
    long double expected;
};

// International yard and pound (1959): 1 yd = 0.9144 m, 1 lb = 0.45359237 kg; US survey foot
// 1200/3937 m; standard gravity 9.80665 m/s²; standard atmosphere 101325 Pa; IT calorie
// 4.1868 J, thermochemical 4.184 J; US gallon 231 in³; imperial gallon 4.54609 L; IAU
// astronomical unit and light year; SI electronvolt. Derived values to 18 digits.
const Equality kEqualities[] = {
    {"Length", "inch", "meter", 0.0254L},
    {"Length", "foot", "meter", 0.3048L},
    {"Length", "yard", "meter", 0.9144L},
    {"Length", "mile", "meter", 1609.344L},
    {"Length", "mile", "foot", 5280},
    {"Length", "nautical mile", "meter", 1852},
    {"Length", "foot (US survey)", "meter", 1200.0L / 3937},
    {"Length", "mile (US survey)", "meter", 1609.34721869443739L},
    {"Length", "light year", "meter", 9460730472580800.0L},
    {"Length", "astronomical unit", "meter", 149597870700.0L},
    {"Length", "parsec", "meter", 30856775814913672.789L},
    {"Length", "angstrom", "nanometer", 0.1L},
    {"Length", "fathom", "foot", 6},
    {"Length", "furlong", "yard", 220},
    {"Length", "chain", "meter", 20.1168L},
    {"Length", "mil", "millimeter", 0.0254L},
    {"Area", "acre", "meter²", 4046.8564224L},
    {"Area", "hectare", "acre", 2.47105381467165342L},
    {"Area", "mile²", "acre", 640},
    {"Area", "foot²", "meter²", 0.09290304L},
    {"Area", "circular mil", "meter²", 5.06707479097497751e-10L},
    {"Area", "acre (US survey)", "meter²", 4046.87260987425201L},
    {"Volume", "gallon (US)", "liter", 3.785411784L},
    {"Volume", "gallon (UK)", "liter", 4.54609L},
    {"Volume", "fluid ounce (US)", "milliliter", 29.5735295625L},
    {"Volume", "fluid ounce (UK)", "milliliter", 28.4130625L},
    {"Volume", "barrel (oil)", "liter", 158.987294928L},
    {"Volume", "bushel (US)", "liter", 35.23907016688L},
    {"Volume", "tablespoon (US)", "milliliter", 14.78676478125L},
    {"Volume", "teaspoon (US)", "milliliter", 4.92892159375L},
    {"Volume", "cup (US)", "milliliter", 236.5882365L},
    {"Volume", "pint (UK)", "liter", 0.56826125L},
    {"Volume", "foot³", "liter", 28.316846592L},
    {"Volume", "acre-foot", "meter³", 1233.48183754752L},
    {"Volume", "cord", "meter³", 3.624556363776L},
    {"Mass", "pound", "kilogram", 0.45359237L},
    {"Mass", "ounce", "gram", 28.349523125L},
    {"Mass", "ounce (troy)", "gram", 31.1034768L},
    {"Mass", "grain", "milligram", 64.79891L},
    {"Mass", "stone", "kilogram", 6.35029318L},
    {"Mass", "ton (short)", "kilogram", 907.18474L},
    {"Mass", "ton (long)", "kilogram", 1016.0469088L},
    {"Mass", "carat (metric)", "milligram", 200},
    {"Mass", "slug", "kilogram", 14.5939029372063648L},
    {"Mass", "atomic mass unit", "kilogram", 1.66053906660e-27L},
    {"Time", "day", "second", 86400},
    {"Time", "week", "hour", 168},
    {"Time", "year (Julian)", "second", 31557600},
    {"Time", "year (Gregorian)", "day", 365.2425L},
    {"Speed", "mile/hour", "meter/second", 0.44704L},
    {"Speed", "kilometer/hour", "meter/second", 0.277777777777777778L},
    {"Speed", "knot", "kilometer/hour", 1.852L},
    {"Speed", "foot/second", "meter/second", 0.3048L},
    {"Speed", "speed of light", "kilometer/second", 299792.458L},
    {"Acceleration", "standard gravity", "meter/second²", 9.80665L},
    {"Acceleration", "gal", "meter/second²", 0.01L},
    {"Acceleration", "foot/second²", "meter/second²", 0.3048L},
    {"Force", "pound-force", "newton", 4.4482216152605L},
    {"Force", "kilogram-force", "newton", 9.80665L},
    {"Force", "dyne", "newton", 1e-5L},
    {"Force", "poundal", "newton", 0.138254954376L},
    {"Force", "kip", "kilonewton", 4.4482216152605L},
    {"Force", "atomic unit of force", "newton", 8.2387234983e-8L}, // CODATA 2018
    {"Pressure", "atmosphere (standard)", "pascal", 101325},
    {"Pressure", "bar", "pascal", 100000},
    {"Pressure", "psi (pound-force/inch²)", "pascal", 6894.75729316836134L},
    {"Pressure", "torr", "pascal", 133.322368421052632L},
    {"Pressure", "millimeter mercury (0 °C)", "pascal", 133.322387415L},
    {"Pressure", "atmosphere (technical)", "pascal", 98066.5L},
    // One density for the mercury columns at 32 °F and the conventional ones: 13595.1 kg/m³
    // under standard gravity (NIST SP 811); water 1000 kg/m³.
    {"Pressure", "inch mercury (32 °F)", "pascal", 3386.388640341L},
    {"Pressure", "foot mercury (32 °F)", "inch mercury (32 °F)", 12},
    {"Pressure", "inch mercury (conventional)", "pascal", 3386.388640341L},
    {"Pressure", "millimeter mercury (conventional)", "pascal", 133.322387415L},
    {"Pressure", "centimeter water (conventional)", "pascal", 98.0665L},
    {"Pressure", "foot water (conventional)", "pascal", 2989.06692L},
    {"Pressure", "meter water (conventional)", "pascal", 9806.65L},
    {"Pressure", "kilogram-force/centimeter²", "atmosphere (technical)", 1},
    {"Energy", "BTU (IT)", "joule", 1055.05585262L},
    {"Energy", "BTU (thermochemical)", "joule", 1054.35026448888889L},
    {"Energy", "calorie (IT)", "joule", 4.1868L},
    {"Energy", "calorie (thermochemical)", "joule", 4.184L},
    {"Energy", "kilowatt-hour", "megajoule", 3.6L},
    {"Energy", "electronvolt", "joule", 1.602176634e-19L},
    {"Energy", "foot-pound-force", "joule", 1.3558179483314004L},
    {"Energy", "therm (US)", "joule", 1.054804e8L},
    {"Energy", "ton of TNT", "joule", 4.184e9L},
    {"Energy", "erg", "joule", 1e-7L},
    // Food labels count the thermochemical kilocalorie; the Planck energy is the CODATA 2018
    // Planck mass times c².
    {"Energy", "Calorie (food)", "joule", 4184},
    {"Energy", "Planck energy", "joule", 2.176434e-8L * 299792458.0L * 299792458.0L},
    {"Power", "horsepower", "watt", 745.69987158227022L},
    {"Power", "horsepower (metric)", "watt", 735.49875L},
    {"Power", "horsepower (electric)", "watt", 746},
    {"Power", "ton of refrigeration", "watt", 3516.85284206666667L},
    {"Power", "BTU (IT)/hour", "watt", 0.293071070172222222L},
    {"Torque", "pound-force-foot", "newton-meter", 1.3558179483314004L},
    {"Torque", "kilogram-force-meter", "newton-meter", 9.80665L},
    {"Density", "gram/centimeter³", "kilogram/meter³", 1000},
    {"Density", "pound/foot³", "kilogram/meter³", 16.0184633739601396L},
    {"Density", "pound/gallon (US)", "kilogram/meter³", 119.826427316896629L},
    {"Angle", "degree", "radian", 0.0174532925199432958L},
    {"Angle", "grad", "degree", 0.9L},
    {"Angle", "turn", "degree", 360},
    {"Angle", "mil (NATO)", "degree", 0.05625L},
    {"Angle", "second (arc)", "radian", 4.84813681109535994e-6L},
    {"Angular Velocity", "revolution/minute", "radian/second", 0.104719755119659775L},
    {"Momentum", "pound-foot/second", "kilogram-meter/second", 0.138254954376L},
    {"Moment of Inertia", "pound-foot²", "kilogram-meter²", 0.0421401100938048L},
    {"Specific Volume", "foot³/pound", "meter³/kilogram", 0.0624279605761446120L},
    // Electricity, light, radiation, fluids, heat and data: SI Brochure 2019 (defining
    // constants), NIST SP 811 appendix B, IEC 80000-13 for the binary prefixes.
    {"Electric Charge", "faraday", "coulomb", 96485.3321233100184L},
    {"Electric Charge", "ampere-hour", "coulomb", 3600},
    {"Magnetic Flux Density", "gauss", "tesla", 1e-4L},
    {"Magnetic Field Strength", "oersted", "ampere/meter", 79.5774715459476679L},
    {"Illuminance", "footcandle", "lux", 10.7639104167097223L},
    {"Luminance", "footlambert", "candela/meter²", 3.42625909963539053L},
    {"Radioactivity", "curie", "becquerel", 3.7e10L},
    {"Radiation Exposure", "roentgen", "coulomb/kilogram", 2.58e-4L},
    {"Dynamic Viscosity", "poise", "pascal-second", 0.1L},
    {"Permeability", "darcy", "meter²", 9.86923266716012830e-13L},
    {"Specific Heat Capacity", "BTU (IT)/pound-°F", "joule/kilogram-kelvin", 4186.8L},
    {"Heat Transfer Coefficient", "BTU (IT)/hour-foot²-°F", "watt/meter²-kelvin",
     5.67826334111348778L},
    {"Data Storage", "mebibyte", "bit", 8388608},
    {"Data Storage", "gigabyte", "megabyte", 1000},
    {"Linear Density", "denier", "kilogram/meter", 1.11111111111111111e-7L},
    // Units of the second edition: IAU parsec; metric dessertspoon; the gravitational mass
    // units from standard gravity; IEC 80000-13 for the bits and the information units of
    // bases e and 10.
    {"Length", "gigaparsec", "parsec", 1e9L},
    {"Volume", "dessertspoon", "milliliter", 10},
    {"Mass", "slinch", "slug", 12},
    {"Mass", "hyl", "kilogram", 9.80665L},
    {"Volume Flow", "sverdrup", "meter³/second", 1e6L},
    {"Data Storage", "petabit", "bit", 1e15L},
    {"Data Storage", "exabit", "petabit", 1000},
    {"Data Storage", "pebibit", "bit", 1125899906842624.0L},
    {"Data Storage", "exbibit", "pebibit", 1024},
    {"Data Storage", "nat", "bit", 1 / 0.693147180559945309417232L},
    {"Data Storage", "hartley", "bit", 2.30258509299404568401799L / 0.693147180559945309417232L},
    {"Frequency Wavelength", "beat/minute", "hertz", 1.0L / 60},
    {"Power", "megavolt-ampere", "kilovolt-ampere", 1000},
    {"Power", "kilovolt-ampere", "watt", 1000},
    // Categories of the second edition, from their SI definitions; the pound-mole is
    // 453.59237 mol; R = 8.31446261815324 J/(mol K) exact; clo and R-value per NIST SP 811, the
    // tog 0.1 m² K/W; jansky 1e-26 W/(m² Hz).
    {"Molar Mass", "gram/mole", "kilogram/mole", 0.001L},
    {"Molar Mass", "pound/pound-mole", "gram/mole", 1},
    {"Molality", "millimole/kilogram", "mole/kilogram", 0.001L},
    {"Molar Volume", "liter/mole", "meter³/mole", 0.001L},
    {"Molar Volume", "foot³/pound-mole", "liter/mole", 28.316846592L / 453.59237L},
    {"Molar Volume", "ideal gas (0 °C, 1 atm)", "liter/mole",
     8.31446261815324L * 273.15L / 101325 * 1000},
    {"Thermal Insulance", "foot²-°F-hour/BTU (IT)", "meter²-kelvin/watt",
     0.09290304L * 3600 / 1.8L / 1055.05585262L},
    {"Thermal Insulance", "clo", "meter²-kelvin/watt", 0.155L},
    {"Thermal Insulance", "tog", "meter²-kelvin/watt", 0.1L},
    {"Second Moment of Area", "inch^4", "centimeter^4", 41.62314256L},
    {"Second Moment of Area", "foot^4", "meter^4", 0.0086309748412416L},
    {"Second Moment of Area", "millimeter^4", "centimeter^4", 1e-4L},
    {"Jerk", "foot/second³", "meter/second³", 0.3048L},
    {"Jerk", "standard gravity/second", "meter/second³", 9.80665L},
    {"Radiant Intensity", "milliwatt/steradian", "watt/steradian", 0.001L},
    {"Radiance", "watt/steradian-centimeter²", "watt/steradian-meter²", 1e4L},
    {"Luminous Efficacy", "luminous efficacy of 540 THz light", "lumen/watt", 683},
    {"Spectral Flux Density", "jansky", "watt/meter²-hertz", 1e-26L},
    {"Spectral Flux Density", "solar flux unit", "watt/meter²-hertz", 1e-22L},
    {"Acoustic Impedance", "rayl (CGS)", "pascal-second/meter", 10},
    {"Acoustic Impedance", "megarayl (MKS)", "rayl (MKS)", 1e6L},
    // Units of the third edition: the rack unit of EIA-310, the marathon of World Athletics, the
    // Cape foot of 1.033 feet; the US beer keg of half a 31-gallon barrel, the magnum of two
    // 75 cL bottles; the microbar is the barye; man-years of 52 weeks of 40 hours; temperature
    // differences by the degree sizes of the scales; the diopter, one per meter; gas flows by
    // the ideal gas law with R = 8.31446261815324 J/(mol K) at 101325 Pa.
    {"Length", "rack unit", "millimeter", 44.45L},
    {"Length", "marathon", "meter", 42195},
    {"Length", "Cape foot", "meter", 0.3148584L},
    {"Area", "stremma", "decare", 1},
    {"Volume", "keg (US beer)", "gallon (US)", 15.5L},
    {"Volume", "shot (US)", "milliliter", 44.36029434375L},
    {"Volume", "magnum", "liter", 1.5L},
    {"Mass", "centigram", "milligram", 10},
    {"Mass", "teragram", "megatonne", 1},
    {"Time", "man-year", "hour", 2080},
    {"Time", "man-month", "hour", 2080.0L / 12},
    {"Time", "watch (ship's time)", "bell (ship's time)", 8},
    {"Force", "decanewton", "newton", 10},
    {"Pressure", "microbar", "pascal", 0.1L},
    {"Pressure", "megabar", "gigapascal", 100},
    {"Angle", "right angle", "degree", 90},
    {"Angle", "circle", "degree", 360},
    {"Temperature Difference", "Fahrenheit degree", "kelvin", 5.0L / 9},
    {"Temperature Difference", "Réaumur degree", "Celsius degree", 1.25L},
    {"Optical Power", "per millimeter", "diopter", 1000},
    {"Molar Flow", "standard cubic foot/hour (60 °F, 1 atm)", "mole/second",
     101325 * 0.3048L * 0.3048L * 0.3048L / (8.31446261815324L * 288.705555555555556L) / 3600},
    {"Molar Flow", "normal cubic meter/hour (0 °C, 1 atm)", "mole/second",
     101325 / (8.31446261815324L * 273.15L) / 3600},
    {"Molar Flow", "million standard cubic foot/day (60 °F, 1 atm)",
     "standard cubic foot/hour (60 °F, 1 atm)", 1e6L / 24},
    {"Molar Flow", "standard cubic centimeter/second (0 °C, 1 atm)",
     "standard liter/hour (0 °C, 1 atm)", 3.6L},
    // Densities of materials: conventional water, dry air at 0 °C and 1 atm from its molar mass
    // of 28.9644 g/mol, the Eurocode steel.
    {"Density", "water (conventional)", "kilogram/meter³", 1000},
    {"Density", "air (dry, 0 °C, 1 atm)", "kilogram/meter³",
     101325 * 0.0289644L / (8.31446261815324L * 273.15L)},
    {"Density", "steel (structural, 20 °C)", "water (conventional)", 7.85L},
};

TEST_F(DefaultDatabaseTest, WellKnownEqualitiesHoldToTwelveDigits) {
    for (const Equality& row : kEqualities) {
        long double ratio = Factor(row.category, row.a) / Factor(row.category, row.b);
        EXPECT_TRUE(SameTo12Digits(ratio, row.expected))
            << row.category << ": 1 " << row.a << " = " << static_cast<double>(row.expected) << " "
            << row.b;
    }
}

} // namespace
} // namespace quantora
