/*
 * Tests the main window's Edit commands, meaning Invert, Paste, Cut, Copy, Select All, Clear Input
 * Field and Clear Conversion Memory, by driving the real window through its actions, shortcuts and
 * menu. The fixture writes a unit database, and each test writes its settings before calling
 * Start. The test then works on the input field, the result field and both unit lists, and checks
 * what they show and what is stored in the settings file. WindowProbe changes the running window's
 * settings in place, so a test can switch number formatting partway through.
 */
#include "support/window_probe.h"
#include "ui/main/edit_commands.h"

#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// Lengths listed in database order, real temperature scales, and a second category after them.
class EditCommandsTest : public testing::MainWindowFixture {
protected:
    // Only the database is shared; the tests differ in their settings, so they call WriteSettings
    // themselves before Start.
    EditCommandsTest() {
        WriteDatabase(
            {{"Length", {{"meter", 1}, {"yard", 0.9144L}, {"foot", 0.3048L}, {"inch", 0.0254L}}},
             {"Temperature", {{"Celsius", 491.67L}, {"Fahrenheit", 459.67L}, {"Kelvin", 0}}},
             {"Area", {{"square meter", 1}, {"are", 100}}}});
    }

    QAction* Action(const char* name) { return Find<QAction>(name); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Edit1(), static_cast<Qt::Key>(key), modifiers);
    }
    std::string Text(QLineEdit* field) { return field->text().toStdString(); }
};

// With these units, 2 typed in the input field reads as 24 inch.
constexpr const char* kLength = "[general]\nAktualCate=Length\nGeSoUnit=0\n"
                                "[Length]\nlist1=foot\nlist2m=03\n"; // foot to inch

// The bool parameter is written as SwopValue, so each case runs once with it off and once with it
// on.
class InvertTemperature : public EditCommandsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InvertTemperature, SwapsTheScalesAndTakesTheResultOnlyWithSwopValue) {
    const bool swop = GetParam();
    WriteSettings(std::string("[general]\nAktualCate=Temperature\nSwopValue=") +
                  (swop ? "1" : "0") + "\n[Temperature]\nlist1=Celsius\nlist2=Fahrenheit\n");
    Start();
    Edit1()->setFocus();
    Edit1()->setText(QStringLiteral("100"));
    ASSERT_EQ(Text(Edit2()), "212");
    Press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Names(List1(), true), Strings{"Fahrenheit"});
    EXPECT_EQ(Names(List2(), true), Strings{"Celsius"});
    EXPECT_EQ(List1()->currentRow(), Row(List1(), "Fahrenheit"));
    // With SwopValue the shown result 212 becomes the new quantity and converts back to 100
    // Celsius; without it 100 stays and reads as Fahrenheit, giving 37.77777778.
    EXPECT_EQ(Text(Edit1()), swop ? "212" : "100");
    EXPECT_EQ(Text(Edit2()), swop ? "100" : "37.77777778");
}

INSTANTIATE_TEST_SUITE_P(SwopValue, InvertTemperature, ::testing::Bool());

TEST_F(EditCommandsTest, InvertSwapsOneUnitOnEachSideAndCleansTheSeparatedResult) {
    WriteSettings("[general]\nAktualCate=Length\nGeSoUnit=0\nSwopValue=0\n"
                  "[Length]\nlist1=foot\nlist2m=03\n");
    TForm1& window = Start();
    Edit1()->setText(QStringLiteral("2"));
    ASSERT_EQ(Text(Edit2()), "24");
    Action("InvertConversion1")->trigger();
    EXPECT_EQ(Names(List1(), true), Strings{"inch"});
    EXPECT_EQ(Names(List2(), true), Strings{"foot"});
    EXPECT_EQ(Text(Edit1()), "2");
    // After the swap, 2 inch is 2 / 12 = 0.1666666667 foot.
    EXPECT_EQ(Text(Edit2()), "0.1666666667");

    // Thousands separators do not travel into the quantity.
    testing::WindowProbe::Settings(window).SwopValue = true;
    testing::WindowProbe::Settings(window).ReNumber = 3;
    testing::WindowProbe::Settings(window).ReDeciPlace = 2;
    Edit1()->setText(QStringLiteral("1234567"));
    // 1234567 inch / 12 = 102880.583… foot, shown with separators and rounded to two decimals.
    ASSERT_EQ(Text(Edit2()), "102,880.58");
    Action("InvertConversion1")->trigger();
    // With SwopValue on, the result becomes the quantity with its separators removed.
    EXPECT_EQ(Text(Edit1()), "102880.58");
    EXPECT_EQ(Names(List1(), true), Strings{"foot"});
    // Converting back gives 102880.58 × 12 = 1234566.96 inch, not the original 1234567, because
    // the rounded result was the quantity.
    EXPECT_EQ(Text(Edit2()), "1,234,566.96");
}

