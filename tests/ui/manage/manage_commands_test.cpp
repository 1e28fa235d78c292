// The management commands as the user reaches them in the conversion window: their menu items,
// shortcuts and toolbar buttons, the jump of Find, and the dialogs' changes living on in the
// program folder.

#include "core/database/database_storage.h"
#include "dialog_driver.h"
#include "support/window_probe.h"
#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quantora {
namespace {

using testing::Child;
using testing::ClickRow;
using testing::OnNextModal;
using testing::TypeInto;
using Strings = std::vector<std::string>;

// Starts the conversion window on a database and settings written to the program folder before
// each test.
class ManageCommandsTest : public testing::MainWindowFixture {
protected:
    // Length (mile hidden), a hidden Speed and Temperature, shipped; settings in Length with
    // hidden things hidden.
    ManageCommandsTest() {
        // A final true marks mile and the Speed category as hidden. The 0.3048 expected after F4
        // is 1 foot in meters.
        WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}, {"mile", 1609.344L, true}}},
                       {"Speed", {{"knot", 1}, {"meter/second", 1.9438444924L}}, true},
                       {"Temperature", {{"Celsius", 1}, {"Kelvin", 1}}}});
        WriteSettings("[general]\nAktualCate=Length\nGeSoUnit=0\nshowhidden=0\n"
                      "[Length]\nhodnota=1\nlist1=foot\nlist2m=00\n");
    }

    QAction* Action(const char* name) { return Child<QAction>(window_.get(), name); }

    // Names of the rows of the input list that List1()->Selected reports as selected.
    Strings SelectedInputs() {
        Strings names;
        for (int row = 0; row < List1()->count(); ++row) {
            if (List1()->Selected(row)) {
                names.push_back(List1()->item(row)->text().toStdString());
            }
        }
        return names;
    }

    // Opens Find with Ctrl+F in the quantity field, searches and goes to the entry shown as
    // `entry`.
    void FindAndGo(const char* search, const char* entry) {
        // The window must be active for the Ctrl+F shortcut to reach it.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        // Captures search and entry by value; the handler runs when the Find dialog opens during
        // the key click.
        OnNextModal([=](QDialog& find) {
            EXPECT_EQ(find.objectName().toStdString(), "FindDialog");
            TypeInto(Child<QLineEdit>(&find, "SearchEdit"), search);
            ClickRow(Child<QListWidget>(&find, "MatchList"), entry);
            testing::Click(Child<QPushButton>(&find, "GoButton"));
        });
        Edit1()->setFocus();
        // Pressing the shortcut in the quantity field checks that Ctrl+F is not taken by the field
        // itself.
        QTest::keyClick(Edit1(), Qt::Key_F, Qt::ControlModifier);
    }
};

TEST_F(ManageCommandsTest, CommandsStandInTheirMenusWithTheirKeysAndHints) {
    Start();
    const struct {
        const char* action;
        const char* caption;
        QKeySequence keys;
        const char* menu;
    } commands[] = {
        {"ManageUnitsandCategories1", "Mana&ge Units and Categories...", QKeySequence(Qt::Key_F4),
         "Action1"},
        {"Find1", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F), "Action1"},
        {"Units1", "&Units...", QKeySequence(), "View1"},
        {"Categories1", "&Categories...", QKeySequence(), "View1"},
    };
    for (const auto& command : commands) {
        QAction* action = Action(command.action);
        EXPECT_EQ(action->text().toStdString(), command.caption);
        EXPECT_EQ(action->shortcut(), command.keys) << command.action;
        // Each command must also be one of the actions of its named menu.
        EXPECT_TRUE(Child<QMenu>(window_.get(), command.menu)->actions().contains(action))
            << command.action;
    }
    auto* toolbar = Child<QToolBar>(window_.get(), "Toolbar971");
    // The toolbar must have an action with each tooltip; their order is not checked.
    for (const char* hint : {"Custom Units", "Custom Categories", "Find dialog"}) {
        const QList<QAction*> actions = toolbar->actions();
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [hint](const QAction* action) {
            return action->toolTip() == QLatin1String(hint);
        })) << hint;
    }

    // F4 works in the quantity field too.
    OnNextModal([](QDialog& manage) {
        EXPECT_EQ(manage.objectName().toStdString(), "ManageDialog");
        testing::Click(Child<QPushButton>(&manage, "CloseButton"));
    });
    Edit1()->setFocus();
    QTest::keyClick(Edit1(), Qt::Key_F4);
    // After the management dialog closes, the window rebuilds its lists and converts the quantity
    // again.
    EXPECT_EQ(Edit2()->text().toStdString(), "0.3048") << "converted after the rebuild";
}

