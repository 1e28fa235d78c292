/*
 * Exercises the record toolbar: adding, removing and copying conversion lines, copying every
 * conversion of the current quantity, recording from keys, and where the bar stands and whether it
 * stays shown. The fixture writes Length, Temperature and a category without units and starts on
 * foot to meter. Record reads the bar's text, whose lines are joined by CRLF, while the Record
 * button's tooltip lists the same lines with plain newlines. MenuShortcuts reuses this fixture
 * once for each action and key pair and names each case after its action.
 */
#include "support/window_probe.h"
#include "ui/main/recording_bar.h"

#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// Lengths listed alphabetically as foot, inch, meter; the temperature scales; and a category
// without units.
class RecordingBarTest : public testing::MainWindowFixture {
protected:
    RecordingBarTest() {
        WriteDatabase(
            {{"Length", {{"meter", 1}, {"foot", 0.3048L}, {"inch", 0.0254L}}},
             {"Temperature", {{"Celsius", 491.67L}, {"Fahrenheit", 459.67L}, {"Kelvin", 0}}},
             {"Nothing", {}}});
        WriteSettings("[general]\nAktualCate=Length\nGeSoUnit=1\n"
                      "[Length]\nlist1=foot\nlist2m=00\n"); // foot to meter
    }

    QAction* Action(const char* name) { return Find<QAction>(name); }
    std::string Record() { return window_->findChild<RecordingBar*>()->Recording().Text(); }
    std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
    void SetClipboard(const char* text) {
        QGuiApplication::clipboard()->setText(QLatin1String(text));
    }
    void Quantity(const char* text) { Edit1()->setText(QLatin1String(text)); }
};

TEST_F(RecordingBarTest, ItemsAreAddedAndRemovedFromTheEnd) {
    Start();
    QAction* toggle = Action("Record1");
    EXPECT_EQ(toggle->toolTip().toStdString(), "Record:\n");
    // Each quantity is set before AddItem, so the record gains 1, 2 and 3 foot in that order.
    for (const char* quantity : {"1", "2", "3"}) {
        Quantity(quantity);
        Action("AddItem1")->trigger();
    }
    EXPECT_EQ(Record(), "1 foot = 0.3048 meter\r\n2 foot = 0.6096 meter\r\n3 foot = 0.9144 meter");
    EXPECT_EQ(toggle->toolTip().toStdString(),
              "Record:\n1 foot = 0.3048 meter\n2 foot = 0.6096 meter\n3 foot = 0.9144 meter");

    // Removing twice drops the 3 and 2 foot lines from the end and leaves only the first line.
    Action("RemoveLastItem1")->trigger();
    Action("RemoveLastItem1")->trigger();
    EXPECT_EQ(Record(), "1 foot = 0.3048 meter");
    Action("RemoveLastItem1")->trigger();
    EXPECT_EQ(Record(), "");
    EXPECT_EQ(toggle->toolTip().toStdString(), "Record:\n");

    // DeleteAllItems empties a record that AddItem has just refilled.
    Action("AddItem1")->trigger();
    Action("DeleteAllItems1")->trigger();
    EXPECT_EQ(Record(), "");
}

TEST_F(RecordingBarTest, CopyingTheRecordAndTheConversion) {
    Start();
    SetClipboard("before");
    // With an empty record, copying leaves the clipboard untouched, unlike CopyConversion without
    // an output unit, which writes an empty text.
    Action("CopyRecord1")->trigger();
    EXPECT_EQ(Clipboard(), "before");

    Quantity("5");
    Action("CopyConversion1")->trigger();
    EXPECT_EQ(Clipboard(), "5 foot = 1.524 meter");
    Action("AddItem1")->trigger();
    // The surrounding spaces are dropped, so the line reads 6 foot.
    Quantity("  6 ");
    Action("AddItem1")->trigger();
    Action("CopyRecord1")->trigger();
    EXPECT_EQ(Clipboard(), "5 foot = 1.524 meter\r\n6 foot = 1.8288 meter");

    // Without an output unit there is nothing to add, and the clipboard gets an empty text.
    Click(List2(), "meter", true);
    // Clicking the selected meter with the modifier deselects it, leaving no output unit.
    ASSERT_TRUE(Names(List2(), true).empty());
    Action("AddItem1")->trigger();
    EXPECT_EQ(Record(), "5 foot = 1.524 meter\r\n6 foot = 1.8288 meter");
    Action("CopyConversion1")->trigger();
    EXPECT_EQ(Clipboard(), "");
}

