#include "ui/main/main_window_fixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

namespace quantora {
namespace {

// Settings files with geometry no screen can hold: the window still starts on the screen, no
// larger than it, with its caption where the user can grab it.
class StoredGeometryOnScreen : public testing::MainWindowFixture,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(StoredGeometryOnScreen, KeepsTheWindowOnTheScreen) {
    WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}}});
    WriteSettings(std::string("[general]\nsave=1\n") + GetParam());
    TForm1& window = Start();
    const QRect area = window.screen()->availableGeometry();
    const QRect placed = window.geometry();
    EXPECT_LE(placed.width(), area.width());
    EXPECT_LE(placed.height(), area.height());
    EXPECT_GE(window.y(), area.top());
    EXPECT_LE(window.y(), area.bottom());
    EXPECT_TRUE(placed.intersects(area)) << placed.x() << "," << placed.y();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StoredGeometryOnScreen,
    ::testing::Values("left=60\ntop=50\nwidth=2147483647\nheight=2147483647\n",
                      "left=2147483647\ntop=2147483647\nwidth=2147483647\nheight=2147483647\n",
                      "left=-32767\ntop=-32767\nwidth=-32767\nheight=-32767\n",
                      "left=-32767\ntop=-32767\nwidth=549\nheight=379\n",
                      "left=60\ntop=50\nwidth=0\nheight=0\n",
                      "left=60\ntop=50\nwidth=-549\nheight=-379\n"));

class StoredGeometry : public testing::MainWindowFixture {};

// A place and size that fit are kept exactly.
TEST_F(StoredGeometry, ThatFitsIsKept) {
    WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}}});
    WriteSettings("[general]\nsave=1\nleft=30\ntop=40\nwidth=500\nheight=300\n");
    TForm1& window = Start();
    EXPECT_EQ(window.size(), QSize(500, 300));
    EXPECT_EQ(window.pos(), QPoint(30, 40));
}

} // namespace
} // namespace quantora
