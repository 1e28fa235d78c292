/*
 * Runs the Palm database export from the window. It shows a notice, then asks in turn for the
 * names file and the values file, and checks that the two differ. It then stores a fresh version
 * in the settings and writes both files, turning a system error into an error prompt.
 */
#include "ui/main/palm_export_command.h"

#include "core/database/units_database.h"
#include "core/settings/settings_record.h"
#include "platform/prompts.h"

#include "ui/common/text_boundary.h"

#include <QFileDialog>

#include <filesystem>
#include <system_error>

namespace quantora {
namespace {

constexpr const char* kTwoFilesNotice =
    "The unit database for Palm version of Quantora consists of two files. To install new "
    "database into your Palm these two files have to be uploaded at the same time and the "
    "Quantora for Palm must not be running. Otherwise the uploaded database will be "
    "overwritten by the default database.";

} // namespace

AskPalmFile PalmSaveDialog(QWidget* parent) {
    return [parent](const QString& proposedName) {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("Palm Database File (*.pdb)"));
        dialog.setDefaultSuffix(QStringLiteral("pdb"));
        dialog.selectFile(proposedName);
        // A rejected dialog or no chosen file gives an empty string, which ExportDatabasePalm
        // reads as Cancel.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return QString();
        }
        return dialog.selectedFiles().front();
    };
}

bool ExportDatabasePalm(UnitsDatabase& database, SettingsRecord& settings, Prompts& prompts,
                        const AskPalmFile& askFile, const RandomBelow& randomBelow) {
    prompts.Information(kTwoFilesNotice);
    const QString namesFile = askFile(QStringLiteral("names.pdb"));
    // Cancel at either dialog ends the command before anything is checked or written, so
    // `palmverze` keeps its old value.
    if (namesFile.isEmpty()) {
        return false;
    }
    const QString valuesFile = askFile(QStringLiteral("values.pdb"));
    if (valuesFile.isEmpty()) {
        return false;
    }
    const std::filesystem::path valuesPath = valuesFile.toStdString();
    const std::filesystem::path namesPath = namesFile.toStdString();
    if (SamePalmFile(valuesPath, namesPath)) {
        prompts.Error(kTwoDifferentFiles);
        return false;
    }
    // The drawn version is stored before writing, so it stays in the settings even if the write
    // then fails.
    const std::uint16_t version = DrawPalmVersion(settings.palmverze, randomBelow);
    settings.palmverze = version;
    try {
        // SamePalmFile was checked above, so the writer does not refuse.
        return ExportPalmDatabases(database, valuesPath, namesPath, version);
    } catch (const std::system_error& error) {
        // The system's message is read in the local 8-bit encoding and passed through ToCp1252 for
        // the prompt.
        prompts.Error(ToCp1252(QString::fromLocal8Bit(error.what())));
        return false;
    }
}

} // namespace quantora
