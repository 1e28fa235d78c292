#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QAction;

namespace quantora {

class ToolbarDocking;
struct SettingsRecord;

// The icon in the desktop's notification area, `TrayIcon1`, with the hint "Quantora", and
// "&Minimize to Tray" of the view menu. While the icon shows and minimizing to the tray is
// asked for (the setting `tray`, or the program started with the argument "tray"), minimizing
// the window hides it, leaving only the icon; a double click (or a click, where the desktop
// reports only that) brings it back. A desktop
// without a notification area keeps the minimized window where the user can find it.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // `startedToTray`: the program was started with the argument "tray". Floating toolbars of
    // `docking` go to the tray with the window and come back with it.
    TrayIcon(QWidget& window, SettingsRecord& settings, ToolbarDocking& docking,
             bool startedToTray);

    QSystemTrayIcon* TrayIcon1 = nullptr;
    QAction* MinimizetoTray1 = nullptr;

    // After the settings are loaded: the icon and the menu item as `tray` says (the icon
    // stays when the program was started to the tray).
    void ApplySetting();
    // The window was minimized.
    void Minimized();
    // Whether the desktop has a notification area; tests replace the question.
    void SetTrayAvailable(std::function<bool()> available) { available_ = std::move(available); }
    // Started with the argument "tray", and the menu item not used since.
    bool StartedToTray() const { return startedToTray_; }

    void MinimizetoTray1Click(bool checked);
    void Activated(QSystemTrayIcon::ActivationReason reason);

private:
    QWidget& window_;
    SettingsRecord& settings_;
    ToolbarDocking& docking_;
    bool startedToTray_;
    std::function<bool()> available_;
};

} // namespace quantora
