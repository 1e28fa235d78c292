/*
 * Tests ConversionEngine, which reads the quantity text from a MemoryView and converts it with the
 * factors of the UnitsDatabase category named in SettingsRecord. Results come back as the view's
 * result text, its column of values, and the engine's LastConversion record. Each test first calls
 * Open to fill the unit lists and then selects input and output rows by name. It then sets the
 * quantity and calls Convert, with settings flags (split, GeSoUnit, showhidden, ReNumber,
 * ReDeciPlace, com1abs, com2abs) choosing how the engine shows what it found.
 */
#include "core/engine/conversion_engine.h"

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// Loads the category first and then each unit into it, in the order given; that order is the list
// order that the Show All Results expectations rely on.
void AddCategory(UnitsDatabase& database, const char* category,
                 std::initializer_list<UnitRecord> units) {
    database.LoadCategory(category, 0, 0);
    for (const UnitRecord& unit : units) {
        database.LoadUnit(category, unit, false);
    }
}

// Hidden is stored as 1 or 0; an order given here can be renumbered later by FillUnitLists, as the
// Broken category test shows.
UnitRecord Unit(const char* name, long double factor, std::int32_t order, bool hidden = false) {
    UnitRecord unit;
    unit.Name = name;
    unit.Factor = factor;
    unit.DefaultOrder = order;
    unit.Hidden = hidden ? 1 : 0;
    return unit;
}

// A small database: lengths in metres with a hidden mile, pressures in dyne per square
// centimetre, a fractions category and a category that only looks like temperatures.
class ConversionEngineTest : public ::testing::Test {
protected:
    // Every test starts with sorting and Show Hidden off, and the mile stays out of the lists
    // unless a test turns both flags back on.
    ConversionEngineTest() {
        AddCategory(database_, "Length",
                    {Unit("meter", 1, 1), Unit("foot", 0.3048L, 2), Unit("inch", 0.0254L, 3),
                     Unit("yard", 0.9144L, 4), Unit("mile", 1609.344L, 5, true),
                     Unit("centimeter", 0.01L, 6)});
        AddCategory(database_, "Pressure",
                    {Unit("dyne/square centimeter", 1, 1), Unit("atmosphere", 1013250, 2),
                     Unit("bar", 1e6L, 3)});
        AddCategory(database_, "Fractions", {Unit("fraction", 1, 1)});
        AddCategory(database_, "temperature", {Unit("small", 1, 1), Unit("large", 2, 2)});
        AddCategory(database_, "Empty", {});
        settings_.GeSoUnit = false;
        settings_.showhidden = false;
        // The database's own hide flag is kept in step with settings_.showhidden; the sorted-order
        // test changes the two together.
        database_.SetHideHidden(true);
    }

    // AktualCate is set before filling because the engine takes the category kind from it, and the
    // kind decides, for example, whether a list allows only one selection.
    bool Open(const char* category) {
        settings_.AktualCate = category;
        return engine_.FillUnitLists(category);
    }

    // Rows are looked up by name because sorting and hidden units move them; RowOf is used with
    // names that are in the current list.
    int Row(const char* name) const { return view_.RowOf(name); }

    void Select(std::initializer_list<const char*> inputs,
                std::initializer_list<const char*> outputs) {
        // Both selections are cleared first, so only the named rows stay selected from one call to
        // the next.
        view_.SelectInputs({});
        view_.SelectOutputs({});
        for (const char* name : inputs) {
            view_.SetInputSelected(Row(name), true);
        }
        for (const char* name : outputs) {
            view_.SetOutputSelected(Row(name), true);
        }
    }

    // The result field holds either the formatted value or a message such as "no unit selected",
    // so each test compares text alone.
    std::string ConvertText(const char* quantity) {
        view_.SetQuantityText(quantity);
        engine_.Convert();
        return view_.Result();
    }

    // Names come back in list order, not in the order they were selected.
    Strings SelectedInputs() const {
        Strings names;
        for (int row = 0; row < view_.UnitCount(); ++row) {
            if (view_.InputSelected(row)) {
                names.push_back(view_.Units()[row]);
            }
        }
        return names;
    }

