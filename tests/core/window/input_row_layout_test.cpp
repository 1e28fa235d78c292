/*
 * Tests the pure geometry of the input row. ArrangeInputRow turns the window width and control
 * heights into rectangles and visibility flags. ArrangeLists rearranges the unit lists of an
 * existing layout when pressure or fractions are switched, and TabControlPlace insets the tab
 * control.
 */
#include "core/window/input_row_layout.h"

#include <gtest/gtest.h>

namespace quantora {
namespace {

// The layout of the input row at the widths where its rules change: below 300 the margins are
// fixed, from 300 to 400 they grow, beyond 400 they stay doubled and the pressure boxes are
// indented; the arrow shows only beyond 350.
struct WidthCase {
    const char* what;
    int width;
    int edit1Left;
    int edit1Width;
    int edit2Left;
    int arrowLeft;
    bool arrowVisible;
    int indent;
};

class InputRowWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(InputRowWidths, PlaceTheFieldsArrowAndBoxes) {
    const WidthCase& c = GetParam();
    InputRowMetrics metrics;
    metrics.width = c.width;
    metrics.edit1Height = 21;
    metrics.pressureBoxHeight = 21;
    metrics.listPanelHeight = 200;
    const InputRowLayout layout = ArrangeInputRow(metrics);
    // Both fields share one width; only their left edges differ.
    EXPECT_EQ(layout.edit1, (ControlRect{c.edit1Left, 10, c.edit1Width, 21}));
    EXPECT_EQ(layout.edit2, (ControlRect{c.edit2Left, 10, c.edit1Width, 21}));
    // The row height stays 34 at every width for an edit height of 21.
    EXPECT_EQ(layout.inputRowHeight, 34);
    EXPECT_EQ(layout.arrow.left, c.arrowLeft);
    EXPECT_EQ(layout.arrow.top, 10 + 1); // round(10.5 - 9.5)
    EXPECT_EQ(layout.arrowVisible, c.arrowVisible);
    EXPECT_EQ(layout.pressureBox1,
              (ControlRect{c.edit1Left + c.indent, 3, c.edit1Width - c.indent, 21}));
    EXPECT_EQ(layout.pressureBox2,
              (ControlRect{c.edit2Left + c.indent, 3, c.edit1Width - c.indent, 21}));
}

// Worked by hand from the rules: left round(S*7), width trunc(W/2) - round(S*19), the second
// field at round(S*31) + width; halves round to even (S = 1.5 at 350: 10.5 -> 10, 28.5 -> 28).
INSTANTIATE_TEST_SUITE_P(
    Widths, InputRowWidths,
    ::testing::Values(WidthCase{"narrow_fixed_margins", 299, 7, 149 - 19, 31 + 130, 137, false, 0},
                      WidthCase{"margins_start_to_grow", 300, 7, 150 - 19, 31 + 131, 138, false, 0},
                      WidthCase{"halves_to_even_no_arrow", 350, 10, 175 - 28, 46 + 147, 163, false,
                                0},
                      WidthCase{"arrow_appears", 351, 11, 175 - 29, 47 + 146, 163, true, 0},
                      WidthCase{"doubled_no_indent", 400, 14, 200 - 38, 62 + 162, 188, true, 0},
                      WidthCase{"indented_boxes", 401, 14, 200 - 38, 62 + 162, 188, true, 21},
                      WidthCase{"wide", 1000, 14, 500 - 38, 62 + 462, 488, true, 21}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

TEST(InputRowLists, PressureBoxesPushTheListsDownAndFractionsShowTheHint) {
    InputRowMetrics metrics;
    metrics.width = 500;
    metrics.edit1Height = 20;
    metrics.pressureBoxHeight = 24;
    metrics.listPanelHeight = 300;

    InputRowLayout plain = ArrangeInputRow(metrics);
    EXPECT_FALSE(plain.pressureBoxesVisible);
    // Without pressure the lists take the boxes' columns from top 3, their height 300 - 11 = 289.
    EXPECT_EQ(plain.list1,
              (ControlRect{plain.pressureBox1.left, 3, plain.pressureBox1.width, 289}));
    EXPECT_EQ(plain.list2,
              (ControlRect{plain.pressureBox2.left, 3, plain.pressureBox2.width, 289}));
    EXPECT_TRUE(plain.list1Visible);
    EXPECT_FALSE(plain.hintVisible);

    metrics.pressure = true;
    // ArrangeLists edits the given layout in place, so the same layout is reused for each switch.
    ArrangeLists(plain, metrics);
    EXPECT_TRUE(plain.pressureBoxesVisible);
    // The lists drop below the 24-pixel pressure boxes to 24 + 9 = 33 and lose 24 + 17 = 41 of
    // height, leaving 259.
    EXPECT_EQ(plain.list1.top, 24 + 9);
    EXPECT_EQ(plain.list1.height, 300 - 24 - 17);
    EXPECT_EQ(plain.list2.top, plain.list1.top);
    EXPECT_EQ(plain.list2.height, plain.list1.height);

    metrics.pressure = false;
    metrics.fractions = true;
    ArrangeLists(plain, metrics);
    // Fractions hides the first list in favour of the hint, and with pressure off the lists rise
    // back to 3.
    EXPECT_FALSE(plain.list1Visible);
    EXPECT_TRUE(plain.hintVisible);
    EXPECT_EQ(plain.list1.top, 3);
}

TEST(InputRowLists, TabControlSitsFourPixelsIn) {
    // A 561 by 300 area gives 4 at left and top and 8 less in each dimension: 553 by 292.
    EXPECT_EQ(TabControlPlace(561, 300), (ControlRect{4, 4, 553, 292}));
}

} // namespace
} // namespace quantora