TEST_F(EditCommandsTest, InvertOfACombinationThatNoLongerMatchesTheQuantityDoesNothing) {
    WriteSettings("[general]\nAktualCate=Length\nGeSoUnit=0\nReNumber=3\n"
                  "[Length]\nlist1=meter\nlist2m=010203\n");
    Start();
    Edit1()->setText(QStringLiteral("10000"));
    // The combination result is kept as text so it can be written back into the field below.
    const QString combination = Edit2()->text();
    ASSERT_TRUE(combination.contains(QStringLiteral("yard + ")));

    // The result field shows something else than the last combination.
    Edit2()->setText(QStringLiteral("(1) yard + (0) foot + (0) inch"));
    // Invert compares the field with the last conversion's combination; since they differ, no
    // field or list changes.
    Action("InvertConversion1")->trigger();
    EXPECT_EQ(Text(Edit1()), "10000");
    EXPECT_EQ(Text(Edit2()), "(1) yard + (0) foot + (0) inch");
    EXPECT_EQ(Names(List1(), true), Strings{"meter"});
    EXPECT_EQ(Names(List2(), true), (Strings{"yard", "foot", "inch"}));

    // Shown as converted, it inverts with the plain numbers.
    Edit2()->setText(combination);
    Action("InvertConversion1")->trigger();
    EXPECT_EQ(Names(List1(), true), (Strings{"yard", "foot", "inch"}));
    EXPECT_EQ(Names(List2(), true), Strings{"meter"});
    EXPECT_FALSE(Edit1()->text().contains(QLatin1Char(',')));
    EXPECT_EQ(Text(Edit2()), "10,000.000000000");
}

TEST_F(EditCommandsTest, PasteFollowsTheClipboardWhileItHoldsOnlyAPicture) {
    WriteSettings(kLength);
    Start();
    Edit1()->setFocus();
    QAction* paste = Action("Paste1");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    // A clipboard holding only a picture has no text, so Paste is disabled and Ctrl+V adds
    // nothing.
    EXPECT_FALSE(paste->isEnabled());
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(Edit1()), "");

    // A number copied with its line end pastes without it.
    QGuiApplication::clipboard()->setText(QStringLiteral("3\r\n4"));
    EXPECT_TRUE(paste->isEnabled());
    Press(Qt::Key_V, Qt::ControlModifier);
    // Only the text before the first line end is pasted, and 3 foot converts to 36 inch.
    EXPECT_EQ(Text(Edit1()), "3");
    EXPECT_EQ(Text(Edit2()), "36");
}

TEST_F(EditCommandsTest, CutCopyPasteAndSelectAllFollowTheFocusedControl) {
    WriteSettings(kLength);
    Start();
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    // The states come in the order Cut, Copy, Paste, Select All.
    const auto states = [this] {
        return std::vector<bool>{Action("Cut1")->isEnabled(), Action("Copy1")->isEnabled(),
                                 Action("Paste1")->isEnabled(), Action("SelectAll1")->isEnabled()};
    };
    Edit1()->setFocus();
    QTest::keyClicks(Edit1(), QStringLiteral("12"));
    // Typing leaves no selection, so Cut and Copy stay off while Paste and Select All are on.
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true}));
    Press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));

    // The result field can be copied from with nothing selected.
    Edit2()->setFocus();
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false, true}));
    List1()->setFocus();
    // A unit list is no text field, so every command is off.
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false}));

    // Another window's fields leave the main window's commands alone.
    Edit1()->setFocus();
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true}));
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(field);
    dialog.show();
    dialog.activateWindow();
    // Focus changes are made only once the dialog is the active window; otherwise the checks below
    // would not cover another window.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
    field->setFocus();
    // While the dialog is active, neither its field nor this call changes the commands, which
    // still match the input field.
    List1()->setFocus();
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true}));
    dialog.close();
}