    // Declared first, so the comma locale is in force while every other member is built and is
    // undone last; the decimal comma cases run under it.
    testing::ScopedCommaLocale locale_;
    UnitsDatabase database_;
    SettingsRecord settings_;
    MemoryView view_;
    // Declared after the three members it takes, so they are built before the engine; member
    // initialisation follows the order of declaration.
    ConversionEngine engine_{database_, settings_, view_};
};

struct LinearCase {
    const char* name;
    const char* quantity;
    const char* input; // nullptr: no input unit selected
    const char* output;
    const char* expected;
};

class LinearConversionTest : public ConversionEngineTest,
                             public ::testing::WithParamInterface<LinearCase> {};

// With a null input only the output row is selected, so the quantity itself must name its units.
TEST_P(LinearConversionTest, ShowsTheSingleResult) {
    const LinearCase& c = GetParam();
    ASSERT_TRUE(Open("Length"));
    if (c.input != nullptr) {
        Select({c.input}, {c.output});
    } else {
        Select({}, {c.output});
    }
    EXPECT_EQ(ConvertText(c.quantity), c.expected);
}

// Worked examples: 2 foot is 2 × 0.3048 / 0.0254 = 24 inch; "1,5" is 1.5 foot = 18 inch; 2*(1+2) =
// 6 foot = 72 inch; 5 foot + 3 inch = 60 + 3 = 63 inch; and "1 yard" with meter selected still
// gives 0.9144 / 0.3048 = 3 foot.
constexpr LinearCase kLinearCases[] = {
    {"PlainNumber", "2", "foot", "inch", "24"},
    {"DecimalComma", "1,5", "foot", "inch", "18"},
    {"EmptyFieldIsZero", "", "foot", "inch", "0"},
    {"Expression", "2*(1+2)", "foot", "inch", "72"},
    {"PlainExpressionWithSpacesUsesTheInputUnit", "2 + 3", "foot", "inch", "60"},
    {"UnitsInTheQuantity", "5 foot + 3 inch", nullptr, "inch", "63"},
    {"UnitsInTheQuantityOverrideTheInputUnit", "1 yard", "meter", "foot", "3"},
    {"ThousandsSeparatorIsInvalid", "1,234.5", "foot", "inch", "invalid or incomplete expression"},
    {"SpacesAreInvalid", "   ", "foot", "inch", "invalid or incomplete expression"},
    {"DivisionByZero", "1/0", "foot", "inch", "invalid or incomplete expression"},
    {"UnitTermsSideBySideAdd", "5 foot 3 inch", nullptr, "inch", "63"},
    {"ProductOfUnits", "5 foot * 3 inch", nullptr, "inch",
     "incorrect use of '*' or '/' operator in expression"},
    {"NumberAfterAUnit", "5 foot 3", nullptr, "inch", "a number after a unit has no unit"},
    {"NoInputUnit", "2", nullptr, "inch", "no unit selected"},
    {"Overflow", "1e4931", "yard", "inch", "invalid or incomplete expression"},
};

