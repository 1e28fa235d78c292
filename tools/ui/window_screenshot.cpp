// Takes a picture of the conversion window as a user sees it: starts the window on the program
// folder given, lets it settle and saves what the screen shows of it as a PNG file. Run it
// under a virtual X display (scripts/screenshot does).

#include "platform/program_folder.h"
#include "ui/common/message_box_prompts.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <filesystem>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quantora-window-screenshot PROGRAM-FOLDER OUTPUT.png\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const QString output = QString::fromLocal8Bit(argv[2]);

    quantora::MessageBoxPrompts prompts;
    quantora::TForm1 window(quantora::ProgramFolder(folder / "quantora"), prompts, {});
    if (window.EndRequested()) {
        std::fprintf(stderr, "quantora-window-screenshot: no units database in %s\n", argv[1]);
        return 1;
    }
    window.show();
    int status = 0;
    QTimer::singleShot(1000, &window, [&] {
        QPixmap shot;
        if (QScreen* screen = window.screen(); screen != nullptr) {
            shot = screen->grabWindow(window.winId());
        }
        if (shot.isNull()) {
            shot = window.grab();
        }
        if (!shot.save(output, "PNG")) {
            std::fprintf(stderr, "quantora-window-screenshot: cannot write %s\n", argv[2]);
            status = 1;
        }
        window.close();
    });
    QApplication::exec();
    return status;
}
