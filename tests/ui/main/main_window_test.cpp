/*
 * Checks the main conversion window against settings files and small shipped databases. The
 * behaviours covered are typing and converting, combined input units, controls tied to a category,
 * remembering each category's quantity and units, list order and hidden units, the category menu
 * and tabs, and saving state at exit. Most tests write the Length settings, start the window and
 * act through the fixture's helpers. They then compare field texts, selected list names or values
 * read back from the settings file. Expected results follow from the factors WriteShippedDatabase
 * writes, where the meter is factor 1 in Length.
 */
#include "support/window_probe.h"
#include "ui/main/main_window.h"

#include "core/database/unit_aliases.h"
#include "ui/main/category_menu.h"
#include "ui/main/category_tab_bar.h"
#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Each test runs the window in a program folder of its own, holding a small shipped database
// and, where the test wants one, a settings file.
class MainWindowTest : public testing::MainWindowFixture {
protected:
    // Every test starts with the four base categories; a test may still rewrite the file before
    // Start.
    MainWindowTest() { WriteShippedDatabase(0); }

    // Length, Pressure, Fractions, Temperature, then `extra` categories of one unit each.
    void WriteShippedDatabase(int extra) {
        // Mile is hidden, so Length lists show four units unless hidden units are shown.
        std::vector<testing::FixtureCategory> categories{
            {"Length",
             {{"meter", 1},
              {"foot", 0.3048L},
              {"inch", 0.0254L},
              {"yard", 0.9144L},
              {"mile", 1609.344L, true}}},
            {"Pressure", {{"dyne/square centimeter", 1}, {"bar", 1e6L}, {"atmosphere", 1013250}}},
            {"Fractions", {{"fraction", 1}}},
            {"Temperature", {{"Celsius", 1}, {"Fahrenheit", 1}, {"Kelvin", 1}}}};
        for (int i = 0; i < extra; ++i) {
            // Extra categories are numbered from 1 and hold one unit each.
            categories.push_back({"Extra " + std::to_string(i + 1), {{"unit", 1}}});
        }
        WriteDatabase(categories);
    }
};

// Selects Length, lists units by DefaultOrder, hides hidden units, stores no quantity, and makes
// foot the input unit. The output code 00 selects meter in this order.
constexpr const char* kLengthSettings = "[general]\nAktualCate=Length\nGeSoUnit=0\nshowhidden=0\n"
                                        "[Length]\nhodnota=\nlist1=foot\nlist2m=00\n";

TEST_F(MainWindowTest, TypingConvertsAtOnceAndEnterSelectsTheQuantityWithoutConverting) {
    WriteSettings(kLengthSettings);
    Start();
    // 3 foot in meters is 3 × 0.3048 = 0.9144, written as soon as the digit is typed.
    Type("3");
    EXPECT_EQ(Edit2()->text().toStdString(), "0.9144");
    // The expression is evaluated first: 6 foot gives 1.8288.
    Type("3*2");
    EXPECT_EQ(Edit2()->text().toStdString(), "1.8288");

    // A marker text that shows whether Enter causes a conversion.
    Edit2()->setText(QStringLiteral("untouched"));
    QTest::keyClick(Edit1(), Qt::Key_Return);
    // Enter selects the whole quantity for retyping and leaves the result untouched.
    EXPECT_EQ(Edit1()->selectedText().toStdString(), "3*2");
    EXPECT_EQ(Edit2()->text().toStdString(), "untouched");
}

