/*
 * Builds a small units database that gives each category a dimension, then checks that
 * CompoundUnitReader converts products, quotients and powers of units taken from any categories.
 * Each case makes a new reader over the fixture's database and calls Convert. Its outcome is
 * checked against Converted, Mismatch, Ambiguous or NotRead, together with a message. Symbols
 * shared between categories test how the other side of a conversion picks a meaning. The last test
 * runs the same reading through ConversionController, MemoryView and SettingsRecord.
 */
#include "core/engine/compound_units.h"

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

// Exact definitions the expected values are computed from.
constexpr long double kFoot = 0.3048L;
constexpr long double kInch = 0.0254L;
constexpr long double kMile = 1609.344L;
// 231 cubic inches in cubic metres, built from kInch so that every expected value shares its exact
// definition.
constexpr long double kGallon = 231 * kInch * kInch * kInch;
constexpr long double kPound = 0.45359237L;
// Pound mass times standard gravity, 9.80665 m/s², which gives the pound-force in newtons.
constexpr long double kPoundForce = kPound * 9.80665L;

// One unit to load: the name and factor go into a UnitRecord, and each symbol becomes an alias of
// that name in its category.
struct Unit {
    const char* name;
    long double factor;
    std::vector<const char*> symbols;
};

// A small database of the shapes that matter: two categories of lengths that share "m",
// two of one dimension with units of different size (Energy and Torque), a pressure whose base
// unit is the dyne/centimetre², symbols that mean units of different dimensions ("F", "gal",
// "h", "pt"), a consumption category with a reciprocal unit, prefixes, and a custom category.
class CompoundUnitsTest : public ::testing::Test {
protected:
    CompoundUnitsTest() {
        // The symbol "F" is given here to Fahrenheit and again to the farad in Capacitance, which
        // makes the ambiguity and dimension-choice cases possible.
        Add("Temperature", "temperature",
            {{"Celsius",
              491.67L,
              {"\xB0"
               "C"}},
             {"Fahrenheit",
              459.67L,
              {"\xB0"
               "F",
               "F"}},
             {"Kelvin", 0, {"K"}}});
        // The mpg factor is a mile per gallon in the base unit metre per litre: kMile / kGallon
        // metres per cubic metre times 0.001 cubic metres per litre.
        Add("Fuel Efficiency", "length^-2",
            {{"meter/liter", 1, {}},
             {"kilometer/liter", 1000, {"km/L"}},
             {"liter/100 km", 100000, {"L/100km"}},
             {"mile/gallon (US)", kMile * 0.001L / kGallon, {"mpg"}}});
        Add("Length", "length",
            {{"meter", 1, {"m"}},
             {"foot", kFoot, {"ft"}},
             {"inch", kInch, {"in"}},
             {"mile", kMile, {"mi"}},
             {"centimeter", 0.01L, {"cm"}},
             {"kilometer", 1000, {"km"}}});
        // Typography also names "m", so that symbol means a length in two categories of the same
        // dimension.
        Add("Typography", "length", {{"meter", 1, {"m"}}, {"point", kInch / 72, {"pt"}}});
        Add("Area", "length^2", {{"meter\xB2", 1, {"m\xB2"}}, {"acre", 4046.8564224L, {}}});
        // "pt" is also the Typography point, and "cup" names two volumes of different size, a
        // sixteenth of a gallon and 0.25 litre.
        Add("Volume", "length^3",
            {{"meter\xB3", 1, {"m\xB3"}},
             {"liter", 0.001L, {"L"}},
             {"gallon (US)", kGallon, {"gal"}},
             {"pint (US)", kGallon / 8, {"pt"}},
             {"cup (US)", kGallon / 16, {"cup"}},
             {"cup (metric)", 0.00025L, {"cup"}}});
        Add("Mass", "mass",
            {{"kilogram", 1, {"kg"}}, {"gram", 0.001L, {"g"}}, {"pound", kPound, {"lb"}}});
        // "h" is also the hecto prefix in Prefixes, so the other side of a product must tell the
        // two apart.
        Add("Time", "time", {{"second", 1, {"s"}}, {"minute", 60, {"min"}}, {"hour", 3600, {"h"}}});
        Add("Speed", "length time^-1",
            {{"meter/second", 1, {"m/s"}}, {"kilometer/hour", 1 / 3.6L, {"km/h"}}});
        // The unit "Gal" has no symbol, while the Volume symbol "gal" must still read as the
        // gallon.
        Add("Acceleration", "length time^-2",
            {{"meter/second\xB2", 1, {"m/s\xB2"}}, {"Gal", 0.01L, {}}});
        Add("Force", "length mass time^-2",
            {{"newton", 1, {"N"}},
             {"dyne", 1e-5L, {"dyn"}},
             {"pound-force", kPoundForce, {"lbf"}}});
        // The base unit, with factor 1, is the dyne per square centimetre, so a pascal has factor
        // 10 and CategoryScale gives 0.1.
        Add("Pressure", "length^-1 mass time^-2",
            {{"dyne/centimeter\xB2", 1, {}}, {"pascal", 10, {"Pa"}}});
        // Energy and Torque share one dimension, and Energy is added first.
        Add("Energy", "length^2 mass time^-2",
            {{"joule", 1, {"J"}}, {"kilowatt-hour", 3.6e6L, {"kWh"}}});
        Add("Torque", "length^2 mass time^-2",
            {{"newton-meter", 1, {"N\xB7m"}},
             {"foot-pound-force", kFoot * kPoundForce, {"ft\xB7lbf"}}});
        Add("Power", "length^2 mass time^-3", {{"watt", 1, {"W"}}, {"kilowatt", 1000, {"kW"}}});
        Add("Data Storage", "information",
            {{"bit", 1, {"b"}}, {"byte", 8, {"B"}}, {"gigabyte", 8e9L, {"GB"}}});
        Add("Data Transfer Rate", "information time^-1",
            {{"bit/second", 1, {"bit/s"}}, {"megabit/second", 1e6L, {"Mbit/s"}}});
        Add("Capacitance", "length^-2 mass^-1 time^4 current^2",
            {{"farad", 1, {"F"}},
             {"microfarad",
              1e-6L,
              {"\xB5"
               "F"}}});
        Add("Thermal Conductivity", "length mass time^-3 temperature^-1",
            {{"watt/meter-kelvin", 1, {}}});
        // Dimension "1" makes a dimensionless category whose only symbol, "h", collides with the
        // hour.
        Add("Prefixes", "1", {{"one", 1, {}}, {"hecto", 100, {"h"}}});
        // Loaded with 1 where Add passes 0, and given no dimension; the NotRead check of "2 banana
        // * 1 m" relies on this.
        database_.LoadCategory("Bananas", 1, 0);
        database_.LoadUnit("Bananas", {"banana", "", 1, 0, 0.2L, 1}, false);
        // Hands over every alias collected by the Add calls above, so this line must stay after
        // them; aliases_ is left moved-from.
        database_.SetAliases(std::move(aliases_));
    }

