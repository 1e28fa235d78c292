/*
 * Tests Explain, which turns a ConversionEngine's last Convert, together with the view and
 * settings, into lines that say how the quantity was read, which factor or formula applies, and
 * why a quantity was refused. The fixture loads categories with unit symbols held as aliases, and
 * some of them with dimensions. Each case goes through Explained, which fills the lists, selects
 * one input and one output, converts and then explains. The file also tests CommaNote, which warns
 * when a decimal comma probably groups thousands, and ClosestName, which suggests a unit for a
 * name that is not recognised.
 */
#include "core/engine/explanation.h"

#include "core/database/dimension.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// A mile in kilometres divided by a US gallon in litres gives km/L per mpg, so 100 divided by it
// is 235.2145833, the constant in the L/100km formula.
constexpr long double kMilesPerGallon = 1.609344L / 3.785411784L;

struct FixtureUnit {
    const char* name;
    long double factor;
    std::vector<const char*> symbols;
};

// Lengths with their symbols, the temperature scales, fuel efficiency with its reciprocal
// units, and the data categories a time can be computed from.
class ExplanationTest : public ::testing::Test {
protected:
    // Add only gathers symbols in aliases_, so they reach the database here, after every category
    // has been added; an Add after this point would register no symbols.
    ExplanationTest() {
        Add("Length", "length",
            {{"meter", 1, {"m"}},
             {"foot", 0.3048L, {"ft"}},
             {"inch", 0.0254L, {"in"}},
             {"yard", 0.9144L, {"yd"}}});
        Add("Temperature", "",
            {{"Celsius",
              491.67L,
              {"\xB0"
               "C",
               "C"}},
             {"Fahrenheit",
              459.67L,
              {"\xB0"
               "F",
               "F"}},
             {"Kelvin", 0, {"K"}}});
        Add("Fuel Efficiency", "",
            {{"kilometer per liter", 1, {"km/L"}},
             {"miles per gallon (US)", kMilesPerGallon, {"mpg"}},
             {"liter/100 km", 100, {"L/100km"}}});
        Add("Time", "time", {{"second", 1, {"s"}}, {"hour", 3600, {"h"}}});
        Add("Data Storage", "information", {{"bit", 1, {"b"}}, {"gigabyte", 8e9L, {"GB"}}});
        Add("Data Transfer Rate", "information time^-1",
            {{"bit/second", 1, {"bit/s"}}, {"megabit/second", 1e6L, {"Mbit/s"}}});
        database_.SetAliases(std::move(aliases_));
    }

    void Add(const char* category, const char* dimension, const std::vector<FixtureUnit>& units) {
        database_.LoadCategory(category, 0, 0);
        std::int32_t order = 0;
        for (const FixtureUnit& unit : units) {
            UnitRecord record;
            record.Name = unit.name;
            record.Factor = unit.factor;
            // Default orders count from 1 in the order given.
            record.DefaultOrder = ++order;
            database_.LoadUnit(category, record, false);
            for (const char* symbol : unit.symbols) {
                aliases_.Add(category, unit.name, {symbol, true});
            }
        }
        // An empty dimension string means the category gets no dimension; Temperature and Fuel
        // Efficiency pass one.
        if (*dimension != '\0') {
            aliases_.SetDimension(category, *Dimension::Parse(dimension), 1);
        }
    }

    // Converts `quantity` in `category` from `input` into `output` and explains it.
    Explanation Explained(const char* category, const char* quantity, const char* input,
                          const char* output) {
        // Explain reads the state left by Convert, so the category, the lists, both selections
        // with their focused items and the quantity must all be set before Convert runs.
        settings_.AktualCate = category;
        engine_.FillUnitLists(category);
        view_.SelectInputs({});
        view_.SelectOutputs({});
        const int in = view_.RowOf(input);
        const int out = view_.RowOf(output);
        view_.SetInputSelected(in, true);
        view_.SetInputItemIndex(in);
        view_.SetOutputSelected(out, true);
        view_.SetOutputItemIndex(out);
        view_.SetQuantityText(quantity);
        engine_.Convert();
        return Explain(engine_, view_, settings_);
    }

    UnitAliases aliases_;
    UnitsDatabase database_;
    SettingsRecord settings_;
    MemoryView view_;
    ConversionEngine engine_{database_, settings_, view_};
};

struct ReadCase {
    const char* category;
    const char* quantity;
    const char* input;
    const char* output;
    Strings lines;
};

