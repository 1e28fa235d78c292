/*
 * Drops key presses that carry Alt without Ctrl or Meta and produce printable text, when they are
 * aimed at a widget that takes typed text. All other events go on to the base filter, and
 * TextField decides which widgets count.
 */
#include "ui/main/access_key_guard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace quantora {
namespace {

bool TextField(QObject* object) {
    // A combo box counts only while it is editable.
    if (const auto* box = qobject_cast<QComboBox*>(object)) {
        return box->isEditable();
    }
    return qobject_cast<QLineEdit*>(object) != nullptr ||
           qobject_cast<QAbstractSpinBox*>(object) != nullptr ||
           qobject_cast<QTextEdit*>(object) != nullptr ||
           qobject_cast<QPlainTextEdit*>(object) != nullptr;
}

} // namespace

bool AccessKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Alt is how some desktops type characters (AltGr); those stay.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const bool altOnly = modifiers.testFlag(Qt::AltModifier) &&
                         !modifiers.testFlag(Qt::ControlModifier) &&
                         !modifiers.testFlag(Qt::MetaModifier);
    const QString text = key->text();
    // Returning true consumes the press, so the field never sees it. A bare Alt press has empty
    // text and passes.
    if (altOnly && !text.isEmpty() && text.front().isPrint() && TextField(watched)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quantora
