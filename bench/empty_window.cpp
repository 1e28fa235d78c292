// The yardstick of the window start: an empty main window of the same toolkit with a menu bar
// and a line edit, ended at its first paint like the conversion window in window_start.

#include "first_paint_exit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    window.setCentralWidget(new QLineEdit(&window));
    window.resize(561, 385);
    new ExitAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
