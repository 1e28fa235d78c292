/*
 * Drives the main window's Conversion Tables command through each way it is reached: Ctrl+T typed
 * in the quantity field, the item in the Action menu, and its toolbar button. Each test builds a
 * window over a temporary program folder that holds a copy of the built default.dat, with
 * ScriptedPrompts passed in as the window's prompts. OpenedBy registers a handler for the next
 * modal dialog before running its step, so the dialog's title is captured and the dialog rejected
 * from inside its own event loop. The last test reads quantora.ini only after the window has been
 * closed and destroyed.
 */
#include "ui/main/main_window.h"

#include "core/settings/ini_store.h"
#include "support/modal_answers.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/temporary_folder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quantora {
namespace {

namespace fs = std::filesystem;

// The command that opens the dialog "Conversion Tables" from the window: its menu item with
// Ctrl+T and its toolbar button, in a program folder with the shipped units.
class TableCommandTest : public ::testing::Test {
protected:
    TableCommandTest() {
        // The shipped units file is copied before any test starts the window, because Start points
        // the window at this folder and the last test picks Mass from the dialog's category box.
        fs::copy_file(fs::path(QUANTORA_BUILD_DIR) / "default.dat", folder_ / "default.dat");
    }
    // Destroying the window first takes its dialogs and menus with it, so any top-level widget
    // still visible afterwards is one that a test left open.
    void TearDown() override {
        window_.reset();
        const QWidgetList left = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                                 [](const QWidget* widget) { return widget->isVisible(); }));
    }

    // Builds the window on folder_/quantora as its program folder with no arguments, shows it and
    // waits until it is active so that key clicks reach it. A failed wait is reported, but the
    // window is still returned.
    TForm1& Start() {
        window_ =
            std::make_unique<TForm1>(ProgramFolder(folder_ / "quantora"), prompts_, QStringList{});
        window_->show();
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }

    // Runs `inside` on the modal dialog the next step opens, then closes it; the title of
    // what opened, or nothing.
    std::string OpenedBy(const std::function<void()>& step,
                         const std::function<void(QDialog*)>& inside = {}) {
        // If the step opens no dialog, the title stays empty and the test's string comparison
        // fails.
        std::string title;
        // The handler must be registered before step runs, because a modal dialog does not let
        // step return until it closes; reject() is what ends that wait.
        testing::OnNextModal([&](QDialog& dialog) {
            title = dialog.windowTitle().toStdString();
            if (inside) {
                inside(&dialog);
            }
            dialog.reject();
        });
        step();
        return title;
    }

    testing::TemporaryFolder folder_;
    testing::ScriptedPrompts prompts_;
    std::unique_ptr<TForm1> window_;
};

TEST_F(TableCommandTest, CtrlTOpensTheDialogFromTheQuantityField) {
    TForm1& window = Start();
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The click goes to the line edit itself, so the window's shortcut has to take Ctrl+T before
    // the edit handles the key.
    EXPECT_EQ(OpenedBy([edit] { QTest::keyClick(edit, Qt::Key_T, Qt::ControlModifier); }),
              "Conversion Tables");
    // The field did not take the key for itself.
    EXPECT_FALSE(edit->text().contains(QLatin1Char('t'), Qt::CaseInsensitive));
}

TEST_F(TableCommandTest, TheMenuItemAndTheToolbarButton) {
    TForm1& window = Start();
    auto* item = window.findChild<QAction*>(QStringLiteral("CreateConversionTable1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Create Conversion &Table"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("Action1"));
    ASSERT_NE(menu, nullptr);
    // The item has to sit in the Action menu itself, not only exist as a child of the window.
    EXPECT_TRUE(menu->actions().contains(item));

    auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("Toolbar971"));
    ASSERT_NE(toolbar, nullptr);
    // widgetForAction gives the button that the toolbar made for the item, so clicking it runs the
    // same action as the shortcut.
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(item));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Create Convesion Table"));
    EXPECT_EQ(OpenedBy([button] { button->click(); }), "Conversion Tables");
}

TEST_F(TableCommandTest, TheDialogsChoicesAreSavedAtExit) {
    Start();
    auto* item = window_->findChild<QAction*>(QStringLiteral("CreateConversionTable1"));
    ASSERT_NE(item, nullptr);
    // The choices are made and the dialog is then closed by reject, yet they are still expected in
    // the settings after exit.
    OpenedBy([item] { item->trigger(); },
             [](QDialog* dialog) {
                 auto* box = dialog->findChild<QComboBox*>(QStringLiteral("CategoryBox"));
                 box->setCurrentIndex(box->findText(QStringLiteral("Mass")));
                 dialog->findChild<QRadioButton*>(QStringLiteral("Vertical1"))->click();
                 dialog->findChild<QRadioButton*>(QStringLiteral("Scientific1"))->click();
             });
    // Closing and destroying the window is what writes quantora.ini, so the store is opened only
    // after reset.
    window_->close();
    window_.reset();
    const IniStore store(folder_ / "quantora.ini");
    EXPECT_EQ(store.ReadString("general", "tablecategory", ""), "Mass");
    // Choosing Vertical1 and Scientific1 is expected to store 1 for both tablepaper and
    // tableresultformat.
    EXPECT_EQ(store.ReadString("general", "tablepaper", ""), "1");
    EXPECT_EQ(store.ReadString("general", "tableresultformat", ""), "1");
}

} // namespace
} // namespace quantora
