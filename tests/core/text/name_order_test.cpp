#include "core/text/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quantora {
namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

struct OrderCase {
    const char* a;
    const char* b;
    int order; // of a against b
};

class NameOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NameOrder, ComparesRunsOfDigitsByValueAndLettersIgnoringCase) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(Sign(CompareNamesInOrder(c.a, c.b)), c.order) << c.a << " : " << c.b;
    EXPECT_EQ(Sign(CompareNamesInOrder(c.b, c.a)), -c.order) << "the other way round";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NameOrder,
    ::testing::Values(OrderCase{"base 2", "base 10", -1}, OrderCase{"base 9", "base 10", -1},
                      OrderCase{"base 11", "base 3", 1}, OrderCase{"Base 3", "base 3", 0},
                      OrderCase{"BASE 3", "base 30", -1}, OrderCase{"meter", "Mile", -1},
                      // Leading zeros weigh nothing; the text decides only between equals.
                      OrderCase{"unit 007", "unit 8", -1}, OrderCase{"unit 01", "unit 1", -1},
                      // Runs longer than any integer type.
                      OrderCase{"x 99999999999999999999999", "x 100000000000000000000000", -1},
                      OrderCase{"10 ft", "9 yd", 1}, OrderCase{"2x", "2", 1},
                      OrderCase{"a1b2", "a1b10", -1}, OrderCase{"", "0", -1},
                      // A digit is a character like others against a letter.
                      OrderCase{"1 mile", "a mile", -1},
                      // Accented letters keep their code page place, after z.
                      OrderCase{"\xE9tage", "zone", 1}));

TEST(NameOrder, SortsALongListInCountingOrder) {
    std::vector<std::string> names{"base 11", "Base 3", "base 30", "base 2",
                                   "base 10", "base 9", "base 36", "binary"};
    std::sort(names.begin(), names.end(), NameBefore);
    EXPECT_EQ(names, (std::vector<std::string>{"base 2", "Base 3", "base 9", "base 10", "base 11",
                                               "base 30", "base 36", "binary"}));
}

} // namespace
} // namespace quantora