TEST_F(EditCommandsTest, CutCopyAndSelectAllWorkOnTheFocusedField) {
    WriteSettings(kLength);
    Start();
    Edit1()->setFocus();
    QTest::keyClicks(Edit1(), QStringLiteral("25"));
    Action("SelectAll1")->trigger();
    EXPECT_TRUE(Action("Cut1")->isEnabled());
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "25");
    EXPECT_EQ(Text(Edit1()), "");
    // An emptied input field converts as zero.
    EXPECT_EQ(Text(Edit2()), "0");
    EXPECT_FALSE(Action("Cut1")->isEnabled());

    Edit1()->setText(QStringLiteral("7"));
    Edit2()->setFocus();
    Action("SelectAll1")->trigger();
    Action("Copy1")->trigger();
    // 7 foot is 84 inch, and Select All then Copy on the result field copies all of it.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "84");
}

TEST_F(EditCommandsTest, TheEditMenuFromTheKeyboardCutsTheSelectedQuantity) {
    WriteSettings(kLength);
    Start();
    // With text already on the clipboard, Paste is enabled, and the later "25" can only come from
    // the cut.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Edit1()->setFocus();
    QTest::keyClicks(Edit1(), QStringLiteral("25"));
    Press(Qt::Key_Home, Qt::ShiftModifier);
    // Alt+E opens the Edit menu as a popup; the command states must already be right when it
    // opens.
    Press(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(Action("Cut1")->isEnabled());
    EXPECT_TRUE(Action("Paste1")->isEnabled());
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    // T picks Cut from the open menu, which acts on the input field's selection.
    QTest::keyClick(menu, Qt::Key_T);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "25");
    EXPECT_EQ(Text(Edit1()), "");
}

TEST_F(EditCommandsTest, ClearInputFieldEmptiesTheQuantity) {
    WriteSettings(kLength);
    Start();
    Edit1()->setFocus();
    QTest::keyClicks(Edit1(), QStringLiteral("3"));
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Text(Edit1()), "");
    // Ctrl+Delete clears the quantity, and the empty field gives a result of zero.
    EXPECT_EQ(Text(Edit2()), "0");
}

TEST_F(EditCommandsTest, ClearConversionMemoryForgetsEveryCategoryAndGoesToTheFirst) {
    WriteSettings("[general]\nAktualCate=Temperature\nGeSoUnit=0\n"
                  "[Length]\nhodnota=9\nlist1=inch\nlist2m=01\n"
                  "[Area]\nhodnota=4\nlist1=are\nlist2m=00\n"
                  "[Temperature]\nhodnota=30\nlist1=Kelvin\nlist2=Fahrenheit\n");
    TForm1& window = Start();
    ASSERT_EQ(Text(Edit1()), "30");
    Action("ClearConversionMemory1")->trigger();
    // Length is the first category in the database, so the window moves to it with its first units
    // selected.
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Length");
    EXPECT_EQ(Text(Edit1()), "");
    EXPECT_EQ(Names(List1(), true), Strings{"meter"});
    EXPECT_EQ(Names(List2(), true), Strings{"meter"});
    // Every remembered key of the categories that were not current is removed.
    for (const char* key : {"hodnota", "list1", "list2m"}) {
        EXPECT_EQ(ReadSetting("Length", key), "") << key;
        EXPECT_EQ(ReadSetting("Area", key), "") << key;
    }
    // The category that was current remembers its first units and an empty quantity.
    EXPECT_EQ(ReadSetting("Temperature", "hodnota"), "");
    EXPECT_EQ(ReadSetting("Temperature", "list1"), "Celsius");
    EXPECT_EQ(ReadSetting("Temperature", "list2"), "Celsius");
}

} // namespace
} // namespace quantora