TEST_F(RecordingBarTest, CopyAllConversionsListsEveryUnitAndLeavesTheOutputListAlone) {
    TForm1& window = Start();
    Quantity("1");
    ASSERT_EQ(Edit2()->text().toStdString(), "0.3048");
    Action("CopyAllConversions1")->trigger();
    // Every unit is listed in list order, each converted from 1 foot, without switching the output
    // list to split results.
    EXPECT_EQ(Clipboard(), "1 foot = 1 foot\r\n1 foot = 12 inch\r\n1 foot = 0.3048 meter");
    EXPECT_FALSE(testing::WindowProbe::Settings(window).split);
    EXPECT_FALSE(List2()->TwoColumns());
    EXPECT_TRUE(testing::WindowProbe::ResultValues(window).empty());
    EXPECT_EQ(Edit2()->text().toStdString(), "0.3048");

    // An expression that does not read copies nothing.
    SetClipboard("before");
    // 1+ does not read, so the clipboard keeps its old text.
    Quantity("1+");
    Action("CopyAllConversions1")->trigger();
    EXPECT_EQ(Clipboard(), "before");

    Choose("Temperature");
    Quantity("100");
    Action("CopyAllConversions1")->trigger();
    // Temperature converts with offsets: 100 Celsius becomes 212 Fahrenheit and 373.15 Kelvin.
    EXPECT_EQ(Clipboard(), "100 Celsius = 100 Celsius\r\n100 Celsius = 212 Fahrenheit\r\n"
                           "100 Celsius = 373.15 Kelvin");

    // A category without units copies nothing either.
    Choose("Nothing");
    SetClipboard("before");
    Action("CopyAllConversions1")->trigger();
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(RecordingBarTest, WhileRecordingEnterAndCharacterKeysInTheListsAdd) {
    Start();
    Edit1()->setFocus();
    QTest::keyClicks(Edit1(), QStringLiteral("5"));
    QTest::keyClick(Edit1(), Qt::Key_Return);
    // Return adds nothing while recording is off.
    EXPECT_EQ(Record(), "");

    // Ctrl+R checks the Record action, so Return now adds the shown conversion.
    QTest::keyClick(Edit1(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(Action("Record1")->isChecked());
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(Record(), "5 foot = 1.524 meter");

    // The key is recorded with the conversion shown before the list moves to "inch".
    List2()->setFocus();
    QTest::keyClick(List2(), Qt::Key_I);
    EXPECT_EQ(Names(List2(), true), Strings{"inch"});
    EXPECT_EQ(Record(), "5 foot = 1.524 meter\r\n5 foot = 1.524 meter");
    // Keys that type nothing add nothing; the arrow moves the output to "foot".
    QTest::keyClick(List2(), Qt::Key_Up);
    // Up moved the output to foot, yet neither it nor F2 types a character, so the record is
    // unchanged.
    QTest::keyClick(List2(), Qt::Key_F2);
    EXPECT_EQ(Record(), "5 foot = 1.524 meter\r\n5 foot = 1.524 meter");
    // M in the input list records 5 foot = 5 foot, the conversion shown before the input moves to
    // meter.
    QTest::keyClick(List1(), Qt::Key_M);
    EXPECT_EQ(Record(), "5 foot = 1.524 meter\r\n5 foot = 1.524 meter\r\n5 foot = 5 foot");

    // Recording is off again, so Return adds nothing, while the earlier M leaves meter selected in
    // the input list.
    Action("Record1")->trigger();
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(Names(List1(), true), Strings{"meter"});
    EXPECT_EQ(Record(), "5 foot = 1.524 meter\r\n5 foot = 1.524 meter\r\n5 foot = 5 foot");
}

TEST_F(RecordingBarTest, TheRecordBarStandsHiddenInTheSecondRowUntilShown) {
    TForm1& window = Start();
    auto* bar = Find<QToolBar>("Toolbar972");
    EXPECT_EQ(bar->windowTitle().toStdString(), "Recordbar");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(window.toolBarArea(bar), Qt::TopToolBarArea);
    // The break places the bar in a second row of the top area.
    EXPECT_TRUE(window.toolBarBreak(bar));

    std::vector<std::pair<std::string, std::string>> buttons;
    for (QAction* action : bar->actions()) {
        buttons.emplace_back(action->objectName().toStdString(),
                             action->isSeparator() ? "-" : action->toolTip().toStdString());
    }
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, std::string>>{
                           {"AddItem1", "Add Item"},
                           {"RemoveLastItem1", "Remove Last Item"},
                           {"DeleteAllItems1", "Delete All Items"},
                           {"", "-"},
                           {"CopyConversion1", "Copy Conversion to Clipboard"},
                           {"CopyAllConversions1", "Copy All Conversions to Clipboard"},
                           {"CopyRecord1", "Copy Record to Clipboard"},
                           {"", "-"},
                           {"Record1", "Record:\n"}}));
    // The Record button is a checkable tool button; clicking it checks the action as well.
    auto* toggle = qobject_cast<QToolButton*>(bar->widgetForAction(Action("Record1")));
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    EXPECT_TRUE(Action("Record1")->isChecked());
    EXPECT_TRUE(toggle->isChecked());

    QAction* show = Action("Recordbar1");
    EXPECT_FALSE(show->isChecked());
    show->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(testing::WindowProbe::Settings(window).Toolbar972.Visible);
    // Exit saves the shown bar as Visible=1, which the restart below reads back.
    Exit();
    EXPECT_EQ(ReadSetting("Toolbar972", "Visible"), "1");

    Start();
    EXPECT_TRUE(Find<QToolBar>("Toolbar972")->isVisible());
    EXPECT_TRUE(Action("Recordbar1")->isChecked());
    Action("Recordbar1")->trigger();
    EXPECT_FALSE(Find<QToolBar>("Toolbar972")->isVisible());
    Exit();
    EXPECT_EQ(ReadSetting("Toolbar972", "Visible"), "0");
}

// Every command of the action, edit and record menus answers its key while the quantity field
// has the focus, before the field's own bindings.
class MenuShortcuts
    : public RecordingBarTest,
      public ::testing::WithParamInterface<std::pair<const char*, QKeyCombination>> {};

TEST_P(MenuShortcuts, WorkFromTheQuantityField) {
    Start();
    SetClipboard("9");
    Edit1()->setFocus();
    QTest::keyClicks(Edit1(), QStringLiteral("12"));
    // Shift+Home selects the typed 12, so cut and copy would have something to act on in the
    // field; the menu action must still fire exactly once.
    QTest::keyClick(Edit1(), Qt::Key_Home, Qt::ShiftModifier);
    int triggered = 0;
    QObject::connect(Action(GetParam().first), &QAction::triggered, [&triggered] { ++triggered; });
    QTest::keyClick(Edit1(), GetParam().second.key(), GetParam().second.keyboardModifiers());
    EXPECT_EQ(triggered, 1);
}

// Each case is named after its action so that failures show which shortcut broke.
INSTANTIATE_TEST_SUITE_P(Keys, MenuShortcuts,
                         ::testing::Values(std::pair{"CopyConversion1",
                                                     QKeyCombination(Qt::Key_F5)},
                                           std::pair{"Record1", Qt::CTRL | Qt::Key_R},
                                           std::pair{"AddItem1", Qt::CTRL | Qt::Key_A},
                                           std::pair{"RemoveLastItem1", Qt::CTRL | Qt::Key_M},
                                           std::pair{"DeleteAllItems1", Qt::CTRL | Qt::Key_D},
                                           std::pair{"CopyAllConversions1", Qt::CTRL | Qt::Key_L},
                                           std::pair{"CopyRecord1", Qt::CTRL | Qt::Key_O},
                                           std::pair{"InvertConversion1", Qt::CTRL | Qt::Key_I},
                                           std::pair{"ClearInputField1", Qt::CTRL | Qt::Key_Delete},
                                           std::pair{"Cut1", Qt::CTRL | Qt::Key_X},
                                           std::pair{"Copy1", Qt::CTRL | Qt::Key_C},
                                           std::pair{"Paste1", Qt::CTRL | Qt::Key_V}),
                         [](const auto& testCase) { return std::string(testCase.param.first); });

} // namespace
} // namespace quantora
