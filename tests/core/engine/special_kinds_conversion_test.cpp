/*
 * Drives the conversion engine end to end against an in-memory units database, settings record and
 * view, checking the categories the engine handles specially: temperature scales with zero points,
 * reciprocal units such as fuel consumption and wavelength, number bases with Roman numerals, and
 * ordinary lengths split over several output units. Each test opens a category so the engine fills
 * its unit lists, selects input and output rows by name, sets the quantity text, converts, and
 * then reads the result field, the per-unit value column or the engine's last-conversion record.
 * The expected outputs depend on settings flags such as split, multiformat and ReNumber, so tests
 * set them before converting. The input-click helper repeats the window's edit of the quantity
 * text before it converts.
 */
#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

// The name is written as two literals because a hex escape takes in every hex digit that follows
// it, and the "a" would otherwise become part of the escape.
const std::string kReaumur = "R\xE9"
                             "aumur";
// Split for the same reason: "F" is a hex digit and would otherwise join the escape before it.
const std::string kBtuInch = "BTU (int)-inch/hour-foot\xB2-\xB0"
                             "F";

// Kilometres per litre in one mile per US gallon.
constexpr long double kMilesPerGallon = 1.609344L / 3.785411784L;

// A small database with the special categories under their real names and the real names of
// their special units, beside one ordinary length category.
void FillFixture(UnitsDatabase& database) {
    // Factors are in metres, so the split tests can check 100 inch as 2 yard, 2 foot and 4 inch
    // (72 + 24 + 4 inches).
    database.AddCategory("Length", 0);
    for (const auto& [name, factor] : std::vector<std::pair<std::string, long double>>{
             {"meter", 1}, {"yard", 0.9144L}, {"foot", 0.3048L}, {"inch", 0.0254L}}) {
        database.AddUnit("Length", name, "", factor, 0);
    }
    // For temperature units the factor column holds each scale's zero point on a common scale of
    // Fahrenheit-sized degrees, so 100 Celsius is 100 × 1.8 + 491.67 = 671.67 there, and 671.67 −
    // 459.67 = 212 Fahrenheit, as the single conversions expect.
    database.AddCategory("Temperature", 0);
    for (const auto& [name, factor] :
         std::vector<std::pair<std::string, long double>>{{"Celsius", 491.67L},
                                                          {"Fahrenheit", 459.67L},
                                                          {"Kelvin", 0},
                                                          {"Rankine", 0},
                                                          {kReaumur, 491.67L}}) {
        database.AddUnit("Temperature", name, "", factor, 0);
    }
    // Kilometer per liter is the base unit. The per-distance consumption units are reciprocal, so
    // a value v is the base amount factor / v: 5 liter/100 km is 100 / 5 = 20 kilometer per liter.
    database.AddCategory("Fuel Efficiency", 0);
    for (const auto& [name, factor] : std::vector<std::pair<std::string, long double>>{
             {"kilometer per liter", 1},
             {"miles per gallon (US)", kMilesPerGallon},
             {"liter/100 km", 100},
             {"gallons (US)/100mi", 100 * kMilesPerGallon}}) {
        database.AddUnit("Fuel Efficiency", name, "", factor, 0);
    }
    // The wavelength units are reciprocal, so 1 wavelength in metres is 299792458 hertz, or
    // 299792.458 kilohertz.
    database.AddCategory("Frequency Wavelength", 0);
    for (const auto& [name, factor] : std::vector<std::pair<std::string, long double>>{
             {"hertz", 1},
             {"kilohertz", 1000},
             {"wavelength in metres", 299792458},
             {"Wavelength in Kilometres", 299792.458L}}) {
        database.AddUnit("Frequency Wavelength", name, "", factor, 0);
    }
    // Every unit here except meter-K/watt carries the reciprocal mark, so 4 watt/meter-K converts
    // to 1 / 4 = 0.25 meter-K/watt.
    database.AddCategory("Thermal Resistivity", 0);
    for (const auto& [name, factor] : std::vector<std::pair<std::string, long double>>{
             {"meter-K/watt", 1}, {"watt/meter-K", 1}, {kBtuInch, 0.1441314338L}}) {
        database.AddUnit("Thermal Resistivity", name, "", factor, 0);
    }
    // The factor is the number base; Roman numerals have factor 0, and base 40 is read as base 36,
    // so 255 shows as "73" (7 × 36 + 3).
    database.AddCategory("Numbers", 0);
    for (const auto& [name, factor] :
         std::vector<std::pair<std::string, long double>>{{"binary", 2},
                                                          {"decimal", 10},
                                                          {"hexadecimal", 16},
                                                          {"Roman numerals", 0},
                                                          {"base 40", 40}}) {
        database.AddUnit("Numbers", name, "", factor, 0);
    }
}

