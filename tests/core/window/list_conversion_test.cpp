/*
 * Tests the list conversion used by the window. SplitLines cuts text into lines at CR, LF or CRLF.
 * ListConversion converts each line on its own from one chosen unit to another, using the
 * fixture's database and settings. ListUnitsOf picks the starting units from the window's
 * selection. ResultsText and QuantitiesAndResultsText join the results for copying. The fixture
 * loads five lengths and three temperature scales, and Open builds a ListConversion with both
 * units set by name.
 */
#include "core/window/list_conversion.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

using Lines = std::vector<std::string>;

// Turns the views into strings so they can be compared with the expected Lines; the views point
// into the case's text, which outlives the assertion.
Lines Copied(const std::vector<std::string_view>& lines) {
    return {lines.begin(), lines.end()};
}

struct SplitCase {
    const char* label;
    std::string text;
    Lines lines;
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

// A CRLF pair ends one line, and a lone CR or LF each ends one. A final line end adds no empty
// line ("1\r" gives {"1"}), empty text gives no lines, and LF followed by CR is two ends ("1\n\r2"
// gives "1", "", "2").
TEST_P(SplitLinesTest, EveryLineEndEndsALine) {
    EXPECT_EQ(Copied(SplitLines(GetParam().text)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitLinesTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneLineNoEnd", "12", {"12"}},
                      SplitCase{"SpreadsheetColumn", "1\r\n2\r\n3\r\n", {"1", "2", "3"}},
                      SplitCase{"LineFeeds", "1\n2\n3", {"1", "2", "3"}},
                      SplitCase{"LoneCarriageReturns", "1\r2\r3\r", {"1", "2", "3"}},
                      SplitCase{"MixedEnds", "1\r\n2\n3\r4", {"1", "2", "3", "4"}},
                      SplitCase{"BlankLinesKept", "1\r\n\r\n\n2\r\r3", {"1", "", "", "2", "", "3"}},
                      SplitCase{"OnlyLineEnds", "\r\n\n", {"", ""}},
                      SplitCase{"CarriageReturnAtEnd", "1\r", {"1"}},
                      SplitCase{"LineFeedThenCarriageReturn", "1\n\r2", {"1", "", "2"}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Builds a unit record from a name, a factor and a default order; all other fields keep their
// defaults.
UnitRecord Unit(const char* name, long double factor, int order) {
    UnitRecord unit;
    unit.Name = name;
    unit.Factor = factor;
    unit.DefaultOrder = order;
    return unit;
}

// Lengths listed alphabetically (centimeter, foot, inch, meter, yard) and three temperature
// scales, as the window lists them.
class ListConversionTest : public ::testing::Test {
protected:
    // Loads units in the order meter, foot, inch, yard, centimeter, each with its default order;
    // the lists show them alphabetically, as the fixture comment says.
    ListConversionTest() {
        database_.LoadCategory("Length", 0, 0);
        for (const UnitRecord& unit :
             {Unit("meter", 1, 1), Unit("foot", 0.3048L, 2), Unit("inch", 0.0254L, 3),
              Unit("yard", 0.9144L, 4), Unit("centimeter", 0.01L, 5)}) {
            database_.LoadUnit("Length", unit, false);
        }
        database_.LoadCategory("Temperature", 0, 0);
        for (const UnitRecord& unit :
             {Unit("Celsius", 491.67L, 1), Unit("Fahrenheit", 459.67L, 2), Unit("Kelvin", 0, 3)}) {
            database_.LoadUnit("Temperature", unit, false);
        }
    }

    // Sets both units through FindUnit on the category's units, so a test names units instead of
    // giving row numbers.
    ListConversion Open(const char* category, const char* input, const char* output,
                        NumberLocale locale = {}) {
        ListConversion list(database_, settings_, category, locale);
        list.SetUnits(list.FindUnit(input), list.FindUnit(output));
        return list;
    }

    // Tests may change settings_ before calling Open, as the Show All Results test does with
    // split.
    UnitsDatabase database_;
    SettingsRecord settings_;
};

struct LineCase {
    const char* label;
    std::string quantity;
    std::string result;
};

class ListLinesTest : public ListConversionTest, public ::testing::WithParamInterface<LineCase> {};

// Each line is converted from foot to meter on its own, answered as the result field answers
// that quantity.
TEST_P(ListLinesTest, AnswersAsTheResultField) {
    ListConversion list = Open("Length", "foot", "meter");
    EXPECT_EQ(list.Convert(GetParam().quantity), GetParam().result);
}

// "(1+2)*2" is 6 foot, which gives 6 × 0.3048 = 1.8288 meter. "2,5" reads as 2.5 with the default
// locale, giving 0.762. "100 inch" names its own unit, giving 2.54. Blank or whitespace-only lines
// give an empty result, and division by zero gets the same message as text that cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Lines, ListLinesTest,
    ::testing::Values(LineCase{"Number", "1", "0.3048"},
                      LineCase{"Expression", "(1+2)*2", "1.8288"},
                      LineCase{"DecimalComma", "2,5", "0.762"},
                      LineCase{"NamesItsOwnUnit", "100 inch", "2.54"}, LineCase{"Empty", "", ""},
                      LineCase{"SpacesAndTabs", " \t ", ""},
                      LineCase{"Refused", "abc", "invalid or incomplete expression"},
                      LineCase{"DivisionByZero", "1/0", "invalid or incomplete expression"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// A line that names its own unit moves the input selection, as typing it in the window does;
// the lines after it are still read in the chosen unit.
TEST_F(ListConversionTest, EachLineStartsFromTheChosenUnits) {
    // The line after "100 inch" is read in foot again, giving 0.3048. The blank line gives an
    // empty result, so results stay aligned with the input lines.
    ListConversion list = Open("Length", "foot", "meter");
    EXPECT_EQ(
        list.ConvertText("1\r\n100 inch\r\n\r\n1\r\nabc\r\n2"),
        (Lines{"0.3048", "2.54", "", "0.3048", "invalid or incomplete expression", "0.6096"}));
}

// Answers kept from earlier lines must not outlive a change of units.
TEST_F(ListConversionTest, ChangingUnitsConvertsAgain) {
    // 3 foot is 0.9144 meter. After the output switches to yard the same quantity must give 1, and
    // an output of -1 gives the no-unit message.
    ListConversion list = Open("Length", "foot", "meter");
    EXPECT_EQ(list.Convert("3"), "0.9144");
    list.SetUnits(list.FindUnit("foot"), list.FindUnit("yard"));
    EXPECT_EQ(list.Convert("3"), "1");
    list.SetUnits(list.FindUnit("foot"), -1);
    EXPECT_EQ(list.Convert("3"), "no unit selected");
}

TEST_F(ListConversionTest, ConvertsBetweenTemperatureScales) {
    // 100 °C is 212 °F, -40 is the same on both scales, and 0 °C is 32 °F.
    ListConversion list = Open("Temperature", "Celsius", "Fahrenheit");
    EXPECT_EQ(list.ConvertText("100\n-40\n0"), (Lines{"212", "-40", "32"}));
}

// The window's separators come through: a decimal comma reads and writes the same.
TEST_F(ListConversionTest, FormatsWithTheUsersSeparators) {
    // With this locale, the comma is the decimal mark for both reading and writing: 1.5 meter is
    // 150 centimeter, and 0.0015 meter is written "0,15".
    ListConversion list = Open("Length", "meter", "centimeter", NumberLocale{',', '.'});
    EXPECT_EQ(list.ConvertText("1,5\n0,0015"), (Lines{"150", "0,15"}));
}

// Show All Results in the window does not turn a list into value columns.
TEST_F(ListConversionTest, GivesOneResultWhileTheWindowShowsAll) {
    // split is set before Open, yet 2 yard still converts to one value, 6 foot.
    settings_.split = true;
    ListConversion list = Open("Length", "yard", "foot");
    EXPECT_EQ(list.Convert("2"), "6");
}

struct StartCase {
    const char* label;
    std::vector<const char*> inputs;
    // Because the rows are selected in reverse order, the item index set last belongs to the first
    // name.
    std::vector<const char*> outputs; // the first is the focused row
    std::string input;
    std::string output;
};

class ListUnitsTest : public ListConversionTest, public ::testing::WithParamInterface<StartCase> {};

// The list starts with the window's units; of a split over several output units, with the
// largest, whatever the list's order and the focused row.
TEST_P(ListUnitsTest, StartsWithTheWindowsUnits) {
    // AktualCate is set before the engine fills the Length lists into the view, whose rows then
    // give the selected units.
    MemoryView view;
    settings_.AktualCate = "Length";
    ConversionEngine engine(database_, settings_, view);
    engine.FillUnitLists("Length");
    // Maps unit names to their rows in the filled view.
    const auto rows = [&view](const std::vector<const char*>& names) {
        std::vector<int> found;
        for (const char* name : names) {
            found.push_back(view.RowOf(name));
        }
        return found;
    };
    const std::vector<int> inputs = rows(GetParam().inputs);
    const std::vector<int> outputs = rows(GetParam().outputs);
    // Iterates backwards, so the final SetInputItemIndex and SetOutputItemIndex calls go to the
    // first name of each case; that row ends up focused.
    for (std::size_t at = inputs.size(); at-- > 0;) {
        view.SetInputSelected(inputs[at], true);
        view.SetInputItemIndex(inputs[at]);
    }
    for (std::size_t at = outputs.size(); at-- > 0;) {
        view.SetOutputSelected(outputs[at], true);
        view.SetOutputItemIndex(outputs[at]);
    }
    const ListUnits units = ListUnitsOf(view, database_, "Length");
    EXPECT_EQ(units.input, GetParam().input);
    EXPECT_EQ(units.output, GetParam().output);
}

// In SplitFocusedOnTheSmallest the focus is on inch, yet yard (factor 0.9144) is chosen as the
// largest of the three outputs. With nothing selected, both sides start at centimeter, which leads
// the alphabetical list. With inch and foot both selected as inputs, inch is expected.
INSTANTIATE_TEST_SUITE_P(
    Selections, ListUnitsTest,
    ::testing::Values(
        StartCase{"OneEach", {"foot"}, {"meter"}, "foot", "meter"},
        StartCase{
            "SplitFocusedOnTheSmallest", {"meter"}, {"inch", "yard", "foot"}, "meter", "yard"},
        StartCase{"NoneSelected", {}, {}, "centimeter", "centimeter"},
        StartCase{
            "InputsNamedInTheQuantity", {"inch", "foot"}, {"centimeter"}, "inch", "centimeter"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// The view was never filled, so it has no rows and both starting units are empty strings.
TEST_F(ListConversionTest, StartsWithNoUnitsWhereTheCategoryListsNone) {
    MemoryView view;
    const ListUnits units = ListUnitsOf(view, database_, "Length");
    EXPECT_EQ(units.input, "");
    EXPECT_EQ(units.output, "");
}

// Results are joined with CRLF and have no trailing line end. A quantity and its result are joined
// by a tab, but a blank quantity with a blank result gives an empty line without a tab. Empty
// input gives empty text for both functions.
TEST(ListCopyTexts, JoinLinesWithCarriageReturnAndLineFeed) {
    const std::string text = "1\n\nabc\n2";
    const std::vector<std::string_view> quantities = SplitLines(text);
    const Lines results{"0.3048", "", "invalid or incomplete expression", "0.6096"};
    EXPECT_EQ(ResultsText(results), "0.3048\r\n\r\ninvalid or incomplete expression\r\n0.6096");
    EXPECT_EQ(QuantitiesAndResultsText(quantities, results),
              "1\t0.3048\r\n\r\nabc\tinvalid or incomplete expression\r\n2\t0.6096");
    EXPECT_EQ(ResultsText({}), "");
    EXPECT_EQ(QuantitiesAndResultsText({}, {}), "");
}

} // namespace
} // namespace quantora