TEST_F(ManageCommandsTest, FindingAHiddenUnitShowsHiddenAndMakesItTheInputUnit) {
    TForm1& window = Start();
    FindAndGo("mile", "mile    [Length]");
    EXPECT_TRUE(testing::WindowProbe::Settings(window).showhidden);
    EXPECT_TRUE(Action("ShowHidden1")->isChecked());
    // Finding a hidden unit turns on showing hidden things in the settings, the menu check and the
    // database alike.
    EXPECT_FALSE(testing::WindowProbe::Database(window).HideHidden());
    EXPECT_EQ(SelectedInputs(), Strings{"mile"});
    // mile becomes the only selected input, and 1 mile in meters is 1609.344.
    EXPECT_EQ(Edit2()->text().toStdString(), "1609.344");
}

TEST_F(ManageCommandsTest, FindingAVisibleUnitLeavesShowHiddenAlone) {
    TForm1& window = Start();
    FindAndGo("meter", "meter    [Length]");
    // meter is visible, so showhidden stays off.
    EXPECT_FALSE(testing::WindowProbe::Settings(window).showhidden);
    EXPECT_EQ(SelectedInputs(), Strings{"meter"});
    EXPECT_EQ(Edit2()->text().toStdString(), "1");

    FindAndGo("temp", "Temperature    [Category]");
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Temperature");
    EXPECT_FALSE(testing::WindowProbe::Settings(window).showhidden);
}

TEST_F(ManageCommandsTest, FindingAHiddenCategoryShowsHiddenAndChoosesIt) {
    TForm1& window = Start();
    FindAndGo("speed", "Speed    [Category]");
    EXPECT_TRUE(testing::WindowProbe::Settings(window).showhidden);
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Speed");
    // The category box of the window (ComboBox3) shows the hidden category once it is chosen.
    EXPECT_EQ(Child<QComboBox>(window_.get(), "ComboBox3")->currentText().toStdString(), "Speed");
}

// A row the user can read: wholly inside the list's visible area.
bool RowShown(const UnitListWidget* list, const char* name) {
    const auto found = list->findItems(QLatin1String(name), Qt::MatchExactly);
    return found.size() == 1 &&
           list->viewport()->rect().contains(list->visualItemRect(found.front()));
}

