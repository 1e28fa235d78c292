/*
 * Checks that ClosestNames picks, from a list, at most the requested number of names near a
 * mistyped query, returns them in the order shown, and returns nothing for an empty list.
 */
#include "cli/closest_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

TEST(ClosestNamesTest, ClosestNamesForTypos) {
    const std::vector<std::string> names = {"gallon (US)", "gallon (UK)", "liter",
                                            "foot",        "meter",       "millimeter"};
    EXPECT_EQ(ClosestNames(names, "gallon", 2),
              (std::vector<std::string>{"gallon (US)", "gallon (UK)"}));
    EXPECT_EQ(ClosestNames(names, "metre", 1), (std::vector<std::string>{"meter"}));
    EXPECT_EQ(ClosestNames(names, "Fot", 1), (std::vector<std::string>{"foot"}));
    // Called with the count left to its default, an empty list yields an empty result whatever the
    // query.
    EXPECT_TRUE(ClosestNames({}, "x").empty());
}

} // namespace
} // namespace quantora
