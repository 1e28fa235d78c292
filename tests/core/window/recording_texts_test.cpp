/*
 * Tests ConversionText, which writes the shown conversion as one line, and CollectAllConversions,
 * which writes the quantity converted into every unit of the category. The fixture fills a
 * ConversionEngine over a MemoryView from a small database. Show reproduces the window's steps:
 * set the category, fill the lists, type the quantity, select units, convert. The tests also
 * require collecting to leave the view, the settings and the engine's result state as they were,
 * and both texts to be empty when there is no valid result or no units.
 */
#include "core/window/recording_texts.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

// Lengths in database order meter, foot, inch, yard (alphabetically foot, inch, meter, yard),
// the temperature scales, three number systems and a category without units.
class RecordingTextsTest : public ::testing::Test {
protected:
    // Each category is added before its units, because AddUnit names the category it adds to; the
    // Empty category gets no units.
    RecordingTextsTest() {
        const auto add = [this](const char* category,
                                std::vector<std::pair<std::string, long double>> units) {
            database_.AddCategory(category, 0);
            for (const auto& [name, factor] : units) {
                database_.AddUnit(category, name, "", factor, 0);
            }
        };
        add("Length", {{"meter", 1}, {"foot", 0.3048L}, {"inch", 0.0254L}, {"yard", 0.9144L}});
        add("Temperature", {{"Celsius", 491.67L}, {"Fahrenheit", 459.67L}, {"Kelvin", 0}});
        add("Numbers", {{"binary", 2}, {"decimal", 10}, {"hexadecimal", 16}});
        add("Empty", {});
        // With GeSoUnit off, the collected list begins with the selected output unit; the test
        // below shows the order with it on.
        settings_.GeSoUnit = false;
    }

    // Shows a conversion as the window would: lists filled, units chosen, converted.
    void Show(const std::string& category, const std::string& quantity,
              const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
        // AktualCate must be set before FillUnitLists. ready_ records whether filling succeeded,
        // and the Empty category makes it false.
        settings_.AktualCate = category;
        ready_ = engine_.FillUnitLists(category);
        view_.SetQuantityText(quantity);
        for (const std::string& name : inputs) {
            view_.SetInputSelected(view_.RowOf(name), true);
        }
        for (const std::string& name : outputs) {
            view_.SetOutputSelected(view_.RowOf(name), true);
        }
        // Convert runs only after the lists were filled; otherwise no result is shown.
        if (ready_) {
            engine_.Convert();
        }
    }

    // Passes the result shown in the view and whether the quantity named its own units, which
    // decides whether the input unit is written after the quantity.
    std::string Text() const {
        return ConversionText(view_, settings_.AktualCate, view_.Result(),
                              engine_.QuantityHasUnits());
    }

    std::string CollectAll() { return CollectAllConversions(engine_, settings_, view_, ready_); }

    UnitsDatabase database_;
    SettingsRecord settings_;
    MemoryView view_;
    // Declared after database_, settings_ and view_, so those members are constructed before the
    // engine is built from them.
    ConversionEngine engine_{database_, settings_, view_};
    bool ready_ = false;
};

struct ConversionCase {
    const char* label;
    std::string category;
    std::string quantity;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::string text;
};

class ConversionTextTest : public RecordingTextsTest,
                           public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTextTest, OneLineOfTheShownConversion) {
    const ConversionCase& c = GetParam();
    Show(c.category, c.quantity, c.inputs, c.outputs);
    EXPECT_EQ(Text(), c.text);
}

