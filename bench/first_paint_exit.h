#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

// Ends the process the moment a window is on the screen: at its first paint, once the event
// loop has finished that paint (and handed it to the display). The window start benchmarks
// time a process from its start to its end, so both programs they compare stop at the same
// point and none of them pays for closing.
class ExitAtFirstPaint : public QObject {
public:
    explicit ExitAtFirstPaint(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};