class SpecialKindsTest : public ::testing::Test {
protected:
    // engine_ is declared after database_, settings_ and view_, so those three are constructed
    // before the engine receives references to them. The fixture is filled only afterwards; the
    // engine reads it when a test calls Open.
    SpecialKindsTest() : engine_(database_, settings_, view_) { FillFixture(database_); }

    // Names the category both in the settings record and to the engine, which rebuilds its unit
    // rows and the view's lists from the database.
    void Open(const std::string& category) {
        settings_.AktualCate = category;
        engine_.FillUnitLists(category);
    }
    // Looks a unit up in the view's lists. An unknown name fails the test with that name as the
    // message, and the negative row is still returned.
    int Row(const std::string& name) const {
        const int row = view_.RowOf(name);
        EXPECT_GE(row, 0) << name;
        return row;
    }
    void SelectInput(const std::string& name) { view_.SelectInputs({Row(name)}); }
    // Clears the output selection first, so rows left over from an earlier case in the same test
    // do not stay selected. The first name becomes the current item; an empty list leaves the
    // current item unchanged.
    void SelectOutputs(const std::vector<std::string>& names) {
        view_.SelectOutputs({});
        for (const std::string& name : names) {
            view_.SetOutputSelected(Row(name), true);
        }
        if (!names.empty()) {
            view_.SetOutputItemIndex(Row(names.front()));
        }
    }
    // Returns the result field as the view shows it, which holds either the converted text or an
    // error message.
    std::string Convert(const std::string& quantity) {
        view_.SetQuantityText(quantity);
        engine_.Convert();
        return view_.Result();
    }
    // The value column beside the named unit.
    std::string ValueOf(const std::string& name) const {
        const int row = view_.RowOf(name);
        return row >= 0 && row < static_cast<int>(view_.ResultValues().size())
                   ? view_.ResultValues()[row]
                   : "(none)";
    }
    // Reads the validity flag the engine recorded for the most recent Convert call.
    bool ResultValid() const { return engine_.LastConversion().ResultValid; }
    // The window's reaction to a click in the input list.
    void ClickInput(const std::string& name, bool selected) {
        // Toggles the row first, because dropping terms removes the units of inputs that are now
        // deselected. Templates for selected units are appended only when two or more inputs
        // remain selected. For example, "5 foot" with foot selected becomes "5 foot + 0 inch"
        // after inch is clicked on.
        view_.SetInputSelected(Row(name), selected);
        std::string text = engine_.DropDeselectedTerms(view_.QuantityText());
        if (view_.InputSelectedCount() >= 2) {
            text = engine_.AddSelectedTerms(text);
        }
        Convert(text);
    }

    UnitsDatabase database_;
    SettingsRecord settings_;
    MemoryView view_;
    ConversionEngine engine_;
};

// One conversion between two units of a special category, as the result field shows it.
struct SingleCase {
    const char* label;
    const char* category;
    // An empty input means that no input row is selected.
    std::string input;
    std::string output;
    std::string quantity;
    std::string result;
    // The validity flag expected from the engine after converting.
    bool valid;
};

class SingleConversionTest : public SpecialKindsTest,
                             public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleConversionTest, ShowsResultOrMessage) {
    const SingleCase& c = GetParam();
    Open(c.category);
    // Clears every input selection, so the engine gets no input unit and must report "no unit
    // selected".
    if (c.input.empty()) {
        view_.SelectInputs({});
    } else {
        SelectInput(c.input);
    }
    SelectOutputs({c.output});
    EXPECT_EQ(Convert(c.quantity), c.result);
    EXPECT_EQ(ResultValid(), c.valid);
}

