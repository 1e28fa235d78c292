#pragma once

#include <QObject>

class QKeySequence;
class QMainWindow;

namespace quantora {

// A text field or a list binds keys of its own (Ctrl+A, Ctrl+Del, Ctrl+C and the like) that the
// window's menus use for their commands; in the window's controls the enabled commands of the
// menus come first. Installed on each control that takes the keyboard.
class MenuShortcutsFirst : public QObject {
    Q_OBJECT
public:
    explicit MenuShortcutsFirst(QMainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether an enabled command of the menu bar or of the window itself has these keys.
    bool IsMenuShortcut(const QKeySequence& keys) const;

    QMainWindow& window_;
};

} // namespace quantora