INSTANTIATE_TEST_SUITE_P(Quantities, LinearConversionTest, ::testing::ValuesIn(kLinearCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ConversionEngineTest, SingleResultRecordsTheFactorsAndValidity) {
    ASSERT_TRUE(Open("Length"));
    Select({"foot"}, {"inch"});
    EXPECT_EQ(ConvertText("2"), "24");
    EXPECT_TRUE(engine_.LastConversion().ResultValid);
    // Exact equality holds because the factors are compared with the same long double literals the
    // fixture loaded.
    EXPECT_EQ(engine_.LastConversion().InputFactor, 0.3048L);
    EXPECT_EQ(engine_.LastConversion().OutputFactor, 0.0254L);

    // A failed conversion clears ResultValid, so a caller cannot use the factors recorded by the
    // earlier success.
    EXPECT_EQ(ConvertText("2+"), "invalid or incomplete expression");
    EXPECT_FALSE(engine_.LastConversion().ResultValid);
}

TEST_F(ConversionEngineTest, ResultUsesTheGivenNumberFormat) {
    ASSERT_TRUE(Open("Length"));
    Select({"inch"}, {"foot"});
    // With ',' as the decimal sign, 18 inch shows as 1,5 foot. In notation 3 with one digit,
    // 12345678 / 12 = 1028806.5 foot shows grouped with '.' as 1.028.806,5.
    engine_.SetNumberLocale(NumberLocale{',', '.'});
    EXPECT_EQ(ConvertText("18"), "1,5");
    settings_.ReNumber = 3;
    settings_.ReDeciPlace = 1;
    EXPECT_EQ(ConvertText("12345678"), "1.028.806,5");
    settings_.ReNumber = 9; // only a hand-edited file has this: the automatic notation
    EXPECT_EQ(ConvertText("18"), "1,5");
}

TEST_F(ConversionEngineTest, OverLongOrOverDeepQuantitiesAreInvalid) {
    ASSERT_TRUE(Open("Length"));
    Select({"foot"}, {"inch"});
    // 4001 characters, one more than the 4000 that the explanation test names as the longest
    // quantity read.
    const std::string longNumber(4001, '1');
    EXPECT_EQ(ConvertText(longNumber.c_str()), "invalid or incomplete expression");
    // Only 101 nested pairs in a short text are still refused, and 100000 unclosed parentheses
    // must also come back as a message rather than fail.
    const std::string deep = std::string(101, '(') + "1" + std::string(101, ')');
    EXPECT_EQ(ConvertText(deep.c_str()), "invalid or incomplete expression");
    const std::string pasted(100000, '(');
    EXPECT_EQ(ConvertText(pasted.c_str()), "invalid or incomplete expression");
}

TEST_F(ConversionEngineTest, UnitsNamedInTheQuantitySelectTheInputRows) {
    ASSERT_TRUE(Open("Length"));
    // Meter is selected beforehand so the test can show that the units named in the quantity
    // replace it.
    Select({"meter"}, {"inch"});
    EXPECT_EQ(ConvertText("5 foot + 3 inch"), "63");
    EXPECT_EQ(SelectedInputs(), (Strings{"foot", "inch"}));
    EXPECT_TRUE(engine_.QuantityHasUnits());

    // Also after a failure the named units are selected.
    EXPECT_EQ(ConvertText("5 yard * 3 foot"), "incorrect use of '*' or '/' operator in expression");
    // Foot comes before yard because selections are read back in list order, not in the order they
    // appear in the text.
    EXPECT_EQ(SelectedInputs(), (Strings{"foot", "yard"}));
}

// The shipped units' symbols and aliases name them in the quantity; the input list and the
// window's edits of the quantity follow them as they follow names.
TEST_F(ConversionEngineTest, SymbolsAndAliasesNameUnitsInTheQuantity) {
    UnitAliases aliases;
    // Symbols marked true and the alias marked false both name their unit, and "Inches" below
    // matches "inches" despite the capital.
    aliases.Add("Length", "foot", {"ft", true});
    aliases.Add("Length", "inch", {"in", true});
    aliases.Add("Length", "inch", {"inches", false});
    aliases.Add("Length", "mile", {"mi", true}); // hidden: not listed, so not found
    database_.SetAliases(std::move(aliases));
    ASSERT_TRUE(Open("Length"));
    Select({"meter"}, {"centimeter"});
    // 5 ft 11 in is 71 inch = 71 × 2.54 = 180.34 centimeter; 3 inch + 1 foot is 15 inch = 38.1
    // centimeter.
    EXPECT_EQ(ConvertText("5 ft 11 in"), "180.34");
    EXPECT_EQ(SelectedInputs(), (Strings{"foot", "inch"}));
    EXPECT_EQ(ConvertText("3 Inches + 1 foot"), "38.1");
    EXPECT_EQ(ConvertText("1 mi"), "invalid or incomplete expression");

    // The conversion runs again so that foot and inch are selected. Deselecting inch then makes
    // DropDeselectedTerms cut the "11 in" term out of the text.
    ConvertText("5 ft 11 in");
    view_.SetInputSelected(Row("inch"), false);
    EXPECT_EQ(engine_.DropDeselectedTerms(view_.QuantityText()), "5 ft");
}

TEST_F(ConversionEngineTest, PlainNumberKeepsOnlyTheLowestOfSeveralInputs) {
    ASSERT_TRUE(Open("Length"));
    Select({"yard", "foot", "inch"}, {"meter"});
    // The focused item is yard, yet foot, the first selected row in list order, is kept and
    // focused: 1 foot = 0.3048 meter.
    view_.SetInputItemIndex(Row("yard"));
    EXPECT_EQ(ConvertText("1"), "0.3048");
    EXPECT_EQ(SelectedInputs(), (Strings{"foot"}));
    EXPECT_EQ(view_.InputItemIndex(), Row("foot"));
}

TEST_F(ConversionEngineTest, NoUnitSelected) {
    ASSERT_TRUE(Open("Length"));
    // Show All Results is on, and still an empty output selection gives the message and an invalid
    // result.
    settings_.split = true;
    Select({"foot"}, {});
    EXPECT_EQ(ConvertText("2"), "no unit selected");
    EXPECT_FALSE(engine_.LastConversion().ResultValid);

    // Without an input unit the quantity must name one; the value column is emptied.
    Select({}, {"inch"});
    EXPECT_EQ(ConvertText("2"), "no unit selected");
    EXPECT_TRUE(view_.ResultValues().empty());
    EXPECT_EQ(ConvertText("2 foot"), "24");
}

TEST_F(ConversionEngineTest, SeveralOutputsGoToTheCombinationOutput) {
    ASSERT_TRUE(Open("Length"));
    // Two outputs make a combined result, which must not be the no-unit message. The second half
    // shows that a plain number still needs an input unit while a quantity with units does not.
    Select({"foot"}, {"foot", "inch"});
    EXPECT_NE(ConvertText("1.75"), "no unit selected");
    EXPECT_TRUE(engine_.LastConversion().ResultValid);

    Select({}, {"foot", "inch"});
    EXPECT_EQ(ConvertText("1.75"), "no unit selected");
    EXPECT_NE(ConvertText("1 foot + 9 inch"), "no unit selected");
    EXPECT_TRUE(engine_.LastConversion().ResultValid);
}

// A split shows no full unit of the next larger one in any row: the last amount is rounded as
// it is shown, and a whole unit of the row above is carried up, through every row.
TEST_F(ConversionEngineTest, SplitCarriesAmountsThatRoundToTheNextLargerUnit) {
    struct Case {
        const char* input;
        std::initializer_list<const char*> outputs;
        int notation;
        int digits;
        const char* quantity;
        const char* shown;
    };
    const Case cases[] = {
        {"centimeter", {"foot", "inch"}, 2, 0, "182.8", "(6) foot + (0) inch"},
        {"centimeter", {"foot", "inch"}, 2, 0, "-182.8", "(-6) foot + (0) inch"},
        {"centimeter", {"foot", "inch"}, 2, 2, "182.8", "(5.00) foot + (11.97) inch"},
        {"foot", {"foot", "inch"}, 0, 9, "1.99999999999999", "(2) foot + (0) inch"},
        {"foot", {"foot", "inch"}, 1, 2, "1.999", "(2.0E+000) foot + (0.0E+000) inch"},
        {"yard",
         {"yard", "foot", "inch"},
         0,
         9,
         "1.99999999999999",
         "(2) yard + (0) foot + (0) inch"},
        {"yard",
         {"yard", "foot", "inch"},
         0,
         9,
         "-1.99999999999999",
         "(-2) yard + (0) foot + (0) inch"},
        {"foot", {"foot", "inch"}, 0, 9, "1.75", "(1) foot + (9) inch"},
        {"foot", {"foot", "inch"}, 0, 9, "-1.75", "(-1) foot + (-9) inch"},
        {"foot", {"foot", "inch"}, 3, 0, "1234.99", "(1,235) foot + (0) inch"},
    };
    ASSERT_TRUE(Open("Length"));
    // Notation and digit settings change between cases, and the message names the quantity and
    // notation of any case that fails.
    for (const Case& c : cases) {
        settings_.ReNumber = c.notation;
        settings_.ReDeciPlace = c.digits;
        Select({c.input}, c.outputs);
        EXPECT_EQ(ConvertText(c.quantity), c.shown) << c.quantity << " " << c.notation;
    }
}

TEST_F(ConversionEngineTest, ShowAllResultsInDatabaseOrderWithoutHiddenUnits) {
    ASSERT_TRUE(Open("Length"));
    // The hidden mile is left out and the rest keep the database order.
    EXPECT_EQ(view_.Units(), (Strings{"meter", "foot", "inch", "yard", "centimeter"}));
    settings_.split = true;
    Select({"meter"}, {"foot"});
    // 1 meter shows as 1 / 0.3048 = 3.280839895 foot, and the value column lists every unit in
    // list order. One conversion redraws the list once.
    EXPECT_EQ(ConvertText("1"), "3.280839895");
    EXPECT_EQ(view_.ResultValues(),
              (Strings{"1", "3.280839895", "39.37007874", "1.093613298", "100"}));
    EXPECT_EQ(view_.RedrawCount(), 1);
}

TEST_F(ConversionEngineTest, ShowAllResultsInSortedOrder) {
    settings_.GeSoUnit = true;
    settings_.split = true;
    ASSERT_TRUE(Open("Length"));
    // GeSoUnit sorts the names alphabetically, and the values follow the sorted rows: 1 yard =
    // 91.44 centimeter, 3 foot, 36 inch, 0.9144 meter.
    EXPECT_EQ(view_.Units(), (Strings{"centimeter", "foot", "inch", "meter", "yard"}));
    Select({"yard"}, {"foot"});
    EXPECT_EQ(ConvertText("1"), "3");
    EXPECT_EQ(view_.ResultValues(), (Strings{"91.44", "3", "36", "0.9144", "1"}));

    // Show Hidden lists the mile as well.
    settings_.showhidden = true;
    // The list is filled again after the flags change, since the mile only appears when
    // FillUnitLists runs.
    database_.SetHideHidden(false);
    ASSERT_TRUE(Open("Length"));
    EXPECT_EQ(view_.Units(), (Strings{"centimeter", "foot", "inch", "meter", "mile", "yard"}));
    Select({"mile"}, {"foot"});
    // 1 mile = 1609.344 / 0.3048 = 5280 foot = 63360 inch = 1760 yard.
    EXPECT_EQ(ConvertText("1"), "5280");
    EXPECT_EQ(view_.ResultValues(),
              (Strings{"160934.4", "5280", "63360", "1609.344", "1", "1760"}));
}

TEST_F(ConversionEngineTest, ShowAllResultsRedrawUnlessTheCallerRedrawsItself) {
    ASSERT_TRUE(Open("Length"));
    Select({"meter"}, {"foot"});
    ConvertText("1");
    EXPECT_EQ(view_.RedrawCount(), 0); // Show All Results is off
    settings_.split = true;
    // Turning refresh off suppresses the redraw of the next Convert only; the test expects the
    // flag to be back on afterwards, and the following Convert redraws once.
    engine_.SetRefreshResultList(false);
    ConvertText("1");
    EXPECT_EQ(view_.RedrawCount(), 0);
    EXPECT_TRUE(engine_.RefreshResultList());
    ConvertText("1");
    EXPECT_EQ(view_.RedrawCount(), 1);
}

TEST_F(ConversionEngineTest, CollectingLeavesTheResultAndItsValidityAlone) {
    ASSERT_TRUE(Open("Length"));
    settings_.split = true;
    Select({"meter"}, {"foot"});
    EXPECT_EQ(ConvertText("1"), "3.280839895");
    ASSERT_TRUE(engine_.LastConversion().ResultValid);
    const Strings shown = view_.ResultValues();

    // While collecting, Convert puts the values for the new quantity, 2 meter, only into
    // CollectedResults. The result text, its validity and the shown column keep the earlier
    // conversion.
    engine_.SetCollectResults(true);
    view_.SetQuantityText("2");
    engine_.Convert();
    EXPECT_EQ(view_.Result(), "3.280839895");
    EXPECT_TRUE(engine_.LastConversion().ResultValid);
    EXPECT_EQ(view_.ResultValues(), shown);
    EXPECT_EQ(engine_.CollectedResults(),
              (Strings{"2", "6.56167979", "78.74015748", "2.187226597", "200"}));

    engine_.SetCollectResults(false);
    // Turning collection off also empties what was collected.
    EXPECT_TRUE(engine_.CollectedResults().empty());
}

TEST_F(ConversionEngineTest, FractionsConvertNothing) {
    ASSERT_TRUE(Open("Fractions"));
    settings_.split = true;
    Select({"fraction"}, {"fraction"});
    // The earlier text is set first so the test can show that Convert leaves the result field
    // untouched for fractions.
    view_.ShowResult("earlier text");
    EXPECT_EQ(ConvertText("1/2"), "earlier text");
    EXPECT_TRUE(view_.ResultValues().empty());
    EXPECT_FALSE(engine_.LastConversion().ResultValid);
}

TEST_F(ConversionEngineTest, KindsGoByTheExactName) {
    struct {
        const char* name;
        KindOfCategory kind;
    } const cases[] = {
        {"Length", KindLinear},
        {"Fractions", KindFractions},
        {"Numbers", KindNumbers},
        {"Temperature", KindTemperature},
        {"temperature", KindLinear},
        {"Fuel Efficiency", KindEfficiency},
        {"HVAC Efficiency", KindEfficiency},
        {"Frequency Wavelength", KindReciprocal},
        {"Thermal Resistivity", KindReciprocal},
        {"thermal resistivity", KindLinear},
    };
    // CategoryKind reads only AktualCate, so no list has to be filled. The names match
    // case-sensitively: "temperature" and "thermal resistivity" come back as linear.
    for (const auto& c : cases) {
        settings_.AktualCate = c.name;
        EXPECT_EQ(engine_.CategoryKind(), c.kind) << c.name;
    }

    // So a lower-case "temperature" converts by its factors alone.
    ASSERT_TRUE(Open("temperature"));
    Select({"small"}, {"large"});
    // As a linear category, 3 small = 3 × 1 / 2 = 1.5 large.
    EXPECT_EQ(ConvertText("3"), "1.5");
}

struct GaugeCase {
    const char* name;
    bool inputAbsolute;
    bool outputAbsolute;
    const char* quantity;
    const char* expected;
    int offset;
};

class GaugePressureTest : public ConversionEngineTest,
                          public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugePressureTest, OffsetsByOneAtmosphere) {
    const GaugeCase& c = GetParam();
    ASSERT_TRUE(Open("Pressure"));
    settings_.com1abs = c.inputAbsolute;
    settings_.com2abs = c.outputAbsolute;
    settings_.split = true;
    Select({"atmosphere"}, {"atmosphere"});
    // The offset is one atmosphere in the base unit, 1013250. It is negative from absolute to
    // gauge and positive from gauge to absolute, and zero when both sides match: 1 atmosphere
    // absolute shows as 0 gauge.
    EXPECT_EQ(engine_.GaugeOffset(), c.offset);
    EXPECT_EQ(ConvertText(c.quantity), c.expected);
    // Pressure has three units, so the column has three values and the atmosphere row carries the
    // offset result.
    ASSERT_EQ(view_.ResultValues().size(), 3u);
    EXPECT_EQ(view_.ResultValues()[Row("atmosphere")], c.expected);
}

