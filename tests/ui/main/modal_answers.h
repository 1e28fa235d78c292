#pragma once

#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace quantora::testing {

// Answers the modal dialogs a command opens, in order: each answer runs once on the next
// modal dialog that appears and is expected to close it. Answers left over when the command
// returned mean a dialog that never came.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal->property("answered").toBool() || answers_.empty()) {
                return;
            }
            modal->setProperty("answered", true);
            Answer answer = std::move(answers_.front());
            answers_.pop_front();
            answer(modal);
        });
        timer_.start();
    }

    void Then(Answer answer) { answers_.push_back(std::move(answer)); }
    bool AllUsed() const { return answers_.empty(); }

private:
    QTimer timer_;
    std::deque<Answer> answers_;
};

} // namespace quantora::testing
