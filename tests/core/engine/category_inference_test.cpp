#include "core/engine/category_inference.h"

#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// Frequency Wavelength stands before Length, as in the shipped database, and reads "cm" as a
// wavelength; Typography and Volume share "pt"; Mass is hidden.
class CategoryInferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Add("Frequency Wavelength", {"hertz", "gigahertz", "wavelength in centimetres"});
        Add("Length", {"meter", "foot", "centimeter",
                       "R\xE9"
                       "aumur rod"});
        Add("Typography", {"point", "millimeter"});
        Add("Volume", {"pint (US)", "pint (UK)", "liter"});
        Add("Mass", {"kilogram"});
        database_.UnitExists("Mass", "kilogram");
        database_.CategoryExists("Mass");
        database_.SetCurrentCategoryHidden(1);
        database_.SetHideHidden(true);

        UnitAliases aliases;
        aliases.Add("Frequency Wavelength", "gigahertz", {"GHz", true});
        aliases.Add("Frequency Wavelength", "wavelength in centimetres", {"cm", true});
        aliases.Add("Length", "centimeter", {"cm", true});
        aliases.Add("Length", "foot", {"ft", true});
        aliases.Add("Length", "foot", {"feet", false});
        aliases.Add("Typography", "point", {"pt", true});
        aliases.Add("Typography", "millimeter", {"mm", true});
        aliases.Add("Volume", "pint (US)", {"pt", true});
        aliases.Add("Mass", "kilogram", {"kg", true});
        database_.SetAliases(std::move(aliases));
    }

    void Add(const char* category, const Strings& units) {
        database_.AddCategory(category, 0);
        for (const std::string& unit : units) {
            database_.AddUnit(category, unit, "", 1.0L, 0);
        }
    }

    UnitsDatabase database_;
};

TEST_F(CategoryInferenceTest, TheCategoriesEveryNameIsAUnitOf) {
    struct Case {
        Strings typed;
        Strings common;
    };
    const std::vector<Case> cases = {
        {{"GHz", "cm"}, {"Frequency Wavelength"}},
        {{"ft", "cm"}, {"Length"}},
        {{"FEET", "meter"}, {"Length"}},
        {{"pt", "mm"}, {"Typography"}},
        {{"pt", "liter"}, {"Volume"}},
        {{"Reaumur rod"}, {"Length"}},
        // A name that is a reciprocal unit in one category and a direct one in another is read
        // as the direct one first.
        {{"cm"}, {"Length", "Frequency Wavelength"}},
        {{"pt"}, {"Typography", "Volume"}},
        // Beginnings count only when nothing else finds a category.
        {{"gigah", "wavelength in c"}, {"Frequency Wavelength"}},
        // A beginning of several units finds the category; its look-up then finds the name
        // ambiguous.
        {{"pint"}, {"Volume"}},
        // Hidden categories are not looked in.
        {{"kg"}, {}},
        {{"ft", "GHz"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CategoriesNaming(database_, c.typed).Common, c.common)
            << ::testing::PrintToString(c.typed);
    }
}

TEST_F(CategoryInferenceTest, SaysWhereEachNameIsAUnit) {
    const CategoryChoice choice = CategoriesNaming(database_, {"ft", "GHz", "cm", "furlong"});
    ASSERT_EQ(choice.PerName.size(), 4u);
    EXPECT_EQ(choice.PerName[0], Strings{"Length"});
    EXPECT_EQ(choice.PerName[1], Strings{"Frequency Wavelength"});
    EXPECT_EQ(choice.PerName[2], (Strings{"Frequency Wavelength", "Length"}));
    EXPECT_TRUE(choice.PerName[3].empty());
}

TEST_F(CategoryInferenceTest, CustomUnitsHaveNoAliases) {
    database_.AddUnit("Length", "inch", "", 0.0254L, 1);
    UnitAliases aliases = database_.Aliases();
    aliases.Add("Length", "inch", {"\"", true});
    database_.SetAliases(std::move(aliases));
    EXPECT_TRUE(CategoriesNaming(database_, {"\""}).Common.empty());
    EXPECT_EQ(CategoriesNaming(database_, {"inch"}).Common, Strings{"Length"});
}

// What the names mean follows every change of the database made after a first search: the
// same question asked again gets the answer of the database as it now is.
TEST_F(CategoryInferenceTest, AnswersFollowChangesOfTheDatabase) {
    const auto common = [this](const Strings& typed) {
        return CategoriesNaming(database_, typed).Common;
    };
    ASSERT_EQ(common({"ft", "meter"}), Strings{"Length"});

    struct Step {
        const char* what;
        std::function<void(UnitsDatabase&)> change;
        Strings typed;
        Strings expected;
    };
    const std::vector<Step> steps = {
        {"a unit renamed",
         [](UnitsDatabase& db) { db.ModifyUnit("Length", "meter", "metre", "", 1.0L, 0); },
         {"meter"},
         {}},
        {"the new name found", [](UnitsDatabase&) {}, {"METRE"}, {"Length"}},
        {"a renamed unit loses the aliases of its old name",
         [](UnitsDatabase& db) { db.ModifyUnit("Length", "foot", "pes", "", 0.3048L, 0); },
         {"ft"},
         {}},
        {"a unit hidden",
         [](UnitsDatabase& db) {
             db.UnitExists("Typography", "point");
             db.SetCurrentUnitHidden(1);
         },
         {"pt"},
         {"Volume"}},
        {"hidden units shown",
         [](UnitsDatabase& db) { db.SetHideHidden(false); },
         {"kg"},
         {"Mass"}},
        {"a custom unit added",
         [](UnitsDatabase& db) { db.AddUnit("Volume", "barrel", "", 159.0L, 1); },
         {"barrel"},
         {"Volume"}},
        {"a category renamed",
         [](UnitsDatabase& db) { db.RenameCategory("Volume", "Capacity"); },
         {"liter"},
         {"Capacity"}},
        {"a unit deleted",
         [](UnitsDatabase& db) { db.DeleteUnit("Capacity", "barrel"); },
         {"barrel"},
         {}},
        {"other aliases",
         [](UnitsDatabase& db) {
             UnitAliases aliases;
             aliases.Add("Capacity", "liter", {"L", true});
             db.SetAliases(std::move(aliases));
         },
         {"L"},
         {"Capacity"}},
    };
    for (const Step& step : steps) {
        step.change(database_);
        EXPECT_EQ(common(step.typed), step.expected) << step.what;
    }
}

} // namespace
} // namespace quantora
