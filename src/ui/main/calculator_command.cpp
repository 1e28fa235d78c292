#include "ui/main/calculator_command.h"

#include "core/settings/settings_record.h"
#include "core/window/calculator_choice.h"
#include "platform/prompts.h"
#include "ui/common/text_boundary.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace quantora {
namespace {

// A program is started; a file that is no program (a calculator's document, a link to one) is
// opened with what the desktop opens it with, as the user expects of a path they chose.
bool StartProgram(const std::string& program) {
    if (program.empty()) {
        return false;
    }
    const QString path = FromCp1252(program);
    const QFileInfo file(path);
    if (file.exists() && file.isFile() && !file.isExecutable()) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    return QProcess::startDetached(path, {});
}

std::string Locate(std::string_view name) {
    return ToCp1252(
        QStandardPaths::findExecutable(QString::fromUtf8(name.data(), std::ssize(name))));
}

} // namespace

CalculatorCommand::CalculatorCommand(Prompts& prompts)
    : prompts_(prompts), starter_(&StartProgram) {}

bool CalculatorCommand::Run(const SettingsRecord& settings) {
    const std::string program = CalculatorProgram(settings.GeCaDefa, settings.CalcPath, &Locate);
    if (starter_(program)) {
        return true;
    }
    prompts_.Beep();
    prompts_.Information("Unable to start the Calculator program.");
    return false;
}

} // namespace quantora