// Every form of reading: the numbers as read, the units by their names, the operators; the
// factor both ways for one output unit, the formula of a temperature, the constant of a
// reciprocal unit.
TEST_F(ExplanationTest, SaysHowTheQuantityWasReadAndTheFactor) {
    // Worked figures: 1 yard = 0.9144 / 0.3048 = 3 foot, and back, 0.3333333333 yard per foot.
    // "1,000" is read as the decimal 1.000. A bare unit is read as 1 of it, a leading minus as -1
    // *, and an exponent like 2.5e3 is kept as typed.
    const std::vector<ReadCase> cases = {
        {"Length",
         "5 ft 11 in",
         "meter",
         "meter",
         {"read as 5 foot + 11 inch", "1 foot = 0.3048 meter; 1 inch = 0.0254 meter"}},
        {"Length",
         "1,000 foot",
         "meter",
         "meter",
         {"read as 1.000 foot", "1 foot = 0.3048 meter; 1 meter = 3.280839895 foot"}},
        {"Length",
         "1,000",
         "foot",
         "meter",
         {"read as 1.000 foot", "1 foot = 0.3048 meter; 1 meter = 3.280839895 foot"}},
        {"Length",
         "1 yd",
         "meter",
         "foot",
         {"read as 1 yard", "1 yard = 3 foot; 1 foot = 0.3333333333 yard"}},
        {"Length", "2*(3+4)", "yard", "yard", {"read as (2 * (3 + 4)) yard"}},
        {"Length",
         "-(3 ft)",
         "meter",
         "meter",
         {"read as -1 * (3 foot)", "1 foot = 0.3048 meter; 1 meter = 3.280839895 foot"}},
        {"Length",
         "foot + 2.5e3 in",
         "meter",
         "meter",
         {"read as 1 foot + 2.5e3 inch", "1 foot = 0.3048 meter; 1 inch = 0.0254 meter"}},
        {"Time",
         "4 GB / (20 Mbit/s)",
         "second",
         "hour",
         {"read as 4 gigabyte / (20 megabit/second)"}},
        {"Temperature",
         "100",
         "Celsius",
         "Fahrenheit",
         {"read as 100 Celsius", "\xB0"
                                 "F = \xB0"
                                 "C \xD7 9/5 + 32"}},
        {"Temperature",
         "212",
         "Fahrenheit",
         "Celsius",
         {"read as 212 Fahrenheit", "\xB0"
                                    "C = (\xB0"
                                    "F - 32) \xD7 5/9"}},
        {"Temperature",
         "300",
         "Kelvin",
         "Fahrenheit",
         {"read as 300 Kelvin", "\xB0"
                                "F = K \xD7 9/5 - 459.67"}},
        {"Temperature",
         "0",
         "Celsius",
         "Kelvin",
         {"read as 0 Celsius", "K = \xB0"
                               "C + 273.15"}},
        {"Fuel Efficiency",
         "30",
         "miles per gallon (US)",
         "liter/100 km",
         {"read as 30 miles per gallon (US)", "L/100km = 235.2145833 / mpg"}},
        {"Fuel Efficiency",
         "8 L/100km",
         "kilometer per liter",
         "kilometer per liter",
         {"read as 8 liter/100 km", "km/L = 100 / L/100km"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.quantity);
        const Explanation explanation = Explained(c.category, c.quantity, c.input, c.output);
        EXPECT_FALSE(explanation.Refused);
        // A single output unit gives the reading and then the factor line or formula, except where
        // a case lists only the reading.
        EXPECT_EQ(explanation.Lines, c.lines);
    }
}

// A split over several output units or Show All Results gives many factors: the reading alone.
TEST_F(ExplanationTest, ManyOutputsGiveTheReadingAlone) {
    // With split on, the same quantity that gives two lines below gives only the reading.
    settings_.split = true;
    EXPECT_EQ(Explained("Length", "5 ft 11 in", "meter", "meter").Lines,
              Strings{"read as 5 foot + 11 inch"});
    settings_.split = false;
    settings_.AktualCate = "Length";
    // The quantity from the previous call is still in the view, and foot is added beside the
    // selected meter output, so a fresh Convert has two outputs.
    view_.SetOutputSelected(view_.RowOf("foot"), true);
    engine_.Convert();
    EXPECT_EQ(Explain(engine_, view_, settings_).Lines, Strings{"read as 5 foot + 11 inch"});
}

struct RefusalCase {
    const char* category;
    const char* quantity;
    const char* reason;
};

// Each refused quantity says why in words; the result field keeps its message.
TEST_F(ExplanationTest, RefusedQuantitiesSayWhy) {
    const std::vector<RefusalCase> cases = {
        {"Length", "5 foot +", "nothing after '+'"},
        {"Length", "5 * / 2", "nothing after '*'"},
        {"Length", "1/0", "division by zero"},
        {"Length", "1e999999", "the number is too large"},
        {"Length", "5 fot", "unknown unit \"fot\"; did you mean foot?"},
        {"Length", "5 xyzzy", "unknown unit \"xyzzy\""},
        {"Length", "5 foot 3", "a number after a unit has no unit"},
        {"Length", "(5 foot", "unbalanced parenthesis"},
        {"Length", "5 foot)", "unbalanced parenthesis"},
        {"Length", "1,234.5",
         "more than one decimal point in 1.234.5 (a comma is read as the "
         "decimal point)"},
        {"Length", "5 foot * 3 inch", "units multiplied or divided by each other"},
        {"Length", "5 foot + 3",
         "'+' or '-' between an amount with a unit and a number without one"},
        {"Length", "   ", "there is nothing to read, only spaces"},
        {"Length", "1e4932 yard", "the result is too large"},
        {"Temperature", "100 degrees",
         "a temperature is a number alone: \"degrees\" cannot be read"},
        {"Fuel Efficiency", "30 mpg + 8 L/100km",
         "reciprocal and direct units cannot be mixed in one quantity"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.quantity);
        // Each category needs one of its own units as input; the unit chosen does not change the
        // reason expected.
        const char* input = std::string(c.category) == "Temperature"       ? "Celsius"
                            : std::string(c.category) == "Fuel Efficiency" ? "kilometer per liter"
                                                                           : "inch";
        const Explanation explanation = Explained(c.category, c.quantity, input, input);
        EXPECT_TRUE(explanation.Refused);
        EXPECT_EQ(explanation.Lines, Strings{c.reason});
    }
    // The result field keeps the message it always had.
    Explained("Length", "1/0", "meter", "meter");
    EXPECT_EQ(view_.Result(), "invalid or incomplete expression");
    // 5000 characters is over the 4000 the reason names.
    std::string paste(5000, '1');
    settings_.AktualCate = "Length";
    view_.SetQuantityText(paste);
    engine_.Convert();
    EXPECT_EQ(Explain(engine_, view_, settings_).Lines,
              Strings{"the quantity is too long: at most 4000 characters are read"});
}

// Spaces and a German C library locale change nothing in the figures.
TEST_F(ExplanationTest, FiguresIgnoreTheLibraryLocale) {
    // The scoped comma locale is changed only inside this test, and the figures still use '.' as
    // the decimal point.
    testing::ScopedCommaLocale locale;
    EXPECT_EQ(Explained("Length", "1 ft", "meter", "meter").Lines.back(),
              "1 foot = 0.3048 meter; 1 meter = 3.280839895 foot");
}

struct NoteCase {
    const char* typed;
    const char* note;
};

// The comma note: a comma followed by exactly three digits, or two commas, probably group
// thousands; "1,5" and "0,25" are decimal commas as meant.
TEST(CommaNoteTest, WarnsOnlyWhereTheCommaProbablyGroupsThousands) {
    // Exactly three digits after a comma, or two commas, trigger the note. "1,2500" has four
    // digits and "1,5" and "0,25" fewer, so they get none. The number is written out in words.
    const std::vector<NoteCase> cases = {
        {"12,500", "the comma is read as the decimal point: write 12500 for twelve thousand five "
                   "hundred"},
        {"1,000 foot", "the comma is read as the decimal point: write 1000 for one thousand"},
        {"1,000,000", "the comma is read as the decimal point: write 1000000 for one million"},
        {"2 ft + 3,250 in",
         "the comma is read as the decimal point: write 3250 for three thousand two hundred "
         "fifty"},
        {"1,2,1", "the comma is read as the decimal point: write 121 for one hundred twenty-one"},
        {"1,5", ""},
        {"0,25", ""},
        {"1,2500", ""},
        {"12500", ""},
        {"", ""},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CommaNote(c.typed), c.note);
    }
}