// Length quantities are trimmed ("  5  " becomes "5"), but temperature keeps leading spaces. A
// quantity naming its units is not followed by an input unit, and several outputs are written as
// "(5) foot + (3) inch" because 1.6002 meter is 5.25 foot. A missing input unit without units in
// the quantity, a missing output, or a category without units gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Categories, ConversionTextTest,
    ::testing::Values(
        ConversionCase{"Linear", "Length", "5", {"foot"}, {"meter"}, "5 foot = 1.524 meter"},
        ConversionCase{
            "LinearTrimmed", "Length", "  5  ", {"foot"}, {"meter"}, "5 foot = 1.524 meter"},
        ConversionCase{"TemperatureKeepsSpaces",
                       "Temperature",
                       "  100",
                       {"Celsius"},
                       {"Fahrenheit"},
                       "  100 Celsius = 212 Fahrenheit"},
        ConversionCase{"Numbers",
                       "Numbers",
                       "ff",
                       {"hexadecimal"},
                       {"decimal"},
                       "ff hexadecimal = 255 decimal"},
        // The quantity names its unit: it is not named a second time.
        ConversionCase{
            "QuantityWithItsUnit", "Length", "5 foot", {}, {"meter"}, "5 foot = 1.524 meter"},
        ConversionCase{"QuantityWithTwoUnits",
                       "Length",
                       " 5 foot + 3 inch",
                       {},
                       {"meter"},
                       "5 foot + 3 inch = 1.6002 meter"},
        ConversionCase{"SeveralOutputs",
                       "Length",
                       "1.6002",
                       {"meter"},
                       {"foot", "inch"},
                       "1.6002 meter = (5) foot + (3) inch"},
        ConversionCase{"NoOutputUnit", "Length", "5", {"foot"}, {}, ""},
        ConversionCase{"NoInputUnit", "Length", "5", {}, {"meter"}, ""},
        ConversionCase{"TemperatureWithoutOutput", "Temperature", "100", {"Celsius"}, {}, ""},
        ConversionCase{"CategoryWithoutUnits", "Empty", "5", {}, {}, ""}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// With GeSoUnit on, lines follow list order (foot, inch, meter, yard). With it off, the output
// meter comes first and the rest follow in list order. Lines are joined by CRLF with none at the
// end, and " 1 " is trimmed for Length while " 100" keeps its space for Temperature.
TEST_F(RecordingTextsTest, AllConversionsListEveryUnitInListOrder) {
    settings_.GeSoUnit = true;
    Show("Length", "1", {"foot"}, {"meter"});
    EXPECT_EQ(CollectAll(), "1 foot = 1 foot\r\n1 foot = 12 inch\r\n1 foot = 0.3048 meter\r\n"
                            "1 foot = 0.3333333333 yard");

    settings_.GeSoUnit = false;
    Show("Length", " 1 ", {"foot"}, {"meter"});
    EXPECT_EQ(CollectAll(), "1 foot = 0.3048 meter\r\n1 foot = 1 foot\r\n1 foot = 12 inch\r\n"
                            "1 foot = 0.3333333333 yard");

    Show("Temperature", " 100", {"Celsius"}, {"Fahrenheit"});
    EXPECT_EQ(CollectAll(), " 100 Celsius = 100 Celsius\r\n 100 Celsius = 212 Fahrenheit\r\n"
                            " 100 Celsius = 373.15 Kelvin");
}

// After a real conversion, the test overwrites the shown result with "shown" and clears
// ResultValid. Collecting has to put back exactly these values, not the results of a fresh
// conversion, for split both off and on.
TEST_F(RecordingTextsTest, CollectingLeavesTheWindowAndTheEngineAsTheyWere) {
    for (const bool split : {false, true}) {
        settings_.split = split;
        Show("Length", "2", {"foot"}, {"inch"});
        const std::vector<std::string> values = view_.ResultValues();
        const int redraws = view_.RedrawCount();
        view_.ShowResult("shown");
        engine_.LastConversion().ResultValid = false;

        EXPECT_NE(CollectAll(), "");
        EXPECT_EQ(settings_.split, split);
        EXPECT_EQ(view_.Result(), "shown");
        EXPECT_EQ(view_.ResultValues(), values);
        EXPECT_EQ(view_.RedrawCount(), redraws);
        EXPECT_FALSE(engine_.LastConversion().ResultValid);
        // Collecting leaves no results behind: CollectResults returns false, the collected list is
        // empty, and RefreshResultList still succeeds.
        EXPECT_FALSE(engine_.CollectResults());
        EXPECT_TRUE(engine_.CollectedResults().empty());
        EXPECT_TRUE(engine_.RefreshResultList());
    }
}

// "2 +" is an incomplete expression, so there is no valid result and no text. The Empty category
// leaves ready_ false, so nothing is collected.
TEST_F(RecordingTextsTest, NothingToCopyWithoutResultsOrUnits) {
    Show("Length", "2 +", {"foot"}, {"inch"});
    EXPECT_EQ(CollectAll(), "");
    EXPECT_FALSE(engine_.CollectResults());

    Show("Empty", "2", {}, {});
    EXPECT_FALSE(ready_);
    EXPECT_EQ(CollectAll(), "");
}

// The trailing space is trimmed, and no line repeats an input unit after "5 foot + 3 inch". The
// output unit meter comes first because GeSoUnit is off.
TEST_F(RecordingTextsTest, AQuantityNamingItsUnitsIsNotFollowedByAUnit) {
    Show("Length", "5 foot + 3 inch ", {}, {"meter"});
    EXPECT_EQ(CollectAll(), "5 foot + 3 inch = 1.6002 meter\r\n5 foot + 3 inch = 5.25 foot\r\n"
                            "5 foot + 3 inch = 63 inch\r\n5 foot + 3 inch = 1.75 yard");
}

} // namespace
} // namespace quantora
