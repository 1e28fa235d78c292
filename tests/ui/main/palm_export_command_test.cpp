/*
 * Exercises the command that exports the unit database as two files. Each export first shows a
 * fixed notice. It then asks for two save paths, names first and values second, through file
 * dialogs that SaveAs and ConfirmReplace answer in the order they are expected. Export triggers
 * the menu action and checks that every queued answer was used. The written files are read as raw
 * bytes, and the version drawn for an export is compared across both files and the palmverze
 * setting.
 */
#include "support/window_probe.h"
#include "ui/main/palm_export_command.h"

#include "core/settings/settings_record.h"
#include "support/modal_answers.h"
#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quantora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotice =
    "The unit database for Palm version of Quantora consists of two files. To install new "
    "database into your Palm these two files have to be uploaded at the same time and the "
    "Quantora for Palm must not be running. Otherwise the uploaded database will be "
    "overwritten by the default database.";

// Returns the whole file as raw bytes, or an empty string when it cannot be opened.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The version both headers carry, at offset 34, big-endian.
int VersionOf(const fs::path& file) {
    const std::string bytes = Bytes(file);
    // Files under 78 bytes are reported as too short and give -1 rather than being read past their
    // end.
    if (bytes.size() < 78) {
        ADD_FAILURE() << file << " is too short";
        return -1;
    }
    // Combines two bytes, high byte first: 0x01 0x02 would give 258.
    return (static_cast<unsigned char>(bytes[34]) << 8) | static_cast<unsigned char>(bytes[35]);
}

class PalmExportCommandTest : public testing::MainWindowFixture {
protected:
    PalmExportCommandTest() {
        // A two-category database and an empty export subfolder, which tests check for leftovers.
        WriteDatabase({{"Pressure", {{"bar", 100000}}}, {"Length", {{"meter", 1}}}});
        fs::create_directory(folder_ / "palm");
    }

    // Answers the save dialog: checks what it proposes, then types `name` (empty: Cancel).
    void SaveAs(const char* proposed, const std::string& name) {
        answers_.Then([this, proposed, name](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            // It must be a save dialog with the pdb suffix and filter, proposing the expected file
            // name.
            EXPECT_EQ(dialog->defaultSuffix().toStdString(), "pdb");
            EXPECT_EQ(dialog->nameFilters(), QStringList{"Palm Database File (*.pdb)"});
            EXPECT_EQ(fs::path(dialog->selectedFiles().value(0).toStdString()).filename(),
                      proposed);
            if (name.empty()) {
                dialog->reject();
                return;
            }
            // Typed as a user would: a selection may be replaced once the folder is listed.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            // The full path is typed, so the file goes to the export subfolder whatever folder the
            // dialog shows.
            field->setText(QString::fromStdString((folder_ / "palm" / name).string()));
            // As the Save button does, from the event loop, where it may ask in turn.
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
        });
    }

    // The save dialog asks before it replaces a file; the answer is Yes.
    void ConfirmReplace() {
        answers_.Then([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->metaObject()->className();
            // Yes lets the pending accept go on and replace the file.
            box->button(QMessageBox::Yes)->click();
        });
    }

    void Export() {
        Find<QAction>("ExportDatabasePalm1")->trigger();
        // Unused answers mean a dialog never appeared.
        EXPECT_TRUE(answers_.AllUsed()) << "a save dialog did not appear";
    }

    testing::ModalAnswers answers_;
};