TEST_F(MainWindowTest, ClickingASecondInputUnitRewritesTheQuantityAsACombination) {
    WriteSettings(kLengthSettings);
    Start();
    Type("5 foot");
    // Ctrl-click adds inch as a second input unit and turns the quantity into a sum with a zero
    // placeholder. 5 × 0.3048 = 1.524 stays the result.
    Click(List1(), "inch", true);
    EXPECT_EQ(Names(List1(), true), (Strings{"foot", "inch"}));
    EXPECT_EQ(Edit1()->text().toStdString(), "5 foot + (0) inch");
    EXPECT_EQ(Edit2()->text().toStdString(), "1.524");
    // 5 × 0.3048 + 3 × 0.0254 = 1.524 + 0.0762 = 1.6002.
    Type("5 foot + 3 inch");
    EXPECT_EQ(Edit2()->text().toStdString(), "1.6002");

    // Back to one unit: the terms of the deselected unit go.
    Click(List1(), "inch");
    EXPECT_EQ(Names(List1(), true), (Strings{"inch"}));
    // A plain click keeps only inch, so only its term remains: 3 × 0.0254 = 0.0762.
    EXPECT_EQ(Edit1()->text().toStdString(), "3 inch");
    EXPECT_EQ(Edit2()->text().toStdString(), "0.0762");
}

// The shipped aliases beside the shipped database: the quantity names units by symbols, and the
// input list and its clicks follow them as they follow names.
TEST_F(MainWindowTest, SymbolsBesideTheShippedDatabaseNameUnitsInTheQuantity) {
    // An aliases file beside the database maps ft and in to foot and inch within Length.
    std::ofstream(folder_ / kAliasesFileName) << "Quantora aliases 1\n"
                                                 "category\tLength\n"
                                                 "symbol\tfoot\tft\n"
                                                 "symbol\tinch\tin\n";
    WriteSettings(kLengthSettings);
    Start();
    Type("5 ft 11 in");
    EXPECT_EQ(Names(List1(), true), (Strings{"foot", "inch"}));
    // 5 × 0.3048 + 11 × 0.0254 = 1.524 + 0.2794 = 1.8034, and both units become selected from
    // their symbols.
    EXPECT_EQ(Edit2()->text().toStdString(), "1.8034");
    Type("5 ft 3");
    // A bare number after a unit is refused, and the reason shows in the result field.
    EXPECT_EQ(Edit2()->text().toStdString(), "a number after a unit has no unit");

    Type("5 ft 11 in");
    // Ctrl-clicking the already selected inch deselects it and removes its term, while keeping the
    // symbol typed for foot.
    Click(List1(), "inch", true);
    EXPECT_EQ(Names(List1(), true), (Strings{"foot"}));
    EXPECT_EQ(Edit1()->text().toStdString(), "5 ft");
    EXPECT_EQ(Edit2()->text().toStdString(), "1.524");
}

TEST_F(MainWindowTest, PressureBoxesAndTheFractionsHintBelongToTheirCategories) {
    WriteSettings(kLengthSettings);
    Start();
    auto* box1 = Find<QComboBox>("ComboBox1");
    auto* hint = Find<QLabel>("Label1");
    // The pressure boxes stay hidden outside Pressure.
    EXPECT_FALSE(box1->isVisible());
    Choose("Pressure");
    EXPECT_TRUE(box1->isVisible());
    EXPECT_TRUE(Find<QComboBox>("ComboBox2")->isVisible());
    // The input list moves below the first box while the boxes are shown.
    EXPECT_GT(List1()->y(), box1->y() + box1->height());
    Choose("Fractions");
    EXPECT_FALSE(box1->isVisible());
    EXPECT_TRUE(hint->isVisible());
    // Fractions replaces the input list with a hint label.
    EXPECT_FALSE(List1()->isVisible());
    Choose("Length");
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(List1()->isVisible());
    // The toolbar button's caption follows the current category.
    EXPECT_EQ(Find<QToolButton>("ToolbarButton973")->text().toStdString(), "Length");
}

TEST_F(MainWindowTest, LeavingACategoryAndComingBackRestoresQuantityAndUnits) {
    WriteSettings(kLengthSettings);
    Start();
    Type("7");
    // Output units are chosen with a plain click on inch and then a Ctrl-click on yard.
    Click(List2(), "inch");
    Click(List2(), "yard", true);
    Choose("Pressure");
    // Leaving Length saves it. The codes 02 and 03 name inch and yard by their place in
    // DefaultOrder, and the quantity text 7 is kept.
    EXPECT_EQ(ReadSetting("Length", "list2m"), "0203");
    EXPECT_EQ(ReadSetting("Length", "hodnota"), "7");
    Choose("Length");
    EXPECT_EQ(Edit1()->text().toStdString(), "7");
    EXPECT_EQ(Names(List1(), true), (Strings{"foot"}));
    EXPECT_EQ(Names(List2(), true), (Strings{"inch", "yard"}));
    // 7 × 0.3048 = 2.1336 m, which is 2 yards (1.8288 m) plus 0.3048 m, or 12 inches.
    EXPECT_EQ(Edit2()->text().toStdString(), "(2) yard + (12) inch");
}

