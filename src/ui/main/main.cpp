/*
 * Starts the program. It sets the application's name, desktop name and icon, then builds the
 * conversion window from the program's folder and its command-line arguments, and runs the event
 * loop until the window closes.
 */
#include "core/database/database_storage.h"
#include "platform/program_folder.h"
#include "ui/common/message_box_prompts.h"
#include "ui/main/about_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/session_end.h"
#include "ui/main/tip_dialog.h"

#include <QApplication>

// The program: the conversion window and the event loop until it closes.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quantora"));
    QApplication::setDesktopFileName(QStringLiteral("quantora"));
    QApplication::setWindowIcon(QIcon(quantora::RadarPicture(48)));

    quantora::MessageBoxPrompts prompts;
    const quantora::ProgramFolder folder = quantora::ProgramFolder::OfRunningProgram(argv[0]);
    quantora::TForm1 window(folder, prompts, QApplication::arguments().mid(1));
    // The window's constructor can already ask the program to end. The program then leaves with
    // its own exit code and shows nothing.
    if (window.EndRequested()) {
        return quantora::kEndProgramExitCode;
    }
    // Prompts get the window as their parent only once it is known that the window will be shown.
    prompts.SetParent(&window);
    window.ShowTipAtFirstPaint();
    quantora::CloseOnSessionEnd(window);
    window.show();
    return QApplication::exec();
}
