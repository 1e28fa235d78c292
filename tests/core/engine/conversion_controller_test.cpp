/*
 * Drives ConversionController over a UnitsDatabase, a SettingsRecord and a MemoryView, and reads
 * back the view's lists, selections and result text. The fixture's Run helper chooses a category
 * when the settings name another one, looks up the typed unit names as rows with FindUnit, sets
 * the quantity text and calls ConvertWith, in that order. The tests cover finding categories and
 * units by name, result texts and validity, selections not carrying over between conversions,
 * resets, show-all results and the too-large flag.
 */
#include "core/engine/conversion_controller.h"

#include "core/database/units_database.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quantora {
namespace {

// Loads a category with the given hidden flag and its units in list order, with DefaultOrder from
// 1; besides its name, a unit gets only its factor.
void AddCategory(UnitsDatabase& database, const char* category,
                 const std::vector<std::pair<const char*, long double>>& units,
                 std::uint8_t hidden = 0) {
    database.LoadCategory(category, 0, hidden);
    std::int32_t order = 0;
    for (const auto& [name, factor] : units) {
        UnitRecord unit;
        unit.Name = name;
        unit.Factor = factor;
        unit.DefaultOrder = ++order;
        database.LoadUnit(category, unit, false);
    }
}

// Lengths with a millimetre and a megametre whose names differ only in letter case and a hidden
// mile, the two single-selection categories, and a hidden category.
class ConversionControllerTest : public ::testing::Test {
protected:
    ConversionControllerTest() {
        AddCategory(database_, "Length",
                    {{"meter", 1},
                     {"foot", 0.3048L},
                     {"inch", 0.0254L},
                     {"mm", 0.001L},
                     {"Mm", 1e6L},
                     {"mile", 1609.344L}});
        // SetCurrentUnitHidden is preceded by UnitExists naming the mile, and the tests then
        // expect the mile to be missing from the shown units.
        database_.UnitExists("Length", "mile");
        database_.SetCurrentUnitHidden(1);
        AddCategory(database_, "Temperature",
                    {{"Celsius", 491.67L}, {"Fahrenheit", 459.67L}, {"Kelvin", 0}});
        AddCategory(database_, "Numbers",
                    {{"decimal", 10}, {"hexadecimal", 16}, {"Roman numerals", 0}});
        AddCategory(database_, "Area", {{"acre", 4046.8564224L}}, 1);
        // With hidden items left out, the mile and the Area category are absent from the lists the
        // tests check.
        database_.SetHideHidden(true);
        settings_.GeSoUnit = false;
    }

    // Chooses the category unless it is current already (as a batch of conversions does),
    // finds the typed units and converts the quantity.
    ConversionOutcome Run(const char* category, const char* quantity, const char* from,
                          const std::vector<const char*>& to) {
        // ChooseCategory sets AktualCate, as a later test checks, so a batch of runs in one
        // category skips choosing it again.
        if (settings_.AktualCate != category) {
            EXPECT_TRUE(controller_.ChooseCategory(category));
        }
        std::vector<int> outputs;
        for (const char* name : to) {
            outputs.push_back(controller_.FindUnit(name));
        }
        view_.SetQuantityText(quantity);
        // An empty from name passes row -1, meaning no input unit.
        return controller_.ConvertWith(from[0] == '\0' ? -1 : controller_.FindUnit(from), outputs);
    }