constexpr GaugeCase kGaugeCases[] = {
    {"AbsoluteToGauge", true, false, "1", "0", -1013250},
    {"GaugeToAbsolute", false, true, "0", "1", 1013250},
    {"AbsoluteToAbsolute", true, true, "1", "1", 0},
    {"GaugeToGauge", false, false, "1", "1", 0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, GaugePressureTest, ::testing::ValuesIn(kGaugeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ConversionEngineTest, GaugeOffsetOnlyInPressure) {
    settings_.com1abs = true;
    settings_.com2abs = false;
    settings_.AktualCate = "Length";
    EXPECT_EQ(engine_.GaugeOffset(), 0);
    // A lower-case "pressure" gets no offset either; the category has to match exactly.
    settings_.AktualCate = "pressure";
    EXPECT_EQ(engine_.GaugeOffset(), 0);
}

TEST_F(ConversionEngineTest, FillBuildsTheRowTables) {
    ASSERT_TRUE(Open("Length"));
    EXPECT_FALSE(view_.SingleSelection());
    const auto& rows = engine_.UnitRows();
    // Five rows, because the hidden mile is left out.
    ASSERT_EQ(rows.size(), 5u);
    // Longest names first, equal lengths in list order.
    Strings names;
    for (const UnitRow& row : rows) {
        names.push_back(row.unit.Name);
        // Each row's RowIndex points back to the view row with the same name.
        EXPECT_EQ(view_.Units()[row.RowIndex], row.unit.Name);
    }
    EXPECT_EQ(names, (Strings{"centimeter", "meter", "foot", "inch", "yard"}));

    Strings byMagnitude;
    for (const std::size_t index : engine_.MagnitudeRows()) {
        byMagnitude.push_back(rows[index].unit.Name);
    }
    // Sorted by factor from largest to smallest: 1, 0.9144, 0.3048, 0.0254, 0.01.
    EXPECT_EQ(byMagnitude, (Strings{"meter", "yard", "foot", "inch", "centimeter"}));

    // The hidden mile leaves a gap; the rows number themselves 1..5 among themselves while
    // the database keeps its own sound numbering.
    Strings byDefaultOrder;
    std::int32_t expectedOrder = 1;
    for (const std::size_t index : engine_.RowsByDefaultOrder()) {
        byDefaultOrder.push_back(rows[index].unit.Name);
        EXPECT_EQ(rows[index].unit.DefaultOrder, expectedOrder++);
    }
    EXPECT_EQ(byDefaultOrder, (Strings{"meter", "foot", "inch", "yard", "centimeter"}));
    ASSERT_TRUE(database_.SelectCategory("Length"));
    database_.FirstUnit();
    // The database's own orders, read unit by unit through the iteration calls, also count up from
    // 1 with no gap.
    for (std::int32_t order = 1; database_.HasUnit(); database_.NextUnit()) {
        EXPECT_EQ(database_.CurrentUnitDefaultOrder(), order++);
    }
}

TEST_F(ConversionEngineTest, FillRepairsABrokenNumberingAndKnowsEmptyCategories) {
    AddCategory(database_, "Broken",
                {Unit("first", 1, 3), Unit("second", 2, 3), Unit("third", 3, 7)});
    // Opening the category repairs the duplicate 3 and the gap before 7. The test checks only that
    // the last unit ends at 3 and that the first two now differ.
    ASSERT_TRUE(Open("Broken"));
    database_.SelectCategory("Broken");
    database_.FirstUnit();
    std::vector<std::int32_t> orders;
    for (; database_.HasUnit(); database_.NextUnit()) {
        orders.push_back(database_.CurrentUnitDefaultOrder());
    }
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[2], 3);
    EXPECT_NE(orders[0], orders[1]);

    // Open reports false for a category with no units and leaves both the view list and the row
    // table empty.
    EXPECT_FALSE(Open("Empty"));
    EXPECT_TRUE(view_.Units().empty());
    EXPECT_TRUE(engine_.UnitRows().empty());
}

TEST_F(ConversionEngineTest, TemperatureAndNumbersListsTakeOneSelection) {
    AddCategory(database_, "Temperature", {Unit("Celsius", 491.67L, 1)});
    AddCategory(database_, "Numbers", {Unit("decimal", 10, 1)});
    // Temperature and Numbers allow one selection; Length, filled last, allows several again.
    Open("Temperature");
    EXPECT_TRUE(view_.SingleSelection());
    Open("Numbers");
    EXPECT_TRUE(view_.SingleSelection());
    Open("Length");
    EXPECT_FALSE(view_.SingleSelection());
}

// The ratio ignores the notation and digit settings: fixed notation with 4 decimals would
// otherwise not show 12 as "12". The call still records both factors in LastConversion.
TEST_F(ConversionEngineTest, FactorRatioTextIsAutomaticAndRecordsTheFactors) {
    settings_.ReNumber = 2;
    settings_.ReDeciPlace = 4;
    EXPECT_EQ(engine_.FactorRatioText("Length", "foot", "inch"), "12");
    EXPECT_EQ(engine_.LastConversion().InputFactor, 0.3048L);
    EXPECT_EQ(engine_.LastConversion().OutputFactor, 0.0254L);
    EXPECT_EQ(engine_.FactorRatioText("Length", "inch", "meter"), "0.0254");
}

} // namespace
} // namespace quantora