TEST_F(PalmExportCommandTest, WritesBothFilesWithANewVersionEachTime) {
    Start();
    SaveAs("names.pdb", "handheld-names.pdb");
    SaveAs("values.pdb", "handheld-values"); // the extension is added
    Export();
    const fs::path names = folder_ / "palm" / "handheld-names.pdb";
    const fs::path values = folder_ / "palm" / "handheld-values.pdb";
    // On success the only prompt is the notice.
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kNotice});
    ASSERT_TRUE(fs::exists(names));
    ASSERT_TRUE(fs::exists(values));
    // Each file starts with its own fixed prefix.
    EXPECT_EQ(Bytes(names).substr(0, 10), std::string("ZKMr-names"));
    EXPECT_EQ(Bytes(values).substr(0, 11), std::string("ZKMr-value") + "s");
    const int first = VersionOf(values);
    EXPECT_EQ(VersionOf(names), first);
    // Both files carry the same version, at least 2, and the settings record it.
    EXPECT_GE(first, 2);
    EXPECT_EQ(testing::WindowProbe::Settings(*window_).palmverze, first);

    SaveAs("names.pdb", "handheld-names.pdb");
    // The files exist now, so each save dialog asks before replacing.
    ConfirmReplace();
    SaveAs("values.pdb", "handheld-values.pdb");
    ConfirmReplace();
    Export();
    const int second = VersionOf(values);
    EXPECT_EQ(VersionOf(names), second);
    // A new export draws a different version.
    EXPECT_NE(second, first);

    // The version of the last export reaches the settings file at exit.
    Exit();
    EXPECT_EQ(ReadSetting("general", "palmverze"), std::to_string(second));
}

TEST_F(PalmExportCommandTest, RefusesTwoNamesDifferingOnlyInLetterCase) {
    Start();
    // A known version shows whether a refused export changes it.
    testing::WindowProbe::Settings(*window_).palmverze = 77;
    SaveAs("names.pdb", "Units.pdb");
    // The two names differ only in letter case, so they count as the same file.
    SaveAs("values.pdb", "units.PDB");
    Export();
    EXPECT_EQ(prompts_.Texts(),
              (std::vector<std::string>{kNotice, "You have to enter two different files."}));
    EXPECT_EQ(prompts_.Events().back().kind, testing::ScriptedPrompts::Kind::Error);
    // Nothing is written to the export subfolder.
    EXPECT_TRUE(fs::is_empty(folder_ / "palm"));
    EXPECT_EQ(testing::WindowProbe::Settings(*window_).palmverze, 77)
        << "no version is drawn for a refused export";
}

TEST_F(PalmExportCommandTest, CancelInEitherDialogWritesNothing) {
    Start();
    // Cancel in the first dialog ends the export there; the next one cancels in the second dialog
    // instead.
    SaveAs("names.pdb", "");
    Export();
    SaveAs("names.pdb", "n.pdb");
    SaveAs("values.pdb", "");
    Export();
    EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{kNotice, kNotice}));
    EXPECT_TRUE(fs::is_empty(folder_ / "palm"));
    // No export completed, so palmverze keeps its default of 0.
    EXPECT_EQ(testing::WindowProbe::Settings(*window_).palmverze, 0);
}

// A names file that cannot be created: the values file stays as far as it was written, the
// system's message is shown, and the database is untouched.
TEST_F(PalmExportCommandTest, WriteFailureShowsTheSystemsMessage) {
    Start();
    const fs::path values = folder_ / "palm" / "values.pdb";
    const fs::path names = folder_ / "palm" / "names.pdb";
    // A directory at the names path makes opening that path for writing fail.
    fs::create_directory(names);
    int asked = 0;
    // Answers the first request with the names path and every later one with the values path.
    const AskPalmFile ask = [&](const QString&) {
        return QString::fromStdString((++asked == 1 ? names : values).string());
    };
    SettingsRecord settings;
    // Called directly with a fresh SettingsRecord, so the window's own settings are not involved.
    EXPECT_FALSE(ExportDatabasePalm(testing::WindowProbe::Database(*window_), settings, prompts_,
                                    ask, [](int) { return 40; }));
    ASSERT_EQ(prompts_.Texts().size(), 2u);
    EXPECT_NE(prompts_.Texts()[1].find("names.pdb"), std::string::npos) << prompts_.Texts()[1];
    // The message names the file and carries the system's error text.
    EXPECT_NE(prompts_.Texts()[1].find("Is a directory"), std::string::npos) << prompts_.Texts()[1];
    EXPECT_EQ(VersionOf(values), 42);
    EXPECT_EQ(settings.palmverze, 42);
    // The window's database is untouched and still shows Pressure.
    EXPECT_TRUE(testing::WindowProbe::Database(*window_).CategoryShown("Pressure"));
}

} // namespace
} // namespace quantora
