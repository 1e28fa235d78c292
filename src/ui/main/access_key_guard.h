#pragma once

#include <QObject>

namespace quantora {

// An Alt+letter is meant for an access key. One that matches none would otherwise reach the
// focused text field and be typed into it (and in the quantity field, converted); the guard
// swallows it there. Keys that do match an access key never get this far: the shortcut takes
// them first. Installed once on the application, it covers every window and dialog.
class AccessKeyGuard : public QObject {
    Q_OBJECT
public:
    explicit AccessKeyGuard(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quantora