// Named units are rejected in temperature quantities, a decimal comma reads as a point (1,5 gives
// 274.65 kelvin), and an empty quantity counts as zero Celsius, which is 32 Fahrenheit. An
// overflowing quantity gets the same message as a malformed one.
INSTANTIATE_TEST_SUITE_P(
    Temperature, SingleConversionTest,
    ::testing::Values(
        SingleCase{"BoilingFahrenheit", "Temperature", "Celsius", "Fahrenheit", "100", "212", true},
        SingleCase{"BoilingKelvin", "Temperature", "Celsius", "Kelvin", "100", "373.15", true},
        SingleCase{"BoilingReaumur", "Temperature", "Celsius", kReaumur, "100", "80", true},
        SingleCase{"BoilingRankine", "Temperature", "Celsius", "Rankine", "100", "671.67", true},
        SingleCase{"MinusForty", "Temperature", "Celsius", "Fahrenheit", "-40", "-40", true},
        SingleCase{"Expression", "Temperature", "Celsius", "Fahrenheit", "(98.6-32)/1.8", "98.6",
                   true},
        SingleCase{"DecimalComma", "Temperature", "Celsius", "Kelvin", "1,5", "274.65", true},
        SingleCase{"EmptyIsZero", "Temperature", "Celsius", "Fahrenheit", "", "32", true},
        SingleCase{"UnitNamed", "Temperature", "Celsius", "Fahrenheit", "5 Celsius",
                   "invalid or incomplete expression", false},
        SingleCase{"Overflow", "Temperature", "Celsius", "Fahrenheit", "1e4932",
                   "invalid or incomplete expression", false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// A zero value in a reciprocal category maps to zero in both directions instead of being divided
// by. A typed reciprocal unit converts into the selected direct input, but mixing it with a direct
// unit is refused.
INSTANTIATE_TEST_SUITE_P(
    Reciprocal, SingleConversionTest,
    ::testing::Values(SingleCase{"ConsumptionToEconomy", "Fuel Efficiency", "liter/100 km",
                                 "kilometer per liter", "5", "20", true},
                      SingleCase{"EconomyToConsumption", "Fuel Efficiency", "kilometer per liter",
                                 "liter/100 km", "20", "5", true},
                      SingleCase{"ZeroIn", "Fuel Efficiency", "liter/100 km", "kilometer per liter",
                                 "0", "0", true},
                      SingleCase{"ZeroOut", "Fuel Efficiency", "kilometer per liter",
                                 "liter/100 km", "0", "0", true},
                      SingleCase{"TypedReciprocalUnit", "Fuel Efficiency", "kilometer per liter",
                                 "kilometer per liter", "5 liter/100 km", "20", true},
                      SingleCase{"TypedMixedUnits", "Fuel Efficiency", "kilometer per liter",
                                 "kilometer per liter", "5 liter/100 km + 2 kilometer per liter",
                                 "illegal use of inverse units", false},
                      SingleCase{"WavelengthToFrequency", "Frequency Wavelength",
                                 "wavelength in metres", "kilohertz", "1", "299792.458", true},
                      SingleCase{"FrequencyToWavelength", "Frequency Wavelength", "kilohertz",
                                 "wavelength in metres", "299792.458", "1", true},
                      // The single conversion tests the names exactly: a name spelt in other letter
                      // case is a direct unit there.
                      SingleCase{"OtherCaseIsDirect", "Frequency Wavelength",
                                 "Wavelength in Kilometres", "hertz", "2", "599584.916", true},
                      SingleCase{"ConductivityToResistivity", "Thermal Resistivity", "watt/meter-K",
                                 "meter-K/watt", "4", "0.25", true},
                      SingleCase{"NoInputSelected", "Fuel Efficiency", "", "liter/100 km", "5",
                                 "no unit selected", false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// The decimal range ends at 9223372036854775807, the largest signed 64-bit value, and one more is
// "result too large". Roman thousands from 4000 upward go inside overline(...), lowercase ol(...)
// and bare parentheses also read as overlines, and "0" as decimal input shows an empty result
// while "00" shows "0".
INSTANTIATE_TEST_SUITE_P(
    Numbers, SingleConversionTest,
    ::testing::Values(
        SingleCase{"HexToDecimal", "Numbers", "hexadecimal", "decimal", "ff", "255", true},
        SingleCase{"InvalidHex", "Numbers", "hexadecimal", "decimal", "FG",
                   "Invalid hexadecimal number", false},
        SingleCase{"Largest", "Numbers", "decimal", "hexadecimal", "9223372036854775807",
                   "7FFFFFFFFFFFFFFF", true},
        SingleCase{"OneMore", "Numbers", "decimal", "hexadecimal", "9223372036854775808",
                   "result too large", false},
        SingleCase{"ZeroIsEmpty", "Numbers", "decimal", "binary", "0", "", true},
        SingleCase{"DoubleZero", "Numbers", "decimal", "binary", "00", "0", true},
        SingleCase{"ToRoman", "Numbers", "decimal", "Roman numerals", "4000", "overline(IV) ",
                   true},
        SingleCase{"LargestRoman", "Numbers", "decimal", "Roman numerals", "3999999",
                   "overline(MMMCMXCIX) CMXCIX", true},
        SingleCase{"RomanTooLarge", "Numbers", "decimal", "Roman numerals", "4000000",
                   "result too large", true},
        SingleCase{"ShortOverline", "Numbers", "Roman numerals", "decimal", "ol(v)", "5000", true},
        SingleCase{"BareOverline", "Numbers", "Roman numerals", "decimal", "(V)", "5000", true},
        SingleCase{"PlainRoman", "Numbers", "Roman numerals", "decimal", "XIV", "14", true},
        SingleCase{"EmptyRomanParts", "Numbers", "Roman numerals", "decimal", "()", "", true},
        SingleCase{"RomanZero", "Numbers", "Roman numerals", "decimal", "0",
                   "invalid Roman numeral", false},
        SingleCase{"SpaceInRoman", "Numbers", "Roman numerals", "decimal", "OVERLINE(IV) CMXCIX",
                   "invalid Roman numeral", false},
        // A base above 36 counts as 36.
        SingleCase{"BaseAbove36", "Numbers", "base 40", "decimal", "z", "35", true}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// With split on, the engine fills the value column for every unit in list order, beside the single
// result field.
TEST_F(SpecialKindsTest, TemperatureAllResults) {
    settings_.split = true;
    Open("Temperature");
    SelectInput("Celsius");
    SelectOutputs({"Kelvin"});
    EXPECT_EQ(Convert("100"), "373.15");
    EXPECT_EQ(view_.ResultValues().size(), 5u);
    EXPECT_EQ(ValueOf("Celsius"), "100");
    EXPECT_EQ(ValueOf("Fahrenheit"), "212");
    EXPECT_EQ(ValueOf("Kelvin"), "373.15");
    EXPECT_EQ(ValueOf("Rankine"), "671.67");
    EXPECT_EQ(ValueOf(kReaumur), "80");

    // A failed conversion clears the value column as well as setting the message.
    EXPECT_EQ(Convert("5 Celsius"), "invalid or incomplete expression");
    EXPECT_TRUE(view_.ResultValues().empty());
}

// Each category is emptied by deleting it and adding it back with no units, so neither list has a
// row that could be selected.
TEST_F(SpecialKindsTest, EmptySingleSelectionCategoriesShowNoUnitSelected) {
    for (const char* category : {"Temperature", "Numbers"}) {
        database_.DeleteCategory(category);
        database_.AddCategory(category, 0);
        settings_.split = true;
        Open(category);
        EXPECT_EQ(Convert("12"), "no unit selected") << category;
        EXPECT_FALSE(ResultValid()) << category;
        EXPECT_TRUE(view_.ResultValues().empty()) << category;
    }
}

// A zero value fills every unit's value with "0", both the reciprocal units and the direct ones.
TEST_F(SpecialKindsTest, ReciprocalZeroGivesZeroEverywhere) {
    settings_.split = true;
    Open("Fuel Efficiency");
    SelectInput("liter/100 km");
    SelectOutputs({"kilometer per liter"});
    EXPECT_EQ(Convert("0"), "0");
    EXPECT_EQ(view_.ResultValues(), std::vector<std::string>(4, "0"));
}

// Worked values: 5 liter/100 km is 20 kilometer per liter; 20 / 0.4251437 is 47.04291667 miles per
// gallon; and 100 × 0.4251437 / 20 is 2.125718537 gallons per 100 miles.
TEST_F(SpecialKindsTest, ReciprocalAllResults) {
    settings_.split = true;
    Open("Fuel Efficiency");
    SelectInput("liter/100 km");
    SelectOutputs({"kilometer per liter"});
    EXPECT_EQ(Convert("5"), "20");
    EXPECT_EQ(ValueOf("kilometer per liter"), "20");
    EXPECT_EQ(ValueOf("liter/100 km"), "5");
    EXPECT_EQ(ValueOf("miles per gallon (US)"), "47.04291667");
    EXPECT_EQ(ValueOf("gallons (US)/100mi"), "2.125718537");
}

// Unlike the single conversion, the reciprocal mark ignores letter case, so both "wavelength in
// metres" and "Wavelength in Kilometres" are marked; matching on "avelength" covers both
// spellings.
TEST_F(SpecialKindsTest, ReciprocalMarksIgnoreCase) {
    Open("Frequency Wavelength");
    for (const UnitRow& row : engine_.UnitRows()) {
        const bool wavelength = row.unit.Name.find("avelength") != std::string::npos;
        EXPECT_EQ(row.ReciprocalMark, wavelength) << row.unit.Name;
    }
    Open("Thermal Resistivity");
    for (const UnitRow& row : engine_.UnitRows()) {
        EXPECT_EQ(row.ReciprocalMark, row.unit.Name != "meter-K/watt") << row.unit.Name;
    }
    Open("Length");
    for (const UnitRow& row : engine_.UnitRows()) {
        EXPECT_FALSE(row.ReciprocalMark) << row.unit.Name;
    }
}

// MagnitudeRows holds indices into UnitRows. Direct units come first, largest factor first (1,
// then about 0.425), followed by reciprocal units with the smallest factor first (about 42.5, then
// 100).
TEST_F(SpecialKindsTest, MagnitudeOrderPutsReciprocalUnitsLast) {
    Open("Fuel Efficiency");
    std::vector<std::string> names;
    for (const std::size_t index : engine_.MagnitudeRows()) {
        names.push_back(engine_.UnitRows()[index].unit.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"kilometer per liter", "miles per gallon (US)",
                                               "gallons (US)/100mi", "liter/100 km"}));
}

// Several output units in a reciprocal category.
struct ReciprocalSplitCase {
    const char* label;
    std::string input; // empty: the quantity names its units
    std::string quantity;
    std::vector<std::string> outputs;
    std::string result;
};

class ReciprocalSplitTest : public SpecialKindsTest,
                            public ::testing::WithParamInterface<ReciprocalSplitCase> {};

// A case without an input selects none, so only the units typed in the quantity tell the engine
// what the amounts are.
TEST_P(ReciprocalSplitTest, SplitsOrRefuses) {
    const ReciprocalSplitCase& c = GetParam();
    Open("Fuel Efficiency");
    if (!c.input.empty()) {
        SelectInput(c.input);
    }
    SelectOutputs(c.outputs);
    EXPECT_EQ(Convert(c.quantity), c.result);
}

// Reciprocal terms add as base amount ratios: 5 liter/100 km gives 0.05 and 2 gallons (US)/100mi
// gives 2 / 42.514 ≈ 0.047. The sum, 0.097, times 42.514 is 4.1257 gallons per 100 miles; the
// 0.1257 left over is 0.2957 liter/100 km. A single reciprocal term into direct outputs splits 100
// / 7 = 14.2857 into 14 km/l, and 0.2857 / 0.42514 = 0.672 mpg.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReciprocalSplitTest,
    ::testing::Values(
        ReciprocalSplitCase{"MixedOutputs",
                            "liter/100 km",
                            "5",
                            {"liter/100 km", "kilometer per liter"},
                            "illegal use of inverse units"},
        ReciprocalSplitCase{"TypedReciprocalIntoReciprocal",
                            "",
                            "5 liter/100 km + 2 gallons (US)/100mi",
                            {"liter/100 km", "gallons (US)/100mi"},
                            "(4) gallons (US)/100mi + (0.2957083333) liter/100 km"},
        ReciprocalSplitCase{"TypedReciprocalIntoDirect",
                            "",
                            "5 liter/100 km + 2 gallons (US)/100mi",
                            {"kilometer per liter", "miles per gallon (US)"},
                            "illegal use of inverse units, select only 1 input or 1 output unit"},
        ReciprocalSplitCase{"OneTypedReciprocalIntoDirect",
                            "",
                            "7 liter/100 km",
                            {"kilometer per liter", "miles per gallon (US)"},
                            "(14) kilometer per liter + (0.6720416667) miles per gallon (US)"},
        ReciprocalSplitCase{"PlainNumberReciprocalInputIntoDirect",
                            "liter/100 km",
                            "7",
                            {"kilometer per liter", "miles per gallon (US)"},
                            "(14) kilometer per liter + (0.6720416667) miles per gallon (US)"},
        ReciprocalSplitCase{"PlainNumberDirectInputIntoReciprocal",
                            "kilometer per liter",
                            "20",
                            {"liter/100 km", "gallons (US)/100mi"},
                            "(2) gallons (US)/100mi + (0.2957083333) liter/100 km"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// The first conversion, with no input selected and two typed reciprocal terms, is refused. After
// an input is selected, a plain number splits normally and the record is valid again.
TEST_F(SpecialKindsTest, PlainNumberSplitsWhateverAnEarlierQuantityNamed) {
    Open("Fuel Efficiency");
    SelectOutputs({"kilometer per liter", "miles per gallon (US)"});
    EXPECT_EQ(Convert("5 liter/100 km + 2 gallons (US)/100mi"),
              "illegal use of inverse units, select only 1 input or 1 output unit");
    SelectInput("liter/100 km");
    EXPECT_EQ(Convert("7"), "(14) kilometer per liter + (0.6720416667) miles per gallon (US)");
    EXPECT_TRUE(ResultValid());
}

// The base 40 unit shows 73 because its base counts as 36: 7 × 36 + 3 = 255.
TEST_F(SpecialKindsTest, NumbersAllResults) {
    settings_.split = true;
    Open("Numbers");
    SelectInput("decimal");
    SelectOutputs({"hexadecimal"});
    EXPECT_EQ(Convert("255"), "FF");
    EXPECT_EQ(ValueOf("binary"), "11111111");
    EXPECT_EQ(ValueOf("decimal"), "255");
    EXPECT_EQ(ValueOf("hexadecimal"), "FF");
    EXPECT_EQ(ValueOf("Roman numerals"), "CCLV");
    EXPECT_EQ(ValueOf("base 40"), "73");

    // 5000000 is above the Roman limit of 3999999, so only that unit's value shows the message,
    // while the result field still holds the hexadecimal value.
    EXPECT_EQ(Convert("5000000"), "4C4B40");
    EXPECT_EQ(ValueOf("Roman numerals"), "result too large");

    // An invalid decimal, a zero and a value beyond the 64-bit range each leave the value column
    // empty.
    for (const char* cleared : {"25A", "0", "99999999999999999999"}) {
        Convert(cleared);
        EXPECT_TRUE(view_.ResultValues().empty()) << cleared;
    }
}

// Several output units in an ordinary category.
struct LengthSplitCase {
    const char* label;
    std::string input; // empty: the quantity names its units
    std::string quantity;
    std::vector<std::string> outputs;
    // Chooses the combination style: 0 for "(n) unit", 1 for "n unit", 2 for "unit (n)".
    int multiformat;
    std::string result;
};

class LengthSplitTest : public SpecialKindsTest,
                        public ::testing::WithParamInterface<LengthSplitCase> {};

TEST_P(LengthSplitTest, ShowsCombination) {
    const LengthSplitCase& c = GetParam();
    settings_.multiformat = c.multiformat;
    Open("Length");
    if (!c.input.empty()) {
        SelectInput(c.input);
    }
    SelectOutputs(c.outputs);
    EXPECT_EQ(Convert(c.quantity), c.result);
    EXPECT_TRUE(ResultValid());
    EXPECT_EQ(engine_.LastConversion().ComboText, c.result);
}

// Outputs are ordered largest unit first, whatever the selection order. Typed terms in the same
// unit are added before splitting, and a negative term borrows from the larger unit: 15 foot − 1
// inch gives 14 foot + 11 inch.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthSplitTest,
    ::testing::Values(
        LengthSplitCase{"StyleZero", "foot", "1.75", {"foot", "inch"}, 0, "(1) foot + (9) inch"},
        LengthSplitCase{"StyleOne", "foot", "1.75", {"foot", "inch"}, 1, "1 foot + 9 inch"},
        LengthSplitCase{"StyleTwo", "foot", "1.75", {"foot", "inch"}, 2, "foot (1) + inch (9)"},
        // The selection order does not matter: the largest unit comes first.
        LengthSplitCase{"ThreeUnits",
                        "inch",
                        "100",
                        {"inch", "yard", "foot"},
                        0,
                        "(2) yard + (2) foot + (4) inch"},
        LengthSplitCase{
            "EqualUnitsAdded", "", "11 inch + 3 inch", {"foot", "inch"}, 1, "1 foot + 2 inch"},
        LengthSplitCase{
            "CarryOverTerms", "", "0.5 foot + 7 inch", {"foot", "inch"}, 1, "1 foot + 1 inch"},
        LengthSplitCase{
            "NegativeTerm", "", "1 foot - 3 inch", {"foot", "inch"}, 1, "0 foot + 9 inch"},
        LengthSplitCase{"NegativeTermAfterWholeFeet",
                        "",
                        "15 foot - 1 inch",
                        {"foot", "inch"},
                        1,
                        "14 foot + 11 inch"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Settings are changed after selecting the outputs because the engine reads them when Convert
// runs. ReNumber 3 puts thousands separators in the shown text and also fills PlainComboText
// without them.
TEST_F(SpecialKindsTest, PlainComboTextOnlyWithThousandsSeparators) {
    Open("Length");
    SelectInput("foot");
    SelectOutputs({"foot", "inch"});
    settings_.ReNumber = 3;
    settings_.ReDeciPlace = 2;
    EXPECT_EQ(Convert("1234.5"), "(1,234.00) foot + (6.00) inch");
    EXPECT_EQ(engine_.LastConversion().PlainComboText, "(1234.00) foot + (6.00) inch");

    // Without separators the shown text is already plain, and PlainComboText stays empty.
    settings_.ReNumber = 2;
    EXPECT_EQ(Convert("1234.5"), "(1234.00) foot + (6.00) inch");
    EXPECT_EQ(engine_.LastConversion().PlainComboText, "");
}

// The first click adds a zero template for inch after the typed foot term, so the result stays
// 1.524. Deselecting foot then removes its term, leaving "0 inch" and a result of 0.
TEST_F(SpecialKindsTest, SelectingAndDeselectingInputsEditsTheQuantity) {
    settings_.multiformat = 1;
    Open("Length");
    SelectInput("foot");
    SelectOutputs({"meter"});
    EXPECT_EQ(Convert("5 foot"), "1.524");

    ClickInput("inch", true);
    EXPECT_EQ(view_.QuantityText(), "5 foot + 0 inch");
    EXPECT_EQ(view_.Result(), "1.524");

    ClickInput("foot", false);
    EXPECT_EQ(view_.QuantityText(), "0 inch");
    EXPECT_EQ(view_.Result(), "0");
    EXPECT_TRUE(view_.InputSelected(Row("inch")));
    EXPECT_FALSE(view_.InputSelected(Row("foot")));
}

// Before the click the quantity is 0.9144 + 5 × 0.3048 + 0.1016 = 2.54 metres. Removing "+ (2+3)
// foot" together with its sign leaves 0.9144 + 0.1016 = 1.016.
TEST_F(SpecialKindsTest, DeselectingRemovesAParenthesisedTermWithItsSign) {
    Open("Length");
    SelectOutputs({"meter"});
    EXPECT_EQ(Convert("1 yard + (2+3) foot + 4 inch"), "2.54");
    ClickInput("foot", false);
    EXPECT_EQ(view_.QuantityText(), "1 yard + 4 inch");
    EXPECT_EQ(view_.Result(), "1.016");
}

// The test does not fix the list order, so the expected value follows whichever row is lower: 2
// foot is 0.6096 metres and 2 yard is 1.8288. The engine then deselects the other row.
TEST_F(SpecialKindsTest, SeveralSelectedInputsWithoutTypedUnitsKeepTheLowestRow) {
    Open("Length");
    SelectOutputs({"meter"});
    view_.SelectInputs({Row("yard"), Row("foot")});
    const int lowest = std::min(Row("yard"), Row("foot"));
    EXPECT_EQ(Convert("2"), lowest == Row("foot") ? "0.6096" : "1.8288");
    EXPECT_EQ(view_.InputSelectedCount(), 1);
    EXPECT_EQ(view_.InputItemIndex(), lowest);
}

// While the recording collects the values of every unit, the result field, its validity and
// the output list stay as they were.
struct CollectCase {
    const char* label;
    const char* category;
    std::string input;
    std::string output;
    std::string quantity;
    std::vector<std::string> collected; // in list order
};

class CollectingTest : public SpecialKindsTest,
                       public ::testing::WithParamInterface<CollectCase> {};

// The result field and the value column are seeded with "before" and "kept" so that any write by
// the engine while collecting would show.
TEST_P(CollectingTest, ValuesGoToTheCollectionOnly) {
    const CollectCase& c = GetParam();
    settings_.split = true;
    Open(c.category);
    SelectInput(c.input);
    SelectOutputs({c.output});
    view_.ShowResult("before");
    view_.AppendResultValue("kept");
    // From here on, results go to CollectedResults, and the result record is marked invalid.
    engine_.SetCollectResults(true);
    Convert(c.quantity);
    EXPECT_EQ(view_.Result(), "before");
    EXPECT_FALSE(ResultValid());
    EXPECT_EQ(view_.ResultValues(), std::vector<std::string>{"kept"});
    EXPECT_EQ(engine_.CollectedResults(), c.collected);
}

// 0 kelvin is −273.15 Celsius, −459.67 Fahrenheit and 0 Rankine; the Réaumur value is −273.15 ×
// 0.8 = −218.52. 14 in base 40 shows "E" because that base counts as 36. A "12" that is invalid in
// binary collects nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectingTest,
    ::testing::Values(
        // List order is alphabetical: Celsius, Fahrenheit, Kelvin, Rankine, Reaumur.
        CollectCase{"Temperature",
                    "Temperature",
                    "Kelvin",
                    "Celsius",
                    "0",
                    {"-273.15", "-459.67", "0", "0", "-218.52"}},
        // gallons (US)/100mi, kilometer per liter, liter/100 km, miles per gallon (US).
        CollectCase{"Reciprocal",
                    "Fuel Efficiency",
                    "kilometer per liter",
                    "liter/100 km",
                    "20",
                    {"2.125718537", "20", "5", "47.04291667"}},
        // base 40, binary, decimal, hexadecimal, Roman numerals.
        CollectCase{
            "Numbers", "Numbers", "decimal", "binary", "14", {"E", "1110", "14", "E", "XIV"}},
        CollectCase{"RejectedNumber", "Numbers", "binary", "decimal", "12", {}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// A number with the prefix of a base is read in that base, and the unit of that base becomes
// the input unit; without a unit of that base the text is read in the input unit as before.
TEST_F(SpecialKindsTest, PrefixedNumbersSelectTheUnitOfTheirBase) {
    struct Case {
        const char* input; // "" for none
        const char* quantity;
        const char* result;
        const char* inputAfter;
    };
    // 0xff is 255, which is 11111111 in binary, and the input moves to hexadecimal. The uppercase
    // 0X prefix works with no input selected, and 0b11 replaces a Roman numerals input.
    const Case cases[] = {
        {"decimal", "0xff", "11111111", "hexadecimal"},
        {"hexadecimal", "0b101", "101", "binary"},
        {"", "0X10", "10000", "hexadecimal"},
        {"Roman numerals", "0b11", "11", "binary"},
        // No octal unit here: the text stays a (wrong) decimal number.
        {"decimal", "0o17", "Invalid decimal number", "decimal"},
        {"hexadecimal", "0xFG", "Invalid hexadecimal number", "hexadecimal"},
        // A prefix without digits is no prefix.
        {"decimal", "0b", "Invalid decimal number", "decimal"},
    };
    // Each case reopens the category and clears the inputs, so a selection moved by an earlier
    // prefix does not carry over.
    for (const Case& c : cases) {
        Open("Numbers");
        view_.SelectInputs({});
        if (*c.input != '\0') {
            SelectInput(c.input);
        }
        SelectOutputs({"binary"});
        EXPECT_EQ(Convert(c.quantity), c.result) << c.quantity;
        EXPECT_EQ(view_.InputItemIndex(), Row(c.inputAfter)) << c.quantity;
    }
}

} // namespace
} // namespace quantora
