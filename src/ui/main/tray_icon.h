#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QAction;

namespace quantora {

class TForm1;

// The icon in the desktop's notification area, `TrayIcon1`, with the hint "Quantora", and
// "&Minimize to Tray" of the view menu. While the icon shows and minimizing to the tray is
// asked for (the setting `tray`, or the program started with the argument "tray"), minimizing
// the window hides it, leaving only the icon; a double click (or a click, where the desktop
// reports only that) brings it back. A desktop
// without a notification area keeps the minimized window where the user can find it.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(TForm1& window);

    QSystemTrayIcon* TrayIcon1 = nullptr;
    QAction* MinimizetoTray1 = nullptr;

    // After the settings are loaded: the icon and the menu item as `tray` says (the icon
    // stays when the program was started to the tray).
    void ApplySetting();
    // The window was minimized.
    void Minimized();
    // Whether the desktop has a notification area; tests replace the question.
    void SetTrayAvailable(std::function<bool()> available) { available_ = std::move(available); }

    void MinimizetoTray1Click(bool checked);
    void Activated(QSystemTrayIcon::ActivationReason reason);

private:
    TForm1& window_;
    std::function<bool()> available_;
};

} // namespace quantora
