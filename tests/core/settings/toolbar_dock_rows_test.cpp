/*
 * Tests how dock edges map to and from their names in the settings file. They check how a
 * toolbar's line in the window, counted from the dock's edge, becomes the row stored in the file.
 * They also check DockingOrder, which turns stored placements into an ordered list of steps that
 * add toolbars so the window rebuilds the file's rows. Placements seem to give a dock (none when
 * floating), a file row and a position. Steps give a dock, the index of the placement in the
 * input, and whether the toolbar starts a new line.
 */
#include "core/settings/toolbar_dock_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

constexpr DockEdge kTop = DockEdge::Top;
constexpr DockEdge kLeft = DockEdge::Left;
constexpr DockEdge kRight = DockEdge::Right;
constexpr DockEdge kBottom = DockEdge::Bottom;

TEST(ToolbarDockRows, DockNamesOfTheSettingsFile) {
    for (const DockEdge edge : {kTop, kLeft, kRight, kBottom}) {
        // Each edge's name must read back as the same edge.
        EXPECT_EQ(DockEdgeOfName(DockNameOf(edge)), edge) << DockNameOf(edge);
    }
    // The names are matched as whole strings; "nil" names no edge.
    EXPECT_EQ(DockEdgeOfName("Dock97left"), kLeft);
    EXPECT_EQ(DockEdgeOfName("nil"), std::nullopt);
    EXPECT_EQ(DockEdgeOfName("dock97top"), std::nullopt); // the names are exact
    EXPECT_EQ(DockEdgeOfName(""), std::nullopt);
}

struct RowCase {
    DockEdge edge;
    int line;
    int lines;
    std::int32_t row;
};

TEST(ToolbarDockRows, WindowLinesCountFromTheEdgeFileRowsFromTopAndLeft) {
    const std::vector<RowCase> cases = {
        {kTop, 0, 1, 0},    {kTop, 1, 2, 1},    {kLeft, 1, 2, 1},  {kBottom, 0, 1, 0},
        {kBottom, 0, 2, 1}, {kBottom, 1, 2, 0}, {kRight, 0, 2, 1}, {kRight, 1, 2, 0},
    };
    for (const RowCase& c : cases) {
        // The streamed text names the failing case.
        EXPECT_EQ(FileRowOfLine(c.edge, c.line, c.lines), c.row)
            << DockNameOf(c.edge) << " line " << c.line << " of " << c.lines;
    }
}

struct OrderCase {
    const char* what;
    std::vector<DockPlacement> placements;
    std::vector<DockStep> steps;
};

class DockingOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DockingOrderTest, AddsToolbarsSoTheWindowShowsTheFileRows) {
    // Whole vectors are compared, so the order of the steps matters as much as their content.
    EXPECT_EQ(DockingOrder(GetParam().placements), GetParam().steps);
}

// Each case is named after its what text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DockingOrderTest,
    ::testing::Values(
        OrderCase{"one_row_by_position",
                  {{kTop, 0, 200}, {kTop, 0, 10}},
                  {{kTop, 1, false}, {kTop, 0, false}}},
        OrderCase{"equal_places_keep_their_order",
                  {{kTop, 0, 0}, {kTop, 0, 0}},
                  {{kTop, 0, false}, {kTop, 1, false}}},
        OrderCase{"two_rows_at_the_top_start_a_line",
                  {{kTop, 1, 0}, {kTop, 0, 50}},
                  {{kTop, 1, false}, {kTop, 0, true}}},
        OrderCase{"bottom_rows_start_at_the_window_edge",
                  {{kBottom, 0, 0}, {kBottom, 1, 0}},
                  {{kBottom, 1, false}, {kBottom, 0, true}}},
        OrderCase{"right_rows_start_at_the_window_edge",
                  {{kRight, 0, 30}, {kRight, 3, 5}},
                  {{kRight, 1, false}, {kRight, 0, true}}},
        OrderCase{"docks_filled_top_left_right_bottom",
                  {{kBottom, 0, 0}, {kLeft, 0, 0}, {kRight, 0, 0}, {kTop, 0, 0}},
                  {{kTop, 3, false}, {kLeft, 1, false}, {kRight, 2, false}, {kBottom, 0, false}}},
        OrderCase{"separate_docks_need_no_new_line",
                  {{kTop, 0, 0}, {kLeft, 1, 0}},
                  {{kTop, 0, false}, {kLeft, 1, false}}},
        OrderCase{
            "floating_takes_no_step", {{std::nullopt, 0, 0}, {kLeft, 2, 9}}, {{kLeft, 1, false}}},
        OrderCase{"nothing_docked", {{std::nullopt, 0, 0}}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

} // namespace
} // namespace quantora