TEST_F(MainWindowTest, TwoInputUnitsAreRememberedAsMore) {
    WriteSettings(kLengthSettings);
    Start();
    Type("5 foot");
    Click(List1(), "inch", true);
    Choose("Pressure");
    // With two input units selected, list1 holds the marker "[more]" instead of a unit name.
    EXPECT_EQ(ReadSetting("Length", "list1"), "[more]");
    Choose("Length");
    // No unit is selected from memory; the quantity's own units select theirs.
    EXPECT_EQ(Names(List1(), true), (Strings{"foot", "inch"}));
    EXPECT_EQ(Edit1()->text().toStdString(), "5 foot + (0) inch");
}

TEST_F(MainWindowTest, ShowAllResultsFillsTheValueColumnAndKeepsTheOutputUnits) {
    WriteSettings(kLengthSettings);
    TForm1& window = Start();
    Type("1");
    Click(List2(), "inch");
    QAction* showAll = Find<QAction>("ShowAllResults1");
    // Turns the value column on: the split setting is set and the output list gets two columns.
    showAll->trigger();
    EXPECT_TRUE(testing::WindowProbe::Settings(window).split);
    EXPECT_TRUE(List2()->TwoColumns());
    // One value for each listed unit; the hidden mile is not listed, so there are four.
    ASSERT_EQ(testing::WindowProbe::ResultValues(window).size(), 4u);
    EXPECT_EQ(
        testing::WindowProbe::ResultValues(window)[static_cast<std::size_t>(Row(List2(), "inch"))]
            .toStdString(),
        "12");
    EXPECT_EQ(Names(List2(), true), (Strings{"inch"}));
    // Values are recomputed as the user types: 2 foot is 24 inches.
    Type("2");
    EXPECT_EQ(
        testing::WindowProbe::ResultValues(window)[static_cast<std::size_t>(Row(List2(), "inch"))]
            .toStdString(),
        "24");

    // A second trigger turns the column off, while the selection and the plain result stay.
    showAll->trigger();
    EXPECT_FALSE(List2()->TwoColumns());
    EXPECT_TRUE(testing::WindowProbe::ResultValues(window).empty());
    EXPECT_EQ(Names(List2(), true), (Strings{"inch"}));
    EXPECT_EQ(Edit2()->text().toStdString(), "24");
}

TEST_F(MainWindowTest, SortUnitsAndShowHiddenRebuildTheListsKeepingTheSelection) {
    // GeSoUnit=1 lists Length alphabetically, and list1 and list2m pick inch and yard.
    WriteSettings("[general]\nAktualCate=Length\nGeSoUnit=1\nshowhidden=0\n"
                  "[Length]\nlist1=inch\nlist2m=03\n");
    TForm1& window = Start();
    EXPECT_EQ(Names(List1(), false), (Strings{"foot", "inch", "meter", "yard"}));
    QAction* sort = Find<QAction>("SortUnits1");
    EXPECT_TRUE(sort->isChecked());
    // Switching to DefaultOrder rebuilds the lists but keeps the selection by unit, not by row.
    sort->trigger();
    EXPECT_FALSE(testing::WindowProbe::Settings(window).GeSoUnit);
    EXPECT_EQ(Names(List1(), false), (Strings{"meter", "foot", "inch", "yard"}));
    EXPECT_EQ(Names(List1(), true), (Strings{"inch"}));
    EXPECT_EQ(Names(List2(), true), (Strings{"yard"}));

    // F3 toggles showhidden, which adds the hidden mile at its DefaultOrder place at the end.
    QTest::keyClick(Edit1(), Qt::Key_F3);
    EXPECT_TRUE(testing::WindowProbe::Settings(window).showhidden);
    EXPECT_EQ(Names(List1(), false), (Strings{"meter", "foot", "inch", "yard", "mile"}));
    EXPECT_EQ(Names(List2(), true), (Strings{"yard"}));
    QTest::keyClick(Edit1(), Qt::Key_F3);
    EXPECT_EQ(Names(List1(), false), (Strings{"meter", "foot", "inch", "yard"}));
}

