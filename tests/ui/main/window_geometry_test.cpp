/*
 * Checks that a maximised window saves the size it had before maximising, so that the next start
 * opens maximised and can still go back to that size. The fixture writes settings with saving on
 * and a 600 by 420 window at 30, 40.
 */
#include "ui/main/main_window_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quantora {
namespace {

class WindowGeometryTest : public testing::MainWindowFixture {
protected:
    WindowGeometryTest() {
        WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}}});
        WriteSettings("[general]\nsave=1\nleft=30\ntop=40\nwidth=600\nheight=420\n");
    }
};

TEST_F(WindowGeometryTest, AMaximisedWindowKeepsTheUsersSizeForUnMaximising) {
    TForm1& window = Start();
    ASSERT_EQ(window.size(), QSize(600, 420));
    window.showMaximized();
    // Maximising does not finish at once, so the test waits for the size to change before Exit
    // saves the state.
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.size() != QSize(600, 420); }));
    Exit();
    EXPECT_EQ(ReadSetting("general", "maximized"), "1");
    EXPECT_EQ(ReadSetting("general", "width"), "600");
    EXPECT_EQ(ReadSetting("general", "height"), "420");

    TForm1& again = Start();
    EXPECT_TRUE(again.isMaximized());
    again.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&again] { return again.size() == QSize(600, 420); }))
        << again.width() << " x " << again.height();
}

} // namespace
} // namespace quantora
