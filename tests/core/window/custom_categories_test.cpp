/*
 * Tests the functions that list, describe, add and rename the user's own categories in a
 * UnitsDatabase. The fixture mixes shipped categories with user categories, which take 1 as the
 * second LoadCategory argument. Parameterized cases pair each proposed name with either a refusal
 * message or the name the database ends up holding. Taken names are refused ignoring case and
 * including hidden categories, Category is reserved, and an overlong name is stored cut to 50
 * characters.
 */
#include "core/window/custom_categories.h"

#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quantora {
namespace {

// Length and Mass are shipped categories; Brewing (with two units) and a hidden Secret are the
// user's own.
class CustomCategoriesTest : public ::testing::Test {
protected:
    CustomCategoriesTest() {
        database_.LoadCategory("Length", 0, 0);
        database_.LoadCategory("Brewing", 1, 0);
        for (const char* name : {"barrel", "firkin"}) {
            UnitRecord unit;
            unit.Name = name;
            unit.Factor = 1;
            database_.LoadUnit("Brewing", unit, false);
        }
        database_.LoadCategory("Mass", 0, 0);
        database_.LoadCategory("Secret", 1, 1);
    }

    // Walks the database's category cursor from the first category, so the result does not depend
    // on where an earlier walk left it.
    std::vector<std::string> CategoryNames() {
        std::vector<std::string> names;
        for (database_.FirstCategory(); database_.HasCategory(); database_.NextCategory()) {
            names.push_back(database_.CurrentCategoryName());
        }
        return names;
    }

    UnitsDatabase database_;
};

TEST_F(CustomCategoriesTest, ListsTheUsersOwnHiddenOnesIncludedInDatabaseOrder) {
    // Hiding hidden categories does not drop Secret from the custom list.
    database_.SetHideHidden(true);
    EXPECT_EQ(CustomCategoryNames(database_), (std::vector<std::string>{"Brewing", "Secret"}));
}

TEST_F(CustomCategoriesTest, ContentsTextCountsTheUnits) {
    EXPECT_EQ(CategoryContentsText(database_, "Brewing"),
              "The selected category contains 2 units.");
    // A category without units still gets the full sentence, with 0.
    EXPECT_EQ(CategoryContentsText(database_, "Secret"), "The selected category contains 0 units.");
}

struct NameCase {
    const char* what;
    std::string name;
    // The message the add or rename returns when it refuses the name, or nullopt when it accepts
    // it.
    std::optional<std::string> refusal;
    std::string stored; // the name the database holds afterwards; empty when refused
};

// Sixty characters, ten more than the 50 the stored name keeps.
const std::string kLongName(60, 'x');

class AddCustomCategoryTest : public CustomCategoriesTest,
                              public ::testing::WithParamInterface<NameCase> {};

TEST_P(AddCustomCategoryTest, AddsOrRefusesWithTheMessage) {
    const NameCase& c = GetParam();
    // Taken first, so the expectation is the old list plus, on success, the stored name appended
    // at the end.
    const std::vector<std::string> before = CategoryNames();
    EXPECT_EQ(AddCustomCategory(database_, c.name), c.refusal);
    std::vector<std::string> expected = before;
    if (!c.refusal) {
        expected.push_back(c.stored);
    }
    EXPECT_EQ(CategoryNames(), expected);
    if (!c.refusal) {
        EXPECT_EQ(CustomCategoryNames(database_).back(), c.stored);
    }
}

// Each case is named by its what field, so a failure points at the rule it exercises.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddCustomCategoryTest,
    ::testing::Values(NameCase{"new_name", "Speed of sound", std::nullopt, "Speed of sound"},
                      NameCase{"taken_by_a_shipped_one", "Length", kCategoryNameTakenText, ""},
                      NameCase{"taken_ignoring_case", "bREWING", kCategoryNameTakenText, ""},
                      NameCase{"taken_by_a_hidden_one", "Secret", kCategoryNameTakenText, ""},
                      NameCase{"reserved", "Category", kCategoryNameReservedText, ""},
                      NameCase{"cut_to_what_the_file_keeps", kLongName, std::nullopt,
                               std::string(50, 'x')}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

class RenameCustomCategoryTest : public CustomCategoriesTest,
                                 public ::testing::WithParamInterface<NameCase> {};

TEST_P(RenameCustomCategoryTest, RenamesOrRefusesAndKeepsTheOldName) {
    const NameCase& c = GetParam();
    EXPECT_EQ(RenameCustomCategory(database_, "Brewing", c.name), c.refusal);
    const std::vector<std::string> names = CategoryNames();
    // Index 1 is Brewing's place in Length, Brewing, Mass, Secret; a rename keeps that place and
    // the count of four.
    EXPECT_EQ(names[1], c.refusal ? "Brewing" : c.stored);
    EXPECT_EQ(names.size(), 4u);
}

// Renaming a category to its own name in any case is allowed, while another category's name in
// lower case is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameCustomCategoryTest,
    ::testing::Values(NameCase{"new_name", "Homebrew", std::nullopt, "Homebrew"},
                      NameCase{"own_name_in_other_case", "BREWING", std::nullopt, "BREWING"},
                      NameCase{"own_name_unchanged", "Brewing", std::nullopt, "Brewing"},
                      NameCase{"taken_by_another", "mass", kCategoryNameTakenText, ""},
                      NameCase{"reserved", "Category", kCategoryNameReservedText, ""},
                      NameCase{"cut_to_what_the_file_keeps", kLongName, std::nullopt,
                               std::string(50, 'x')}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

} // namespace
} // namespace quantora
