/*
 * Shared googletest fixture for tests of the main conversion window. Each test gets a temporary
 * program folder, where WriteDatabase and WriteSettings place the files the window reads. Start
 * then builds and shows the window on that folder. Exit or TearDown destroys it, after which
 * settings written at exit can be read back with ReadSetting. The other helpers find controls by
 * object name and act on them as a user does, through the window_ that Start created, so they are
 * only usable between Start and Exit.
 */
#pragma once

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/database_storage.h"
#include "core/database/units_database.h"
#include "core/settings/ini_store.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/temporary_folder.h"
#include "ui/main/main_window.h"
#include "ui/main/unit_list_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace quantora::testing {

struct FixtureUnit {
    const char* name;
    long double factor;
    bool hidden = false;
};

struct FixtureCategory {
    std::string name;
    std::vector<FixtureUnit> units;
    bool hidden = false;
};

// The conversion window in a program folder of its own, holding a shipped database the test
// writes and, where the test wants one, a settings file; driven through its named controls.
class MainWindowFixture : public ::testing::Test {
protected:
    // Every window a test opens is gone when it ends.
    void TearDown() override {
        // Destroying the window first also removes the windows it owns. Any top-level widget still
        // visible afterwards was left open by the test.
        window_.reset();
        const QWidgetList left = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                                 [](const QWidget* widget) { return widget->isVisible(); }));
    }

    // The shipped database with these categories, units in DefaultOrder as given.
    void WriteDatabase(const std::vector<FixtureCategory>& categories) {
        UnitsDatabase database;
        for (const FixtureCategory& category : categories) {
            // A hidden category is stored as 1 and a shown one as 0.
            database.LoadCategory(category.name, 0, category.hidden ? 1 : 0);
            std::int32_t order = 0;
            for (const FixtureUnit& unit : category.units) {
                UnitRecord record;
                record.Name = unit.name;
                record.Factor = unit.factor;
                // DefaultOrder counts from 1 in the order given, so the first unit gets 1.
                record.DefaultOrder = ++order;
                record.Hidden = unit.hidden ? 1 : 0;
                database.LoadUnit(category.name, record, false);
            }
        }
        // Overwrites the database under its default file name, marked as shipped.
        FileStream stream(folder_ / kDefaultFileName, FileStream::Mode::CreateWrite);
        WriteDatabaseFile(database, stream, DatabaseMagic::Shipped);
        stream.Close();
    }

    void WriteSettings(const std::string& text) { std::ofstream(folder_ / "quantora.ini") << text; }

    std::string ReadSetting(const char* section, const char* key) {
        // Reads the settings file as it is on disk now, returning "(absent)" where the key is
        // missing.
        return IniStore(folder_ / "quantora.ini").ReadString(section, key, "(absent)");
    }

    TForm1& Start(const QStringList& arguments = {}) {
        // Assigning replaces any earlier window, destroying it only after the new one is built.
        window_ =
            std::make_unique<TForm1>(ProgramFolder(folder_ / "quantora"), prompts_, arguments);
        window_->show();
        window_->activateWindow();
        // Waiting for activation makes sure key and mouse events reach the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }

    // Closes and destroys the window as the end of the program does.
    void Exit() {
        window_->close();
        window_.reset();
    }

    template <typename T> T* Find(const char* name) {
        T* found = window_->findChild<T*>(QLatin1String(name));
        // Non-fatal: a missing control is reported, but the null pointer is still returned to the
        // caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* Edit1() { return Find<QLineEdit>("Edit1"); }
    QLineEdit* Edit2() { return Find<QLineEdit>("Edit2"); }
    UnitListWidget* List1() { return Find<UnitListWidget>("ListBox1"); }
    UnitListWidget* List2() { return Find<UnitListWidget>("ListBox2"); }

    int Row(UnitListWidget* list, const char* name) {
        const auto found = list->findItems(QLatin1String(name), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name;
        // Reports zero or several matches, but returns -1 only when none matched; with several it
        // takes the first.
        return found.isEmpty() ? -1 : list->row(found.front());
    }

    // Clicks a row as the user does, with Ctrl to add it to the selection.
    void Click(UnitListWidget* list, const char* name, bool control = false) {
        // Clicks the viewport at the item's centre, so selection goes through the list's own mouse
        // handling.
        const QRect rect = list->visualItemRect(list->item(Row(list, name)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton,
                          control ? Qt::ControlModifier : Qt::NoModifier, rect.center());
    }

    std::vector<std::string> Names(UnitListWidget* list, bool selectedOnly) {
        std::vector<std::string> names;
        for (int row = 0; row < list->count(); ++row) {
            // Uses the list's own Selected, so checks follow the selection the window itself uses.
            if (!selectedOnly || list->Selected(row)) {
                names.push_back(list->item(row)->text().toStdString());
            }
        }
        return names;
    }

    void Choose(const char* category) { window_->ChooseCategory(QLatin1String(category)); }

    void Type(const char* text) {
        // Clearing first and then typing each character lets the window react to every keystroke,
        // as with real typing.
        Edit1()->clear();
        QTest::keyClicks(Edit1(), QLatin1String(text));
    }

    TemporaryFolder folder_;
    ScriptedPrompts prompts_;
    std::unique_ptr<TForm1> window_;
};

} // namespace quantora::testing
