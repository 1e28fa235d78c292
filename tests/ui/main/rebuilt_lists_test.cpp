#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// Length with a hidden unit between meter and foot: showing it moves every unit after it one
// place down the list.
class RebuiltListsTest : public testing::MainWindowFixture {
protected:
    RebuiltListsTest() {
        WriteDatabase({{"Length",
                        {{"meter", 1},
                         {"angstrom", 1e-10L, true},
                         {"foot", 0.3048L},
                         {"inch", 0.0254L},
                         {"yard", 0.9144L}}},
                       {"Mass", {{"gram", 1}}}});
        WriteSettings("[general]\nAktualCate=Length\nGeSoUnit=0\nshowhidden=0\n"
                      "[Length]\nhodnota=\nlist1=meter\nlist2m=00\n");
    }
};

TEST_F(RebuiltListsTest, ShowHiddenAndSortUnitsKeepTheSelectedUnits) {
    TForm1& window = Start();
    Type("5 foot 11 inch");
    Click(List2(), "foot");
    Click(List2(), "inch", true);
    ASSERT_EQ(Names(List2(), true), (Strings{"foot", "inch"}));
    const std::string result = Edit2()->text().toStdString();
    EXPECT_EQ(result, "(5) foot + (11) inch");

    QTest::keyClick(Edit1(), Qt::Key_F3);
    ASSERT_EQ(Names(List2(), false), (Strings{"meter", "angstrom", "foot", "inch", "yard"}));
    EXPECT_EQ(Names(List2(), true), (Strings{"foot", "inch"}));
    EXPECT_EQ(Edit2()->text().toStdString(), result);

    window.findChild<QAction*>(QStringLiteral("SortUnits1"))->trigger();
    EXPECT_EQ(Names(List2(), true), (Strings{"foot", "inch"}));
    EXPECT_EQ(Edit2()->text().toStdString(), result);

    QTest::keyClick(Edit1(), Qt::Key_F3);
    EXPECT_EQ(Names(List2(), true), (Strings{"foot", "inch"}));
    EXPECT_EQ(Edit2()->text().toStdString(), result);

    // What is saved is what is shown: foot and inch, second and third by DefaultOrder.
    Exit();
    EXPECT_EQ(ReadSetting("Length", "list2m"), "0102");
}

// A category whose units are all hidden lists nothing; a click into its output list says why
// nothing converts.
TEST_F(RebuiltListsTest, AClickInTheListsOfACategoryWithAllUnitsHiddenSaysNoUnitSelected) {
    WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}},
                   {"Secret", {{"cubit", 1, true}, {"span", 2, true}}}});
    WriteSettings("[general]\nAktualCate=Secret\nshowhidden=0\n");
    Start();
    ASSERT_EQ(List2()->count(), 0);
    Type("5");
    Edit2()->clear();
    QTest::mouseClick(List2()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Edit2()->text().toStdString(), "no unit selected");
}

} // namespace
} // namespace quantora
