/*
 * Tests turning a conversion around. CleanInvertedResult strips a shown result down to a quantity
 * that can be typed back. InvertConversion exchanges the input and output selections of a
 * MemoryView and decides whether the result becomes the new quantity. The fixture wires a
 * ConversionEngine to the same database, settings and view. Open selects units and converts, and
 * Invert passes the engine's last conversion with the text the view now shows.
 */
#include "core/window/invert_conversion.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

struct CleaningCase {
    const char* label;
    std::string result;
    std::string quantity;
};

class CleanInvertedResultTest : public ::testing::TestWithParam<CleaningCase> {};

TEST_P(CleanInvertedResultTest, LeavesANumberToTypeBack) {
    // Thousands grouping, surrounding spaces and NULs go, and separators are dropped except the
    // one kept as decimal; in .,., only the last comma survives.
    EXPECT_EQ(CleanInvertedResult(GetParam().result), GetParam().quantity);
}

INSTANTIATE_TEST_SUITE_P(
    Results, CleanInvertedResultTest,
    ::testing::Values(CleaningCase{"CommaThousands", "1,234.5", "1234.5"},
                      CleaningCase{"SpaceThousands", "1 234,5", "1234,5"},
                      CleaningCase{"NoBreakSpaceThousands",
                                   "12\xA0"
                                   "345\xA0"
                                   "678,25",
                                   "12345678,25"},
                      // Without decimals the last thousands separator is taken for the decimal one.
                      CleaningCase{"DotThousandsWithoutDecimals", "1.234.567", "1234.567"},
                      CleaningCase{"NulAndSpacesAround", std::string(" 42\0 ", 5), "42"},
                      CleaningCase{"SeparatorsOnly", ".,.,", ","},
                      // The separator moved into the place of a deleted space is looked at again.
                      CleaningCase{"SeparatorAfterSpaceIsSeenTwice", "1 ,5", "15"},
                      CleaningCase{"Scientific", "1.5E+20", "1.5E+20"},
                      CleaningCase{"Empty", "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Inverting over the engine's own view: the engine converts, the view holds the selections.
class InvertConversionTest : public ::testing::Test {
protected:
    InvertConversionTest() {
        database_.AddCategory("Length", 0);
        for (const auto& [name, factor] : std::vector<std::pair<std::string, long double>>{
                 {"meter", 1}, {"yard", 0.9144L}, {"foot", 0.3048L}, {"inch", 0.0254L}}) {
            database_.AddUnit("Length", name, "", factor, 0);
        }
        database_.AddCategory("Temperature", 0);
        for (const auto& [name, factor] : std::vector<std::pair<std::string, long double>>{
                 {"Celsius", 491.67L}, {"Fahrenheit", 459.67L}, {"Kelvin", 0}}) {
            database_.AddUnit("Temperature", name, "", factor, 0);
        }
        settings_.GeSoUnit = false;
    }

    // The settings learn the category before the lists are filled. Selections are added to
    // whatever the view already holds, and then one conversion runs.
    void Open(const char* category, const char* quantity, const std::vector<std::string>& inputs,
              const std::vector<std::string>& outputs) {
        settings_.AktualCate = category;
        engine_.FillUnitLists(category);
        view_.SetQuantityText(quantity);
        for (const std::string& name : inputs) {
            view_.SetInputSelected(view_.RowOf(name), true);
        }
        for (const std::string& name : outputs) {
            view_.SetOutputSelected(view_.RowOf(name), true);
        }
        engine_.Convert();
    }
    int Row(const char* name) const { return view_.RowOf(name); }

    // The shown result is read from the view, so right after Open it matches the last conversion.
    InvertOutcome Invert() {
        return InvertConversion(view_, settings_.AktualCate, settings_, engine_.LastConversion(),
                                view_.Result());
    }

    std::vector<std::string> Selected(bool output) const {
        std::vector<std::string> names;
        for (int row = 0; row < view_.UnitCount(); ++row) {
            if (output ? view_.OutputSelected(row) : view_.InputSelected(row)) {
                names.push_back(view_.Units()[static_cast<std::size_t>(row)]);
            }
        }
        return names;
    }

    UnitsDatabase database_;
    SettingsRecord settings_;
    MemoryView view_;
    // Declared after the database, settings and view it is built from, since members are
    // constructed in declaration order.
    ConversionEngine engine_{database_, settings_, view_};
};

using Names = std::vector<std::string>;

TEST_F(InvertConversionTest, TemperatureExchangesTheFocusedRowsAndTakesTheResultWithSwopValue) {
    // The rows swap either way; only with SwopValue on is the shown 212 taken as the new quantity.
    for (const bool swop : {true, false}) {
        settings_.SwopValue = swop;
        Open("Temperature", "100", {"Celsius"}, {"Fahrenheit"});
        ASSERT_EQ(view_.Result(), "212");
        const InvertOutcome outcome = Invert();
        EXPECT_TRUE(outcome.proceed);
        EXPECT_EQ(view_.InputItemIndex(), Row("Fahrenheit"));
        EXPECT_EQ(view_.OutputItemIndex(), Row("Celsius"));
        EXPECT_EQ(Selected(false), Names{"Fahrenheit"});
        EXPECT_EQ(outcome.quantity, swop ? std::optional<std::string>("212") : std::nullopt);
    }
}

TEST_F(InvertConversionTest, OneUnitOnEachSideChangesListsAndAFailedResultKeepsTheQuantity) {
    settings_.ReNumber = 3;
    settings_.ReDeciPlace = 1;
    // These settings show 1000 foot as 12,000.0 inch, which cleaning turns into 12000.0.
    Open("Length", "1000", {"foot"}, {"inch"});
    ASSERT_EQ(view_.Result(), "12,000.0");
    InvertOutcome outcome = Invert();
    EXPECT_EQ(Selected(false), Names{"inch"});
    EXPECT_EQ(Selected(true), Names{"foot"});
    EXPECT_EQ(outcome.quantity, "12000.0");

    // An invalid quantity still lets the exchange run, but no result is taken, so the typed
    // quantity stays.
    Open("Length", "1000+", {"foot"}, {"inch"});
    outcome = Invert();
    EXPECT_TRUE(outcome.proceed);
    EXPECT_EQ(Selected(false), Names{"inch"});
    EXPECT_EQ(outcome.quantity, std::nullopt);
}

TEST_F(InvertConversionTest, ACombinationExchangesTheSelectionsAndTakesTheResultAlways) {
    settings_.SwopValue = false;
    Open("Length", "1.6002", {"meter"}, {"foot", "inch"});
    // 1.6002 meter is 5 foot (1.524) plus 3 inch (0.0762), shown as a combination.
    ASSERT_EQ(view_.Result(), "(5) foot + (3) inch");
    const InvertOutcome outcome = Invert();
    EXPECT_EQ(Selected(false), (Names{"foot", "inch"}));
    EXPECT_EQ(Selected(true), Names{"meter"});
    // A combination is taken whole as the new quantity even with SwopValue off, and the whole
    // selections swap.
    EXPECT_EQ(outcome.quantity, "(5) foot + (3) inch");
}

TEST_F(InvertConversionTest, SeparatedCombinationTakesThePlainTextOrDoesNothingWhenStale) {
    settings_.ReNumber = 3;
    Open("Length", "10000", {"meter"}, {"yard", "foot", "inch"});
    const std::string shown = view_.Result();
    ASSERT_EQ(shown, engine_.LastConversion().ComboText);
    // With separators the shown combination differs from the plain text, which is what the
    // inverted quantity uses.
    ASSERT_NE(shown, engine_.LastConversion().PlainComboText);

    // The field no longer shows the last combination: nothing is exchanged, nothing converts.
    InvertOutcome outcome = InvertConversion(view_, "Length", settings_, engine_.LastConversion(),
                                             "10,936 yard + 0 foot + 3 inch");
    EXPECT_FALSE(outcome.proceed);
    EXPECT_EQ(Selected(false), Names{"meter"});
    EXPECT_EQ(Selected(true), (Names{"yard", "foot", "inch"}));

    outcome = Invert();
    EXPECT_TRUE(outcome.proceed);
    EXPECT_EQ(outcome.quantity, engine_.LastConversion().PlainComboText);
    EXPECT_EQ(Selected(false), (Names{"yard", "foot", "inch"}));
}

TEST_F(InvertConversionTest, ACombinationWithoutAValidResultExchangesNothing) {
    // A trailing + makes the quantity invalid, so no combination exists to exchange and the
    // selections stay.
    Open("Length", "1.6002 +", {"meter"}, {"foot", "inch"});
    const InvertOutcome outcome = Invert();
    EXPECT_TRUE(outcome.proceed);
    EXPECT_EQ(Selected(false), Names{"meter"});
    EXPECT_EQ(Selected(true), (Names{"foot", "inch"}));
    EXPECT_EQ(outcome.quantity, std::nullopt);
}

} // namespace
} // namespace quantora
