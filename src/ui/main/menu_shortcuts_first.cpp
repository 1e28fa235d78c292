/*
 * Lets the window's menu commands win over keys that a focused control would otherwise claim. On a
 * shortcut-override event, the filter looks for an enabled action bound to the same key
 * combination and, if there is one, ignores the event so the shortcut goes to the menu.
 */
#include "ui/main/menu_shortcuts_first.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace quantora {

MenuShortcutsFirst::MenuShortcutsFirst(QMainWindow& window) : QObject(&window), window_(window) {}

bool MenuShortcutsFirst::IsMenuShortcut(const QKeySequence& keys) const {
    QList<QAction*> pending = window_.menuBar()->actions();
    pending += window_.actions();
    // Walks the menu tree without recursion: each submenu's actions join the pending list, so
    // nested menus are searched too.
    while (!pending.isEmpty()) {
        QAction* action = pending.takeLast();
        if (action->menu() != nullptr) {
            pending += action->menu()->actions();
        }
        if (action->isEnabled() && action->shortcuts().contains(keys)) {
            return true;
        }
    }
    return false;
}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsMenuShortcut(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quantora
