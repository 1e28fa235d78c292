#include "ui/main/tray_icon.h"

#include "ui/main/main_window.h"
#include "ui/main/toolbar_docking.h"
#include "ui/main/toolbar_glyphs.h"

#include <QAction>
#include <QTimer>

namespace quantora {

TrayIcon::TrayIcon(TForm1& window)
    : QObject(&window), window_(window), available_(&QSystemTrayIcon::isSystemTrayAvailable) {
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setIcon(ToolbarGlyphs::ProgramIcon());
    TrayIcon1->setToolTip(QStringLiteral("Quantora"));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, &TrayIcon::Activated);

    MinimizetoTray1 = new QAction(QStringLiteral("&Minimize to Tray"), &window_);
    MinimizetoTray1->setObjectName(QStringLiteral("MinimizetoTray1"));
    MinimizetoTray1->setCheckable(true);
    connect(MinimizetoTray1, &QAction::triggered, this, &TrayIcon::MinimizetoTray1Click);

    if (window_.StartedToTray()) {
        TrayIcon1->show();
    }
}

void TrayIcon::ApplySetting() {
    if (!window_.StartedToTray()) {
        TrayIcon1->setVisible(window_.Settings().tray);
    }
    MinimizetoTray1->setChecked(window_.Settings().tray);
}

void TrayIcon::Minimized() {
    const bool asked = window_.Settings().tray || window_.StartedToTray();
    if (TrayIcon1->isVisible() && asked && available_()) {
        // Hidden once the minimizing is over, so the window system sees a finished change.
        QTimer::singleShot(0, &window_, [this] {
            if (window_.isMinimized()) {
                window_.Docking().HideFloatingWithWindow();
                window_.hide();
            }
        });
    }
}

void TrayIcon::MinimizetoTray1Click(bool checked) {
    window_.Settings().tray = checked;
    MinimizetoTray1->setChecked(checked);
    TrayIcon1->setVisible(checked);
    window_.SetStartedToTray(false);
}

void TrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
    // Notification areas that speak the newer protocol report a click and never a double
    // click; the window must come back from those too.
    if (reason != QSystemTrayIcon::DoubleClick && reason != QSystemTrayIcon::Trigger) {
        return;
    }
    if (window_.isHidden() || window_.isMinimized()) {
        // Back as it was before minimizing, maximized or not.
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.show();
        window_.Docking().ShowFloatingWithWindow();
    }
    window_.raise();
    window_.activateWindow();
}

} // namespace quantora
