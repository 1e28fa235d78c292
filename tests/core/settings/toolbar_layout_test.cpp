/*
 * Tests reading and writing one toolbar's layout as keys in the toolbar's own section of the ini
 * file. The layout holds visibility, dock name, dock row and position, and the floating rectangle.
 * Writing can leave out everything but visibility and reports a refused file write.
 */
#include "core/settings/toolbar_layout.h"

#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

class ToolbarLayoutTest : public ::testing::Test {
protected:
    fs::path Ini() const { return folder / "quantora.ini"; }
    TemporaryFolder folder;
};

TEST_F(ToolbarLayoutTest, MissingKeysKeepThePresentPlaceAndZeroTheFloatingRectangle) {
    WriteTextFile(Ini(), "[Toolbar972]\nVisible=1\n");
    ToolbarLayout present;
    present.Visible = false;
    present.DockRow = 2;
    present.DockPos = 40;
    present.FloatLeft = 9;
    // The present layout supplies DockRow and DockPos when their keys are missing. FloatLeft and
    // FloatRightX come out zero instead of taking its values, and DockedTo comes out empty.
    const ToolbarLayout layout = ReadToolbarLayout(IniStore(Ini()), "Toolbar972", present);
    EXPECT_TRUE(layout.Visible);
    EXPECT_EQ(layout.DockedTo, "");
    EXPECT_EQ(layout.DockRow, 2);
    EXPECT_EQ(layout.DockPos, 40);
    EXPECT_EQ(layout.FloatLeft, 0);
    EXPECT_EQ(layout.FloatRightX, 0);
}

TEST_F(ToolbarLayoutTest, PositionKeysAreWrittenOnlyWhenAsked) {
    IniStore store(Ini());
    ToolbarLayout layout;
    layout.Visible = false;
    layout.DockedTo = kFloatingDock;
    layout.DockRow = 1;
    layout.DockPos = 2;
    layout.FloatLeft = 3;
    layout.FloatTop = 4;
    layout.FloatRight = 5;
    layout.FloatBottom = 6;
    layout.FloatRightX = 7;
    // With false, only the Visible key is written, as the file text shows.
    ASSERT_TRUE(WriteToolbarLayout(store, "Toolbar971", layout, false));
    EXPECT_EQ(ReadTextFile(Ini()), "[Toolbar971]\nVisible=0\n");
    // With true, every field is written and reads back. kFloatingDock is stored as "nil".
    ASSERT_TRUE(WriteToolbarLayout(store, "Toolbar971", layout, true));
    const ToolbarLayout again = ReadToolbarLayout(store, "Toolbar971", ToolbarLayout{});
    EXPECT_FALSE(again.Visible);
    EXPECT_EQ(again.DockedTo, "nil");
    EXPECT_EQ(again.DockRow, 1);
    EXPECT_EQ(again.DockPos, 2);
    EXPECT_EQ(again.FloatLeft, 3);
    EXPECT_EQ(again.FloatTop, 4);
    EXPECT_EQ(again.FloatRight, 5);
    EXPECT_EQ(again.FloatBottom, 6);
    EXPECT_EQ(again.FloatRightX, 7);
}

TEST_F(ToolbarLayoutTest, RefusedWriteStopsQuietly) {
    IniStore store(Ini(), [](const fs::path&, const std::string&) { return false; });
    EXPECT_FALSE(WriteToolbarLayout(store, "Toolbar971", ToolbarLayout{}, true));
    // A refused write leaves no file behind at all.
    EXPECT_FALSE(fs::exists(Ini()));
}

} // namespace
} // namespace quantora