    // Loads one category with its units in list order, with DefaultOrder counting from 1, and
    // records each symbol as an alias. It then sets the dimension parsed from the given text,
    // which must be text Dimension::Parse accepts, because the result is used through * directly.
    void Add(const char* category, const char* dimension, const std::vector<Unit>& units) {
        database_.LoadCategory(category, 0, 0);
        std::int32_t order = 0;
        for (const Unit& unit : units) {
            UnitRecord record;
            record.Name = unit.name;
            record.Factor = unit.factor;
            record.DefaultOrder = ++order;
            database_.LoadUnit(category, record, false);
            for (const char* symbol : unit.symbols) {
                aliases_.Add(category, unit.name, {symbol, true});
            }
        }
        aliases_.SetDimension(category, *Dimension::Parse(dimension));
    }

    UnitAliases aliases_;
    UnitsDatabase database_;
};

TEST_F(CompoundUnitsTest, ProductsQuotientsAndPowersConvertByTheirValueInCoherentUnits) {
    struct Case {
        const char* quantity;
        const char* output;
        long double expected;
    };
    // 4 GB is 3.2e10 bits and 20 Mbit/s is 2e7 bits per second, so the download takes 1600
    // seconds: 0.444 h or 26.67 min.
    const long double downloadSeconds = 4 * 8e9L / 20e6L;
    // Sample trace: "1 kW * 3 h" is 1000 W times 10800 s, or 1.08e7 J, which is 3 kWh at 3.6e6 J
    // each. "1,5 m" reads the comma as a decimal separator.
    const Case cases[] = {
        {"4 GB / (20 Mbit/s)", "h", downloadSeconds / 3600},
        {"4GB/(20Mbit/s)", "min", downloadSeconds / 60},
        {"1 kW * 3 h", "J", 3 * 3.6e6L},
        {"1 kW * 3 h", "kWh", 3},
        {"ft*lbf", "N*m", kFoot * kPoundForce},
        {"1 ft\xB7lbf", "N m", kFoot * kPoundForce},
        {"2 lbf-ft", "N-m", 2 * kFoot * kPoundForce},
        {"9.81 m/s^2", "ft/s^2", 9.81L / kFoot},
        {"9.81 m/s\xB2", "ft/s\xB2", 9.81L / kFoot},
        {"9.81 kg m/s\xB2", "N", 9.81L},
        {"1 g/cm^3", "kg/m^3", 1000},
        {"1 g/cm\xB3", "lb/ft^3", 0.001L / kPound * std::pow(kFoot / 0.01L, 3)},
        {"60 mi / 1 h", "km/h", 60 * kMile / 1000},
        {"(3 m)^2", "ft^2", 9 / (kFoot * kFoot)},
        {"(3 m)\xB2", "acre", 9 / 4046.8564224L},
        {"2 m * 3 m * 4 m", "L", 24000},
        {"1 lbf/in^2", "Pa", kPoundForce / (kInch * kInch)},
        {"1 lbf/in^2", "dyn/cm^2", kPoundForce / (kInch * kInch) * 10},
        {"1 m^-1 * 1 m^2", "cm", 100},
        {"3 s^(-1) * 2 min", "m/m", 360},
        {"2e3 m / 4 s", "m/s", 500},
        {"1,5 m * 2 m", "m^2", 3},
        {"1 m + 2 ft * 1", "in", (1 + 2 * kFoot) / kInch},
        {"-(2 m) * 3 m", "m^2", -6},
        {"1 kWh / 100 km", "kWh/100km", 1},
        {"1 W/(m*K)",
         "W/(m*\xB0"
         "F)",
         5.0L / 9},
        {"1 W/(m*\xB0"
         "F)",
         "watt/meter-kelvin", 9.0L / 5},
        // A consumption and a distance per volume convert into each other as their category does.
        {"30 mi / 1 gal", "L/100km", 1e8L / (30 * kMile / kGallon)},
        {"8 L / 100 km", "mpg", 1 / (8 * 0.001L / 100000) / (kMile / kGallon)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " -> " + c.output);
        // A new reader for each case, so no case depends on the one before it.
        CompoundUnitReader reader(database_);
        const CompoundConversion conversion =
            reader.Convert(c.quantity, c.output, c.quantity, c.output);
        // ASSERT ends the whole test at the first failing case, because it returns from the test
        // body and not only from the loop; the message says why the case failed.
        ASSERT_EQ(conversion.Outcome, CompoundConversion::Status::Converted) << conversion.Message;
        // Compared as double, with a tolerance of 1e-12 of the expected value.
        EXPECT_NEAR(static_cast<double>(conversion.Value), static_cast<double>(c.expected),
                    std::fabs(static_cast<double>(c.expected)) * 1e-12);
    }
}