    UnitsDatabase database_;
    SettingsRecord settings_;
    MemoryView view_;
    // Declared after the three members it takes by reference, so those are constructed before it.
    ConversionController controller_{database_, settings_, view_};
};

TEST_F(ConversionControllerTest, FindsShownCategoriesExactlyThenIgnoringCase) {
    struct Case {
        const char* typed;
        std::optional<std::string> found;
    };
    // The exact search fails for "LENGTH", and the search that ignores case then finds "Length".
    // Plurals, the hidden Area and the empty text find nothing.
    for (const Case& c :
         {Case{"Length", "Length"}, Case{"LENGTH", "Length"}, Case{"temperature", "Temperature"},
          Case{"Lengths", std::nullopt}, Case{"Area", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(controller_.FindCategory(c.typed), c.found) << c.typed;
    }
    database_.SetHideHidden(false);
    EXPECT_EQ(controller_.FindCategory("area"), "Area");
}

TEST_F(ConversionControllerTest, FindsUnitsExactlyThenIgnoringCase) {
    ASSERT_TRUE(controller_.ChooseCategory("Length"));
    EXPECT_EQ(settings_.AktualCate, "Length");
    ASSERT_EQ(view_.Units(), (std::vector<std::string>{"meter", "foot", "inch", "mm", "Mm"}));
    struct Case {
        const char* typed;
        int row;
    };
    // "MM" matches neither "mm" nor "Mm" exactly, so the search that ignores case returns row 3,
    // the earlier of the two. The hidden mile gives -1.
    for (const Case& c : {Case{"foot", 1}, Case{"FOOT", 1}, Case{"mm", 3}, Case{"Mm", 4},
                          Case{"MM", 3}, Case{"mile", -1}, Case{"feet", -1}, Case{"", -1}}) {
        EXPECT_EQ(controller_.FindUnit(c.typed), c.row) << c.typed;
    }
}

TEST_F(ConversionControllerTest, ReportsTheResultAndWhetherItIsValid) {
    struct Case {
        const char* category;
        const char* quantity;
        const char* from;
        std::vector<const char*> to;
        std::string text;
        bool valid;
    };
    // Worked rows: 3 ft × 0.3048 = 0.9144 m; 5 ft + 3 in = 60 + 3 = 63 in; 1.75 ft split into foot
    // and inch is 1 ft and 0.75 × 12 = 9 in; 1/0 is an invalid expression.
    const std::vector<Case> cases = {
        {"Length", "3", "foot", {"meter"}, "0.9144", true},
        {"Length", "5 foot + 3 inch", "", {"inch"}, "63", true},
        {"Length", "1.75", "foot", {"foot", "inch"}, "(1) foot + (9) inch", true},
        {"Length", "1/0", "foot", {"meter"}, "invalid or incomplete expression", false},
        {"Length", "2", "", {"meter"}, "no unit selected", false},
        {"Temperature", "100", "Celsius", {"Fahrenheit"}, "212", true},
        {"Numbers", "ff", "hexadecimal", {"decimal"}, "255", true},
        {"Numbers", "1", "decimal", {"Roman numerals"}, "I", true},
    };
    for (const Case& c : cases) {
        const ConversionOutcome outcome = Run(c.category, c.quantity, c.from, c.to);
        EXPECT_EQ(outcome.Text, c.text) << c.category << ": " << c.quantity;
        EXPECT_EQ(outcome.Valid, c.valid) << c.category << ": " << c.quantity;
        // The view shows the same text the outcome carries, whether it is valid or not.
        EXPECT_EQ(view_.Result(), c.text);
    }
}

// Each conversion is the same whatever came before it: a quantity that named its units selected
// them in the input list, and a Temperature conversion focused its scale.
TEST_F(ConversionControllerTest, NothingCarriesOverFromTheConversionBefore) {
    // The quantity "2" with no input row is first converted alone, then again after a quantity
    // that named its own units. Both times it must report no unit selected.
    const ConversionOutcome alone = Run("Length", "2", "", {"meter"});
    EXPECT_EQ(Run("Length", "5 foot + 3 inch", "", {"meter"}).Text, "1.6002");
    const ConversionOutcome after = Run("Length", "2", "", {"meter"});
    EXPECT_EQ(after.Text, alone.Text);
    EXPECT_EQ(after.Text, "no unit selected");
    EXPECT_FALSE(after.Valid);

    EXPECT_EQ(Run("Temperature", "100", "Celsius", {"Kelvin"}).Text, "373.15");
    const ConversionOutcome noScale = Run("Temperature", "100", "", {"Kelvin"});
    EXPECT_EQ(noScale.Text, "no unit selected");
    EXPECT_FALSE(noScale.Valid);
}

TEST_F(ConversionControllerTest, ResetLeavesNothingSelectedOrFocused) {
    ASSERT_TRUE(controller_.ChooseCategory("Length"));
    view_.SelectInputs({0, 2, 4});
    view_.SelectOutputs({1, 3});
    controller_.ResetSelection();
    EXPECT_EQ(view_.InputSelectedCount(), 0);
    EXPECT_EQ(view_.OutputSelectedCount(), 0);
    EXPECT_EQ(view_.InputItemIndex(), -1);
    for (int row = 0; row < view_.UnitCount(); ++row) {
        EXPECT_FALSE(view_.InputSelected(row)) << row;
        EXPECT_FALSE(view_.OutputSelected(row)) << row;
    }

    // Rows 99 and -1 lie outside the five shown units and are passed over, so rows 4 and 0 are the
    // two selected outputs.
    controller_.SelectUnits(2, {4, 99, -1, 0});
    EXPECT_EQ(view_.InputItemIndex(), 2);
    EXPECT_EQ(view_.InputSelectedCount(), 1);
    EXPECT_EQ(view_.OutputSelectedCount(), 2);
    EXPECT_TRUE(view_.OutputSelected(0));
    EXPECT_TRUE(view_.OutputSelected(4));
}

TEST_F(ConversionControllerTest, ShowAllResultsOfEveryKind) {
    // With split on, the results list holds the value in every shown unit: three for Temperature
    // and for Numbers, and five for Length, since the mile is hidden.
    settings_.split = true;
    Run("Temperature", "100", "Celsius", {"Celsius"});
    EXPECT_EQ(view_.ResultValues(), (std::vector<std::string>{"100", "212", "373.15"}));
    Run("Numbers", "255", "decimal", {"decimal"});
    EXPECT_EQ(view_.ResultValues(), (std::vector<std::string>{"255", "FF", "CCLV"}));
    Run("Length", "1", "meter", {"meter"});
    EXPECT_EQ(view_.ResultValues().size(), 5u);
}

// "result too large" is a message when the quantity overflows and a valid result when a Roman
// numeral cannot show the value; either way the answer says it.
TEST_F(ConversionControllerTest, TellsWhenTheResultIsTooLarge) {
    struct Case {
        const char* quantity;
        const char* from;
        const char* to;
        bool split;
        bool valid;
        bool tooLarge;
    };
    // 4000000 is valid but too large for a Roman numeral. 9223372036854775808, which is 2^63,
    // makes the quantity itself overflow. With split on, the hexadecimal case is also too large,
    // because the shown results then include the Roman numerals.
    for (const Case& c : {Case{"3999999", "decimal", "Roman numerals", false, true, false},
                          Case{"4000000", "decimal", "Roman numerals", false, true, true},
                          Case{"9223372036854775808", "decimal", "hexadecimal", false, false, true},
                          Case{"4000000", "decimal", "hexadecimal", false, true, false},
                          Case{"4000000", "decimal", "hexadecimal", true, true, true},
                          Case{"3999999", "decimal", "hexadecimal", true, true, false}}) {
        settings_.split = c.split;
        const ConversionOutcome outcome = Run("Numbers", c.quantity, c.from, {c.to});
        EXPECT_EQ(outcome.Valid, c.valid) << c.quantity << " " << c.to << " " << c.split;
        EXPECT_EQ(outcome.TooLarge, c.tooLarge) << c.quantity << " " << c.to << " " << c.split;
    }
    // Split is turned off so the Length case is judged alone; an overflowing length quantity does
    // not set TooLarge.
    settings_.split = false;
    EXPECT_FALSE(Run("Length", "1e4000", "meter", {"foot"}).TooLarge);
}

// With every category hidden, the list holds Area alone rather than being empty.
TEST(ShownCategories, HiddenOnesAreLeftOutUnlessEveryOneIsHidden) {
    UnitsDatabase database;
    database.LoadCategory("Area", 0, 1);
    database.LoadCategory("Length", 0, 0);
    database.SetHideHidden(true);
    EXPECT_EQ(ShownCategoryNames(database), (std::vector<std::string>{"Length"}));
    database.SetHideHidden(false);
    EXPECT_EQ(ShownCategoryNames(database), (std::vector<std::string>{"Area", "Length"}));

    UnitsDatabase allHidden;
    allHidden.LoadCategory("Area", 0, 1);
    allHidden.LoadCategory("Length", 0, 1);
    allHidden.SetHideHidden(true);
    EXPECT_EQ(ShownCategoryNames(allHidden), (std::vector<std::string>{"Area"}));
}

} // namespace
} // namespace quantora
