/*
 * Tests PlaceStoredWindow, which turns the stored window rectangle, the available work area and
 * the design size into the rectangle to use. A reachable window stays as stored. An oversized one
 * shrinks to the area in place, and a zero or negative size takes the design size in place.
 * Anything unreachable or overflowing becomes the design size centred on the area. The boundary
 * cases show that 48 pixels of the window must stay on the area horizontally, and 48 rows from its
 * top must stay above the area's bottom.
 */
#include "core/window/window_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace quantora {
namespace {

// Design size of the window, used for zero or negative stored sizes and for the centred fallback.
constexpr int kDesignWidth = 561;
constexpr int kDesignHeight = 385;

// A screen of 1280 by 1024 with a panel of 24 pixels at its top.
constexpr WindowRect kScreen{0, 24, 1280, 1000};
// Where the design size lands when the stored place cannot be used.
constexpr WindowRect kCentred{(1280 - 561) / 2, 24 + (1000 - 385) / 2, 561, 385};

struct GeometryCase {
    const char* what;
    WindowRect stored;
    WindowRect available;
    WindowRect expected;
};

class StoredWindowGeometry : public ::testing::TestWithParam<GeometryCase> {};

// The suite has no name generator, so the case's description is streamed into a failure message to
// identify it.
TEST_P(StoredWindowGeometry, StaysOnTheScreen) {
    const GeometryCase& c = GetParam();
    EXPECT_EQ(PlaceStoredWindow(c.stored, c.available, kDesignWidth, kDesignHeight), c.expected)
        << c.what;
}

// The area's bottom is 24 + 1000 = 1024. A top at 1024 - 48 = 976 keeps 48 rows reachable, while
// 977 does not. The right edge case keeps x + 48 = 1280, and the left edge case puts the window's
// right edge at 48. INT_MAX - 10 plus a width of INT_MAX passes the end of int, and such a case is
// centred. On a screen smaller than the design, the fallback fills the whole area.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredWindowGeometry,
    ::testing::Values(
        GeometryCase{
            "a window that fits stays as stored", {60, 50, 549, 379}, kScreen, {60, 50, 549, 379}},
        GeometryCase{"the largest size shrinks to the area, in place",
                     {60, 50, INT_MAX, INT_MAX},
                     kScreen,
                     {60, 50, 1280, 1000}},
        GeometryCase{"the largest size at the largest place is centred",
                     {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                     kScreen,
                     kCentred},
        GeometryCase{"the smallest values of the file are centred",
                     {-32767, -32767, -32767, -32767},
                     kScreen,
                     kCentred},
        GeometryCase{"the smallest integers are centred",
                     {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                     kScreen,
                     kCentred},
        GeometryCase{"a zero size takes the design size in place",
                     {60, 50, 0, 0},
                     kScreen,
                     {60, 50, kDesignWidth, kDesignHeight}},
        GeometryCase{"a negative size takes the design size in place",
                     {60, 50, -549, -1},
                     kScreen,
                     {60, 50, kDesignWidth, kDesignHeight}},
        GeometryCase{
            "a caption above the area cannot be grabbed", {60, 23, 549, 379}, kScreen, kCentred},
        GeometryCase{"a caption at the foot of the area can",
                     {60, 1024 - 48, 549, 379},
                     kScreen,
                     {60, 1024 - 48, 549, 379}},
        GeometryCase{"one pixel less of it cannot", {60, 1024 - 47, 549, 379}, kScreen, kCentred},
        GeometryCase{"a window mostly off the right edge is still reached",
                     {1280 - 48, 50, 549, 379},
                     kScreen,
                     {1280 - 48, 50, 549, 379}},
        GeometryCase{"one pixel further it is not", {1280 - 47, 50, 549, 379}, kScreen, kCentred},
        GeometryCase{"a window mostly off the left edge is still reached",
                     {48 - 549, 50, 549, 379},
                     kScreen,
                     {48 - 549, 50, 549, 379}},
        GeometryCase{"a place past the end of the integers is not on the area",
                     {INT_MAX - 10, 50, INT_MAX, 379},
                     kScreen,
                     kCentred},
        GeometryCase{"a screen to the right of another keeps its own coordinates",
                     {1950, 60, 700, 500},
                     {1920, 0, 1024, 768},
                     {1950, 60, 700, 500}},
        GeometryCase{"on a screen smaller than the design the window fills it",
                     {-5000, 0, 549, 379},
                     {1920, 30, 400, 300},
                     {1920, 30, 400, 300}}));

} // namespace
} // namespace quantora