TEST_F(MainWindowTest, MenuShortcutsWinOverTheFieldsOwnKeys) {
    WriteSettings(kLengthSettings);
    TForm1& window = Start();
    // The field would undo the typing with Ctrl+Z.
    QAction probe(QStringLiteral("Probe"), &window);
    probe.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    window.addAction(&probe);
    int triggered = 0;
    QObject::connect(&probe, &QAction::triggered, [&triggered] { ++triggered; });
    Type("12");
    Edit1()->setFocus();
    QTest::keyClick(Edit1(), Qt::Key_Z, Qt::ControlModifier);
    // The action fired once and the text stayed, so the field's undo did not run.
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(Edit1()->text().toStdString(), "12");
}

class CategoryMenuColumns : public MainWindowTest,
                            public ::testing::WithParamInterface<std::pair<int, std::vector<int>>> {
};

TEST_P(CategoryMenuColumns, SplitFromTenCategoriesOn) {
    // The base database has four categories, so first minus 4 extra categories gives the requested
    // total.
    WriteShippedDatabase(GetParam().first - 4);
    Start();
    auto* menu = Find<CategoryMenu>("PopupMenu1");
    EXPECT_EQ(menu->ColumnSizes(), GetParam().second);
}

// Nine categories stay in one column. From ten on, the menu splits into columns of at most four,
// e.g. 10 gives 4, 4, 2.
INSTANTIATE_TEST_SUITE_P(Counts, CategoryMenuColumns,
                         ::testing::Values(std::pair{9, std::vector<int>{9}},
                                           std::pair{10, std::vector<int>{4, 4, 2}},
                                           std::pair{12, std::vector<int>{4, 4, 4}}));

TEST_F(MainWindowTest, ChoosingFromTheMenuAndTheTabsSwitchesAndChecksTheCategory) {
    WriteSettings(kLengthSettings);
    TForm1& window = Start();
    auto* menu = Find<CategoryMenu>("PopupMenu1");
    auto* tabs = Find<CategoryTabBar>("TabControl1Tabs");
    ASSERT_EQ(tabs->count(), 4);
    // Choose takes a zero-based index: 3 is Temperature, and the tab bar follows it.
    menu->Choose(3);
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Temperature");
    EXPECT_EQ(tabs->currentIndex(), 3);
    // Emitting aboutToShow makes the menu refresh its check marks before they are read.
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(menu->IsChecked(3));
    EXPECT_FALSE(menu->IsChecked(0));
    // Switching tabs changes the category just as the menu does.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Pressure");
}

TEST_F(MainWindowTest, OutputCodesZeroCapitalZAndLowerZ) {
    WriteShippedDatabase(0);
    // Overwrites the file with a single category of 40 units, whose factors equal their
    // DefaultOrder.
    UnitsDatabase many;
    many.LoadCategory("Many", 0, 0);
    for (int order = 1; order <= 40; ++order) {
        UnitRecord unit;
        unit.Name = "unit " + std::to_string(100 + order);
        unit.Factor = order;
        unit.DefaultOrder = order;
        many.LoadUnit("Many", unit, false);
    }
    FileStream stream(folder_ / kDefaultFileName, FileStream::Mode::CreateWrite);
    WriteDatabaseFile(many, stream, DatabaseMagic::Shipped);
    stream.Close();
    WriteSettings("[general]\nAktualCate=Many\n[Many]\nlist2m=0Z\n");
    Start();
    // Code 0Z selects unit 136, the unit whose DefaultOrder is 36.
    EXPECT_EQ(Names(List2(), true), (Strings{"unit 136"}));
    // Exit lets the window save first, and the next WriteSettings then overwrites what it saved.
    Exit();
    WriteSettings("[general]\nAktualCate=Many\n[Many]\nlist2m=0z\n");
    Start();
    // Code 0z selects unit 101, the unit whose DefaultOrder is 1.
    EXPECT_EQ(Names(List2(), true), (Strings{"unit 101"}));
}

