#include "ui/main/tray_icon.h"

#include "core/settings/settings_record.h"
#include "ui/main/toolbar_docking.h"
#include "ui/main/toolbar_glyphs.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

namespace quantora {

TrayIcon::TrayIcon(QWidget& window, SettingsRecord& settings, ToolbarDocking& docking,
                   bool startedToTray)
    : QObject(&window), window_(window), settings_(settings), docking_(docking),
      startedToTray_(startedToTray), available_(&QSystemTrayIcon::isSystemTrayAvailable) {
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setIcon(ToolbarGlyphs::ProgramIcon());
    TrayIcon1->setToolTip(QStringLiteral("Quantora"));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, &TrayIcon::Activated);

    MinimizetoTray1 = new QAction(QStringLiteral("&Minimize to Tray"), &window_);
    MinimizetoTray1->setObjectName(QStringLiteral("MinimizetoTray1"));
    MinimizetoTray1->setCheckable(true);
    connect(MinimizetoTray1, &QAction::triggered, this, &TrayIcon::MinimizetoTray1Click);

    if (startedToTray_) {
        TrayIcon1->show();
    }
}

void TrayIcon::ApplySetting() {
    if (!startedToTray_) {
        TrayIcon1->setVisible(settings_.tray);
    }
    MinimizetoTray1->setChecked(settings_.tray);
}

void TrayIcon::Minimized() {
    const bool asked = settings_.tray || startedToTray_;
    if (TrayIcon1->isVisible() && asked && available_()) {
        // Hidden once the minimizing is over, so the window system sees a finished change.
        QTimer::singleShot(0, &window_, [this] {
            if (window_.isMinimized()) {
                docking_.HideFloatingWithWindow();
                window_.hide();
            }
        });
    }
}

void TrayIcon::MinimizetoTray1Click(bool checked) {
    settings_.tray = checked;
    MinimizetoTray1->setChecked(checked);
    TrayIcon1->setVisible(checked);
    startedToTray_ = false;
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
        docking_.ShowFloatingWithWindow();
    }
    window_.raise();
    window_.activateWindow();
}

} // namespace quantora
