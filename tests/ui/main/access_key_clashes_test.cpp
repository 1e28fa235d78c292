// No two controls or menu entries of one window share an access key: every window and dialog
// of the program, opened as the user meets it.

#include "platform/startup_entry.h"
#include "support/access_keys.h"
#include "support/modal_answers.h"
#include "support/window_probe.h"
#include "ui/common/message_box_prompts.h"
#include "ui/main/about_dialog.h"
#include "ui/main/convert_list_dialog.h"
#include "ui/main/help_window.h"
#include "ui/main/main_window_fixture.h"
#include "ui/main/tip_dialog.h"
#include "ui/manage/category_editor_dialog.h"
#include "ui/manage/custom_categories_dialog.h"
#include "ui/manage/custom_units_dialog.h"
#include "ui/manage/find_dialog.h"
#include "ui/manage/manage_dialog.h"
#include "ui/manage/unit_editor_dialog.h"
#include "ui/settings/preferences_dialog.h"
#include "ui/tables/conversion_table_dialog.h"
#include "ui/tables/table_preview_dialog.h"

#include <QMenuBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class AccessKeyClashesTest : public testing::MainWindowFixture {
protected:
    // Copies the built default database into the program folder, so the dialogs see a full set of
    // categories and units. It also makes Length the current category, which several dialogs below
    // are opened on.
    AccessKeyClashesTest() {
        fs::copy_file(fs::path(QUANTORA_BUILD_DIR) / "default.dat", folder_ / "default.dat");
        WriteSettings("[general]\nAktualCate=Length\n");
    }

    // A window's controls and every menu it owns.
    static void ExpectNoClash(QWidget& window) {
        // The window is shown for the check and closed afterwards, before its block destroys it.
        // The name is streamed with each failure so that a clash names the window it came from.
        window.show();
        const std::string name = window.objectName().toStdString();
        EXPECT_EQ(testing::WindowAccessKeyClashes(&window), Strings{}) << name;
        // findChildren also reaches menus the window owns outside a menu bar, such as context
        // menus, and each one is checked on its own.
        for (const QMenu* menu : window.findChildren<QMenu*>()) {
            EXPECT_EQ(testing::MenuAccessKeyClashes(menu), Strings{})
                << name << " menu " << menu->title().toStdString();
        }
        window.close();
    }
};

TEST_F(AccessKeyClashesTest, NoWindowGivesOneKeyTwice) {
    TForm1& window = Start();
    EXPECT_EQ(testing::WindowAccessKeyClashes(&window), Strings{});
    // Every top-level entry of the menu bar must open a menu. Each such menu is checked apart from
    // the window's controls.
    for (const QAction* title : window.menuBar()->actions()) {
        ASSERT_NE(title->menu(), nullptr);
        EXPECT_EQ(testing::MenuAccessKeyClashes(title->menu()), Strings{})
            << title->text().toStdString();
    }

    UnitsDatabase& database = testing::WindowProbe::Database(window);
    SettingsRecord& settings = testing::WindowProbe::Settings(window);
    // A default number locale is passed to every dialog that takes one; no test here reads
    // numbers.
    const NumberLocale locale{};
    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built.
        ManageDialog dialog(database, settings, prompts_, locale, &window);
        ExpectNoClash(dialog);
    }
    {
        CustomUnitsDialog dialog(database, prompts_, locale, "Length", &window);
        ExpectNoClash(dialog);
    }
    {
        CustomCategoriesDialog dialog(database, prompts_, locale, &window);
        ExpectNoClash(dialog);
    }
    // Each mode is a dialog as the user meets it, so both modes are checked, each opened on meter
    // in Length.
    for (const auto mode : {UnitEditorDialog::Mode::Add, UnitEditorDialog::Mode::Modify}) {
        UnitEditorDialog dialog(database, prompts_, locale, "Length", mode, "meter", &window);
        ExpectNoClash(dialog);
    }
    for (const auto mode : {CategoryEditorDialog::Mode::Add, CategoryEditorDialog::Mode::Rename}) {
        CategoryEditorDialog dialog(database, prompts_, mode, "Length", &window);
        ExpectNoClash(dialog);
    }
    {
        FindDialog dialog(database, settings, &window);
        ExpectNoClash(dialog);
    }
    {
        // The preferences dialog gets fresh fonts, and its settings file and startup entry are
        // placed inside the test folder.
        const StartupEntry startup(folder_.Path() / "autostart", folder_.Path() / "quantora");
        tfont2 font1;
        tfont2 font2;
        IniStore store(folder_.Path() / "quantora.ini");
        PreferencesDialog dialog(settings, font1, font2, store, startup, locale, &window);
        ExpectNoClash(dialog);
    }
    {
        ConversionTableDialog dialog(database, settings, prompts_, '.', &window);
        ExpectNoClash(dialog);
        // The preview is built from the table the dialog builds, which is how the user reaches it.
        TablePreview preview(dialog.BuildTable(), settings, prompts_, &window);
        ExpectNoClash(preview);
    }
    {
        ConvertListDialog dialog(database, settings, "meter", "foot", locale, &window);
        ExpectNoClash(dialog);
    }
    {
        TipDialog dialog(&window, true, 0);
        ExpectNoClash(dialog);
    }
    {
        AboutDialog dialog(&window, QUrl(), QUrl(), QUrl());
        ExpectNoClash(dialog);
    }
    {
        HelpWindow help(QUrl(), &window);
        ExpectNoClash(help);
    }

    // The prompts: each box is checked while it is open, then answered.
    MessageBoxPrompts boxes;
    boxes.SetParent(&window);
    const std::vector<std::function<void()>> asks{
        [&boxes] { boxes.Information("information"); }, [&boxes] { boxes.Warning("warning"); },
        [&boxes] { boxes.Error("error"); }, [&boxes] { boxes.RetryCancel("retry?"); },
        [&boxes] { boxes.YesCancel("yes?"); }};
    // The answer is queued before ask, because the box blocks in its modal loop until it closes.
    // Afterwards, seen shows that a box really opened and was checked: an ask that opened nothing
    // would leave seen false.
    for (const auto& ask : asks) {
        bool seen = false;
        testing::OnNextModal([&seen](QWidget* box) {
            seen = true;
            EXPECT_EQ(testing::WindowAccessKeyClashes(box), Strings{});
            box->close();
        });
        ask();
        EXPECT_TRUE(seen);
    }
}

} // namespace
} // namespace quantora