// The note goes with a quantity read and with one refused: "1,000,000" is refused for its two
// decimal points, and the note says what to write instead.
TEST_F(ExplanationTest, TheNoteGoesWithTheReadingOrTheReason) {
    // "12,500" is read as 12.5 meter and still carries the note. "1,000,000 ft" is refused for its
    // two decimal points and gets the note as well.
    const Explanation read = Explained("Length", "12,500", "meter", "foot");
    EXPECT_EQ(read.Lines.front(), "read as 12.500 meter");
    EXPECT_EQ(read.Note, "the comma is read as the decimal point: write 12500 for twelve "
                         "thousand five hundred");
    const Explanation refused = Explained("Length", "1,000,000 ft", "meter", "foot");
    EXPECT_TRUE(refused.Refused);
    EXPECT_EQ(refused.Note, "the comma is read as the decimal point: write 1000000 for one "
                            "million");
    EXPECT_EQ(Explained("Length", "1,5 ft", "meter", "foot").Note, "");
    EXPECT_EQ(Explained("Length", "0,25", "meter", "foot").Note, "");
}

// The suggestion is the unit of the closest name, symbol or alias, and nothing when none is
// close.
TEST(ClosestNameTest, SuggestsOnlyCloseNames) {
    // Each entry pairs a name or symbol with the unit it stands for, so a close symbol would
    // suggest its unit.
    const std::vector<NameSuggestion> names = {
        {"foot", "foot"}, {"ft", "foot"}, {"inch", "inch"}, {"in", "inch"}, {"meter", "meter"}};
    // "Metre" still finds meter despite the capital and the swapped letters, while "parsec" is
    // close to nothing and gives an empty suggestion.
    EXPECT_EQ(ClosestName("fot", names), "foot");
    EXPECT_EQ(ClosestName("Metre", names), "meter");
    EXPECT_EQ(ClosestName("inhc", names), "inch");
    EXPECT_EQ(ClosestName("parsec", names), "");
}

} // namespace
} // namespace quantora