TEST_F(MainWindowTest, FirstRunLoadsTheDefaultDatabaseAndSavesEverythingAtExit) {
    TForm1& window = Start();
    EXPECT_TRUE(prompts_.Texts().empty()); // a first run is no corruption
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Length");
    // The default size when no settings exist.
    EXPECT_EQ(window.size(), QSize(561, 385));
    EXPECT_TRUE(window.CategoryReady());
    Type("2");
    Exit();
    // Exit writes the user units file and the settings, including save=1.
    EXPECT_TRUE(fs::exists(folder_ / kUnitsFileName));
    EXPECT_EQ(ReadSetting("general", "save"), "1");
    EXPECT_EQ(ReadSetting("general", "width"), "561");
    EXPECT_EQ(ReadSetting("general", "height"), "385");
    EXPECT_EQ(ReadSetting("general", "AktualCate"), "Length");
    EXPECT_EQ(ReadSetting("Length", "hodnota"), "2");
    // Units are listed alphabetically by default: the first row is the foot, second by
    // DefaultOrder.
    EXPECT_EQ(ReadSetting("Length", "list1"), "foot");
    EXPECT_EQ(ReadSetting("Length", "list2m"), "01");

    // The next start restores what the last one left.
    prompts_ = {};
    // Prompts were cleared just before, so only this start's messages are checked.
    TForm1& again = Start();
    EXPECT_TRUE(prompts_.Texts().empty());
    EXPECT_EQ(testing::WindowProbe::Settings(again).AktualCate, "Length");
    EXPECT_EQ(Edit1()->text().toStdString(), "2");
    // The same unit is used for input and output, so 2 foot shows as 2.
    EXPECT_EQ(Edit2()->text().toStdString(), "2");
}

TEST_F(MainWindowTest, StoredGeometryAndMaximizedAreApplied) {
    // Stored geometry is applied when save=1.
    WriteSettings("[general]\nsave=1\nleft=30\ntop=40\nwidth=700\nheight=500\n");
    TForm1& window = Start();
    EXPECT_EQ(window.size(), QSize(700, 500));
    Exit();
    WriteSettings("[general]\nsave=1\nmaximized=1\nleft=30\ntop=40\nwidth=700\nheight=500\n");
    TForm1& maximized = Start();
    // maximized=1 takes effect over the stored size.
    EXPECT_TRUE(maximized.isMaximized());
}

TEST_F(MainWindowTest, ShowingTheWindowAgainDoesNotRebuild) {
    WriteSettings(kLengthSettings);
    TForm1& window = Start();
    Click(List2(), "yard");
    // Hiding and showing again must not rebuild the lists, which would lose the yard selection.
    window.hide();
    window.show();
    EXPECT_EQ(Names(List2(), true), (Strings{"yard"}));
}

TEST_F(MainWindowTest, TheTrayArgumentIsNotedInAnyLetterCase) {
    // TRAY in capitals counts as the tray argument, while another word does not.
    EXPECT_TRUE(Start({QStringLiteral("TRAY")}).StartedToTray());
    Exit();
    EXPECT_FALSE(Start({QStringLiteral("other")}).StartedToTray());
}

TEST_F(MainWindowTest, AWindowNeverShownSavesNothing) {
    window_ =
        std::make_unique<TForm1>(ProgramFolder(folder_ / "quantora"), prompts_, QStringList());
    // Destroyed without ever being shown, so neither the units file nor the settings file may
    // appear.
    window_.reset();
    EXPECT_FALSE(fs::exists(folder_ / kUnitsFileName));
    EXPECT_FALSE(fs::exists(folder_ / "quantora.ini"));
}

} // namespace
} // namespace quantora