TEST_F(CompoundUnitsTest, MismatchesAndAmbiguitiesAreSaidInWords) {
    struct Case {
        const char* quantity;
        const char* output;
        CompoundConversion::Status outcome;
        const char* message;
    };
    using Status = CompoundConversion::Status;
    // Mismatch messages name the category of each side, or the dimension notation when no category
    // has that dimension, as in "mass^2".
    const Case cases[] = {
        {"4 GB / (20 Mbit/s)", "kilogram", Status::Mismatch,
         "4 GB / (20 Mbit/s) is a time; kilogram is a mass"},
        {"foot*foot", "meter", Status::Mismatch, "foot*foot is an area; meter is a length"},
        // Energy stands before Torque, but the side that names a torque unit is a torque.
        {"1 kW * 3 h", "N\xB7m / s", Status::Mismatch,
         "1 kW * 3 h is an energy; N\xB7m / s is a power"},
        {"2 ft\xB7lbf", "kg", Status::Mismatch, "2 ft\xB7lbf is a torque; kg is a mass"},
        // No category has the dimension: its notation.
        {"1 kg * 1 kg", "m", Status::Mismatch, "1 kg * 1 kg is mass^2; m is a length"},
        // "F" is a temperature and a capacitance, and the other side cannot tell which.
        {"1 F/s", "m/s", Status::Mismatch, "1 F/s is time^-1 temperature; m/s is a speed"},
        // Two meanings that give the same number are still two meanings.
        {"2 F", "F", Status::Ambiguous,
         "ambiguous unit \"F\": Fahrenheit (Temperature), farad (Capacitance)"},
        // "cup" is two volumes of different size: no side can tell them apart.
        {"2 cup / 1 s", "L/s", Status::Ambiguous,
         "ambiguous unit \"cup\": cup (US) (Volume), cup (metric) (Volume)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " -> " + c.output);
        CompoundUnitReader reader(database_);
        const CompoundConversion conversion =
            reader.Convert(c.quantity, c.output, c.quantity, c.output);
        EXPECT_EQ(conversion.Outcome, c.outcome);
        EXPECT_EQ(conversion.Message, c.message);
    }
}

TEST_F(CompoundUnitsTest, TheOtherSideDecidesBetweenMeaningsOfDifferentDimensions) {
    struct Case {
        const char* quantity;
        const char* output;
        long double expected;
    };
    // Each row has a symbol whose meanings differ in dimension, and the expected value follows the
    // meaning the other side allows. For example, "F/s" into "K/s" is Fahrenheit per second, 2 ×
    // 5/9.
    const Case cases[] = {
        {"2 F/s", "K/s", 2 * 5.0L / 9}, // Fahrenheit
        {"1000 \xB5"
         "F",
         "F", 0.001L},                                                   // the farad
        {"30 mi / 1 gal", "km/L", 30 * kMile / 1000 / (kGallon * 1000)}, // gallon, not Gal
        {"3 h * 1 kW", "J", 3 * 3.6e6L},                                 // hour, not hecto
        {"2 pt / 1 s", "L/s", 2 * kGallon / 8 * 1000},                   // pint, by the output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " -> " + c.output);
        CompoundUnitReader reader(database_);
        const CompoundConversion conversion =
            reader.Convert(c.quantity, c.output, c.quantity, c.output);
        ASSERT_EQ(conversion.Outcome, CompoundConversion::Status::Converted) << conversion.Message;
        EXPECT_NEAR(static_cast<double>(conversion.Value), static_cast<double>(c.expected),
                    std::fabs(static_cast<double>(c.expected)) * 1e-12);
    }
}

TEST_F(CompoundUnitsTest, TextsThatAreNoCompoundOfKnownUnitsAreLeftAlone) {
    // None of these is a complete compound of known units from categories with a dimension, so
    // each must come back NotRead rather than Mismatch or Ambiguous. They cover bad syntax,
    // non-integral or huge powers, zero divisors, sums of different dimensions, unknown names and
    // the custom unit.
    const char* const texts[] = {
        "",
        "5",
        "m *",
        "* m",
        "(m",
        "m)",
        "m^",
        "m^x",
        "m^1.5",
        "m^1000",
        "m^99 * m^99",
        "5 foot 3",
        "1 banana",
        "1 m / 0 s",
        "1 m + 1 s",
        "1 frobnitz",
        "m ^ ^ 2",
        "1e m",
        "((((m))))))",
        "1 m 2",
        "\xB2 m",
        "m / (1 s - 1 s)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CompoundUnitReader reader(database_);
        const CompoundConversion conversion = reader.Convert(text, "m", text, "m");
        EXPECT_EQ(conversion.Outcome, CompoundConversion::Status::NotRead) << conversion.Message;
    }
    CompoundUnitReader reader(database_);
    // Read refuses 200 nesting levels while it accepts two, which bounds the depth.
    const std::string deep = std::string(200, '(') + "m" + std::string(200, ')');
    EXPECT_FALSE(reader.Read(deep).Read);
    EXPECT_TRUE(reader.Read("((m))").Read);
    // A custom category has no dimension: its units are no factors.
    EXPECT_FALSE(reader.Read("2 banana * 1 m").Read);
}

TEST_F(CompoundUnitsTest, ABaseUnitThatIsNoCoherentUnitIsScaledByItsName) {
    CompoundUnitReader reader(database_);
    // Pressure's base unit, the dyne per square centimetre, is 0.1 pascal in coherent units. Fuel
    // Efficiency's metre per litre is 1 m / 0.001 m³ = 1000 m^-2.
    EXPECT_NEAR(static_cast<double>(reader.CategoryScale(*reader.CategoryPlace("Pressure"))), 0.1,
                1e-15);
    EXPECT_NEAR(static_cast<double>(reader.CategoryScale(*reader.CategoryPlace("Fuel Efficiency"))),
                1000, 1e-9);
    EXPECT_EQ(reader.CategoryScale(*reader.CategoryPlace("Energy")), 1);
    EXPECT_EQ(reader.CategoryScale(*reader.CategoryPlace("Length")), 1);
}

// The window's engine: a quantity of units of other categories converts in the current category
// into the selected units, and selects no input unit.
TEST_F(CompoundUnitsTest, TheEngineConvertsACompoundOfTheCurrentCategorysDimension) {
    SettingsRecord settings;
    settings.GeSoUnit = false;
    MemoryView view;
    ConversionController controller(database_, settings, view);
    ASSERT_TRUE(controller.ChooseCategory("Energy"));
    view.SetQuantityText("1 kW * 3 h");
    // ConvertWith takes the row of the input unit and the rows of the outputs; here the quantity
    // text itself names units of other categories.
    const ConversionOutcome outcome = controller.ConvertWith(
        controller.FindUnit("joule"), {controller.FindUnit("kilowatt-hour")});
    EXPECT_TRUE(outcome.Valid);
    EXPECT_EQ(outcome.Text, "3");
    EXPECT_EQ(view.InputSelectedCount(), 0);

    // Another dimension, or a text of no units, keeps the reader's message.
    view.SetQuantityText("1 kW * 3 m");
    // Row -1 means no input unit. A compound of another dimension falls back to the reader's
    // message for the quantity.
    EXPECT_EQ(controller.ConvertWith(-1, {controller.FindUnit("joule")}).Text,
              "invalid or incomplete expression");
    // What reads in the category reads as before.
    view.SetQuantityText("2 kilowatt-hour");
    // 2 kWh is 2 × 3.6e6 J = 7200000, read as an ordinary quantity of the current category.
    EXPECT_EQ(controller.ConvertWith(-1, {controller.FindUnit("joule")}).Text, "7200000");
}

} // namespace
} // namespace quantora
