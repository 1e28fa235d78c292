// The conversion window started as the program starts it, in the program folder given as the
// first argument, and ended at its first paint (see empty_window for the yardstick).

#include "first_paint_exit.h"
#include "platform/program_folder.h"
#include "ui/common/message_box_prompts.h"
#include "ui/main/about_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/session_end.h"
#include "ui/main/tip_dialog.h"

#include <QApplication>

#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: window_start PROGRAM-FOLDER\n";
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quantora"));
    QApplication::setDesktopFileName(QStringLiteral("quantora"));
    QApplication::setWindowIcon(QIcon(quantora::RadarPicture(48)));

    quantora::MessageBoxPrompts prompts;
    const quantora::ProgramFolder folder(std::filesystem::path(argv[1]) / "quantora");
    quantora::TForm1 window(folder, prompts, {});
    if (window.EndRequested()) {
        return 3;
    }
    prompts.SetParent(&window);
    window.ShowTipAtFirstPaint();
    quantora::CloseOnSessionEnd(window);
    new ExitAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