TEST_F(ManageCommandsTest, FindByKeyboardGoesToTheFirstMatchAndShowsIt) {
    // Gallon is last of forty volumes, far below the visible rows.
    testing::FixtureCategory volume{"Volume", {}};
    std::vector<std::string> names;
    // Volumes 10 to 48 make 39 units; with gallon there are forty.
    for (int i = 10; i < 49; ++i) {
        names.push_back("volume " + std::to_string(i));
    }
    // names is filled completely before any c_str is taken, because growing the vector may move
    // its strings and leave earlier pointers dangling.
    for (const std::string& name : names) {
        volume.units.push_back({name.c_str(), 1});
    }
    volume.units.push_back({"gallon", 3.785411784L});
    WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}}, volume});
    TForm1& window = Start();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    OnNextModal([](QDialog& find) {
        auto* search = Child<QLineEdit>(&find, "SearchEdit");
        QTest::keyClicks(search, QStringLiteral("gal"));
        // Enter in the search field goes to the selected first match without clicking a row.
        QTest::keyClick(search, Qt::Key_Return);
    });
    Edit1()->setFocus();
    QTest::keyClick(Edit1(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(testing::WindowProbe::Settings(window).AktualCate, "Volume");
    EXPECT_EQ(SelectedInputs(), Strings{"gallon"});
    // The jump scrolls the input list so the gallon row is fully visible.
    EXPECT_TRUE(RowShown(List1(), "gallon"));

    // Back in Volume with the gallon selected in both lists, both rows are shown.
    Click(List2(), "gallon");
    // Choosing Volume after scrolling both lists to the top must bring each selected gallon row
    // back into view.
    Choose("Length");
    List1()->scrollToTop();
    List2()->scrollToTop();
    Choose("Volume");
    EXPECT_TRUE(RowShown(List1(), "gallon"));
    EXPECT_TRUE(RowShown(List2(), "gallon"));
}

TEST_F(ManageCommandsTest, ACustomCategoryAndItsUnitsConvertAndLiveOnAfterARestart) {
    Start();
    // Each OnNextModal is registered inside the handler of the dialog that opens the next one,
    // just before the click that opens it.
    OnNextModal([](QDialog& categories) {
        OnNextModal([](QDialog& editor) {
            TypeInto(Child<QLineEdit>(&editor, "NameEdit"), "Hands");
            testing::Click(Child<QPushButton>(&editor, "OkButton"));
        });
        testing::Click(Child<QPushButton>(&categories, "AddButton"));
        ClickRow(Child<QListWidget>(&categories, "CategoryList"), "Hands");
        OnNextModal([](QDialog& units) {
            const auto add = [&units](const char* name, const char* value) {
                OnNextModal([=](QDialog& editor) {
                    TypeInto(Child<QLineEdit>(&editor, "NameEdit"), name);
                    if (value != nullptr) {
                        TypeInto(Child<QLineEdit>(&editor, "ValueEdit"), value);
                    }
                    testing::Click(Child<QPushButton>(&editor, "OkButton"));
                });
                testing::Click(Child<QPushButton>(&units, "AddButton"));
            };
            // palm, the first unit of the empty Hands category, becomes its base unit, so no value
            // is typed.
            add("palm", nullptr);
            // hand is 4/3 palm.
            add("hand", "4/3");
            testing::Click(Child<QPushButton>(&units, "CloseButton"));
        });
        testing::Click(Child<QPushButton>(&categories, "UnitsButton"));
        testing::Click(Child<QPushButton>(&categories, "CloseButton"));
    });
    Action("Categories1")->trigger();
    // No message box was shown during the whole sequence.
    EXPECT_EQ(prompts_.Texts(), Strings{});

    window_->ChooseCategory(QStringLiteral("Hands"));
    window_->SelectInputRow(1); // hand, listed in the order of adding
    window_->SelectOutputRow(0);
    TypeInto(Edit1(), "6");
    // 6 hand × 4/3 = 8 palm.
    EXPECT_EQ(Edit2()->text().toStdString(), "8");
    Exit();

    // Closing the window wrote the custom category and its units into the units file in the
    // program folder.
    const std::string stored = testing::ReadTextFile(folder_ / kUnitsFileName);
    EXPECT_NE(stored.find("Hands"), std::string::npos);
    EXPECT_NE(stored.find("palm"), std::string::npos);

    // A restart reads the folder again, restoring the category, its two units and the quantity and
    // its conversion.
    TForm1& again = Start();
    EXPECT_EQ(testing::WindowProbe::Settings(again).AktualCate, "Hands");
    EXPECT_EQ(testing::WindowProbe::Database(again).UnitCount("Hands"), 2);
    EXPECT_EQ(Edit1()->text().toStdString(), "6");
    EXPECT_EQ(Edit2()->text().toStdString(), "8");
}

} // namespace
} // namespace quantora
