/*
 * Drives the main window's Preferences dialog and checks what OK and Cancel leave behind in the
 * window, in the settings and in the start-up entry. The fixture writes a two-category database
 * and a settings file. Each test calls Start first and then Preferences, which registers the
 * dialog steps for the next modal dialog and then triggers the menu action. Those steps run inside
 * the dialog and must close it themselves. The constructor points XDG_CONFIG_HOME at a temporary
 * folder and the destructor restores it, so the start-up entry that Entry describes lives only
 * under that folder.
 */
#include "platform/program_folder.h"
#include "platform/startup_entry.h"
#include "support/window_probe.h"
#include "ui/main/category_tab_bar.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_fixture.h"
#include "ui/main/tray_icon.h"
#include "ui/manage/dialog_driver.h"
#include "ui/settings/preferences_driver.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;
using testing::ClickPreference;

// The window over a small Length category; the user's config folder (where the start-up entry
// lives) is a temporary one.
class PreferencesCommandTest : public testing::MainWindowFixture {
protected:
    PreferencesCommandTest() {
        // Factors are per meter and the settings open Length with foot as the input unit, so
        // typing 1 shows 0.3048 and typing 2 shows 0.6096, as the format test expects.
        WriteDatabase({{"Length", {{"meter", 1}, {"yard", 0.9144L}, {"foot", 0.3048L}}},
                       {"Volume", {{"liter", 1}, {"gallon", 3.785411784L}}}});
        WriteSettings("[general]\nAktualCate=Length\nGeSoUnit=0\nGeDiCate=1\nsplit=0\n"
                      "[Length]\nhodnota=1\nlist1=foot\nlist2m=0\n");
        // The previous value is kept so the destructor can put it back; when the variable was
        // unset, oldConfig_ stays empty and the destructor unsets it instead.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            oldConfig_ = old;
        }
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }
    // Restoring the variable keeps later tests in the same process away from this fixture's
    // temporary folder.
    ~PreferencesCommandTest() override {
        if (oldConfig_) {
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    // Opens Preferences from the menu and runs `steps` in it; the steps close it.
    void Preferences(std::function<void(QDialog&)> steps) {
        // The handler has to be in place before the trigger, because the dialog opens during that
        // call.
        testing::OnNextModal(std::move(steps));
        Find<QAction>("Preferences1")->trigger();
    }
    static void Press(QDialog& dialog, const char* name) {
        // Buttons go through ClickPreference rather than a plain click, so radio and check boxes
        // are pressed the way the dialog expects.
        ClickPreference(dialog, testing::Child<QAbstractButton>(&dialog, name));
    }
    static void Ok(QDialog& dialog) {
        testing::Click(testing::Child<QPushButton>(&dialog, "OkButton"));
    }
    StartupEntry Entry() const {
        // The autostart folder sits under the config folder given to XDG_CONFIG_HOME, so Matches
        // and Exists look where the program wrote.
        return StartupEntry(folder_ / "config" / "autostart", ProgramFolder::RunningProgram(""));
    }

    // Empty when XDG_CONFIG_HOME was not set before the test.
    std::optional<std::string> oldConfig_;
};

TEST_F(PreferencesCommandTest, MenuItemAndToolbarButtonStandInTheirPlaces) {
    Start();
    auto* action = Find<QMenu>("Action1");
    const QList<QAction*> items = action->actions();
    const auto preferences = items.indexOf(Find<QAction>("Preferences1"));
    // A position above zero makes items[preferences - 1] a valid index for the separator check.
    ASSERT_GT(preferences, 0);
    EXPECT_EQ(items[preferences]->text().toStdString(), "&Preferences...");
    EXPECT_TRUE(items[preferences - 1]->isSeparator());
    EXPECT_EQ(items[preferences + 1]->objectName().toStdString(), "Find1");

    const QList<QAction*> buttons = Find<QToolBar>("Toolbar971")->actions();
    const auto button = buttons.indexOf(Find<QAction>("Preferences1"));
    ASSERT_GT(button, 0);
    EXPECT_EQ(buttons[button]->toolTip().toStdString(), "Preferences");
    EXPECT_EQ(buttons[button - 1]->objectName().toStdString(), "Find1");
    EXPECT_EQ(buttons[button + 1]->objectName().toStdString(), "ShowAllResults1");

    bool opened = false;
    Preferences([&](QDialog& dialog) {
        opened = dialog.windowTitle() == QLatin1String("Preferences");
        // Escape closes the dialog, which lets trigger return.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(opened);
}

TEST_F(PreferencesCommandTest, CancelLeavesTheResultFormatOkAppliesIt) {
    Start();
    Type("1");
    ASSERT_EQ(Edit2()->text().toStdString(), "0.3048");
    Preferences([](QDialog& dialog) {
        Press(dialog, "Fixed");
        testing::Choose(testing::Child<QComboBox>(&dialog, "DecimalPlaces"), "3");
        const QString separator = QLocale::system().decimalPoint();
        EXPECT_EQ(testing::Child<QLabel>(&dialog, "Preview")->text(),
                  QStringLiteral("1234567") + separator + QStringLiteral("900"));
        // The preview already shows three fixed places, yet Cancel must discard them: typing 2
        // afterwards still gives the unformatted 0.6096.
        testing::Click(testing::Child<QPushButton>(&dialog, "CancelButton"));
    });
    Type("2");
    EXPECT_EQ(Edit2()->text().toStdString(), "0.6096");

    Preferences([](QDialog& dialog) {
        Press(dialog, "Fixed");
        testing::Choose(testing::Child<QComboBox>(&dialog, "DecimalPlaces"), "3");
        Ok(dialog);
    });
    // After OK the same 0.6096 is shown with three fixed places, rounded to 0.610 with the system
    // decimal point.
    EXPECT_EQ(
        Edit2()->text().toStdString(),
        QString(QStringLiteral("0") + QLocale::system().decimalPoint() + QStringLiteral("610"))
            .toStdString())
        << "OK converts again at once";
}

TEST_F(PreferencesCommandTest, ToolbarClickedTwiceIsShownAgainAndTheWindowLaidOut) {
    TForm1& window = Start();
    auto* toolbar = Find<QToolBar>("Toolbar971");
    const QRect place = Edit1()->geometry();
    // Out of step with the settings, as if something had gone astray: OK puts both right.
    toolbar->hide();
    Edit1()->setGeometry(0, 0, 5, 5);
    Preferences([](QDialog& dialog) {
        // Two presses return the box to its first state; OK must still apply the group, showing
        // the hidden toolbar and restoring Edit1's place.
        Press(dialog, "ShowToolbar");
        Press(dialog, "ShowToolbar");
        Ok(dialog);
    });
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(testing::WindowProbe::Settings(window).Toolbar971.Visible);
    EXPECT_TRUE(Find<QAction>("Toolbar1")->isChecked());
    // Pending layout events must run before the geometry can match the saved place.
    QApplication::processEvents();
    EXPECT_EQ(Edit1()->geometry(), place);
}

TEST_F(PreferencesCommandTest, UntouchedGroupsAreNotReapplied) {
    Start();
    auto* toolbar = Find<QToolBar>("Toolbar971");
    toolbar->hide();
    // OK with nothing changed must not re-show the toolbar hidden behind the settings' back.
    Preferences([](QDialog& dialog) { Ok(dialog); });
    EXPECT_FALSE(toolbar->isVisible());
}

TEST_F(PreferencesCommandTest, EveryChangedGroupReachesTheWindow) {
    // families.back() supplies a font family that exists on this machine for the font dialog.
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    TForm1& window = Start();
    Type("5 foot");
    Click(List1(), "yard", true);
    // The combination written before the change puts the value first, as in (0) yard.
    ASSERT_EQ(Edit1()->text().toStdString(), "5 foot + (0) yard");
    auto* tabs = Find<CategoryTabBar>("TabControl1Tabs");
    ASSERT_EQ(tabs->count(), 2);
    ASSERT_EQ(Names(List1(), false), (Strings{"meter", "yard", "foot"}));

    Preferences([&](QDialog& dialog) {
        Press(dialog, "ShowCategoryTabs");
        Press(dialog, "SortUnits");
        Press(dialog, "ShowAllResults");
        Press(dialog, "StringFormat2");
        testing::OnNextModal([&](QDialog& fonts) {
            QFont chosen(families.back());
            chosen.setPointSize(20);
            qobject_cast<QFontDialog*>(&fonts)->setCurrentFont(chosen);
            fonts.accept();
        });
        // ChangeFont1 opens the font dialog, which the nested OnNextModal handler answers with the
        // chosen font at size 20.
        Press(dialog, "ChangeFont1");
        Ok(dialog);
    });

    EXPECT_EQ(tabs->count(), 0);
    EXPECT_FALSE(tabs->isVisible());
    EXPECT_TRUE(Find<QAction>("SortUnits1")->isChecked());
    // Sorting turns meter, yard, foot into foot, meter, yard while keeping foot and yard selected.
    EXPECT_EQ(Names(List1(), false), (Strings{"foot", "meter", "yard"}));
    EXPECT_EQ(Names(List1(), true), (Strings{"foot", "yard"})) << "the selection survives";
    EXPECT_TRUE(Find<QAction>("ShowAllResults1")->isChecked());
    // With all results shown there is one value for each of the three Length units.
    EXPECT_EQ(testing::WindowProbe::ResultValues(window).size(), 3u);
    EXPECT_EQ(Edit1()->font().family(), families.back());
    // The edit's pixel size is the stored font height negated.
    EXPECT_EQ(Edit1()->font().pixelSize(), testing::WindowProbe::Font1(window).Height() * -1);
    EXPECT_EQ(testing::WindowProbe::Font1(window).Size(), 20);

    // The next term the window writes into the combination has the unit first.
    Click(List1(), "meter", true);
    EXPECT_EQ(Edit1()->text().toStdString(), "5 foot + (0) yard + meter (0)");
}

TEST_F(PreferencesCommandTest, DefaultFontsAreWrittenAtOnce) {
    // Non-default fonts are written first so the reset to the defaults is visible in the file.
    WriteSettings("[general]\nAktualCate=Length\nf1name=Serif\nf1size=14\nf2name=Mono\n");
    TForm1& window = Start();
    Preferences([](QDialog& dialog) {
        Press(dialog, "DefaultFonts");
        Ok(dialog);
    });
    // Both font entries must already be in the settings file right after OK, before any exit.
    for (const char* prefix : {"f1", "f2"}) {
        EXPECT_EQ(ReadSetting("general", (std::string(prefix) + "name").c_str()),
                  "DOR Machine Font");
        EXPECT_EQ(ReadSetting("general", (std::string(prefix) + "size").c_str()), "8");
    }
    EXPECT_EQ(testing::WindowProbe::Font1(window).Name(), "DOR Machine Font");
    EXPECT_EQ(Edit1()->font().pixelSize(), 11);
}

TEST_F(PreferencesCommandTest, RunOnStartUpCreatesAndRemovesTheEntry) {
    Start();
    Preferences([](QDialog& dialog) {
        Press(dialog, "RunOnStartUp");
        Ok(dialog);
    });
    // The first press checks the box; OK writes a matching entry and raises no prompt.
    EXPECT_TRUE(Entry().Matches());
    EXPECT_TRUE(prompts_.Events().empty());

    Preferences([](QDialog& dialog) {
        // Reopened, the box reflects that the entry now exists.
        EXPECT_TRUE(testing::Child<QAbstractButton>(&dialog, "RunOnStartUp")->isChecked());
        Press(dialog, "RunOnStartUp");
        Ok(dialog);
    });
    EXPECT_FALSE(Entry().Exists());
}

TEST_F(PreferencesCommandTest, RefusedStartUpEntryIsReportedAfterTheRestWasApplied) {
    TForm1& window = Start();
    // A non-empty directory at the entry's path makes removing it fail, and it also makes the box
    // start checked.
    std::filesystem::create_directories(Entry().File() / "inside");
    Preferences([](QDialog& dialog) {
        Press(dialog, "ShowAllResults");
        Press(dialog, "RunOnStartUp"); // checked (a folder of that name counts): now unchecked
        Ok(dialog);
    });
    // The failure is reported once, while the other changes in the same OK are still applied.
    EXPECT_EQ(prompts_.Texts(), (Strings{"Could not delete StartUp link."}));
    EXPECT_TRUE(testing::WindowProbe::Settings(window).split);
    EXPECT_TRUE(Find<QAction>("ShowAllResults1")->isChecked());
}

TEST_F(PreferencesCommandTest, MinimizeToTrayEndsTheStartInTheTray) {
    // Starting with the tray argument sets StartedToTray even though the tray setting is off, so
    // the box starts unchecked.
    TForm1& window = Start({QStringLiteral("tray")});
    ASSERT_TRUE(window.StartedToTray());
    Preferences([](QDialog& dialog) { Ok(dialog); });
    EXPECT_TRUE(window.StartedToTray()) << "untouched, the tray box changes nothing";
    Preferences([](QDialog& dialog) {
        // Checking the box turns the tray setting on and clears StartedToTray, so the window no
        // longer counts as started to the tray.
        Press(dialog, "MinimizeToTray");
        Ok(dialog);
    });
    EXPECT_TRUE(testing::WindowProbe::Settings(window).tray);
    EXPECT_FALSE(window.StartedToTray());
    EXPECT_TRUE(Find<QAction>("MinimizetoTray1")->isChecked());
    EXPECT_TRUE(Find<QSystemTrayIcon>("TrayIcon1")->isVisible());
}

} // namespace
} // namespace quantora
