#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quantora::testing {

// Answers the modal windows a test makes the program open. A modal window blocks the test in
// its exec() until it closes, so the answers are queued first and run from the event loop:
// each queued answer runs once, on the next modal window that opens, and is expected to close
// it. One poller serves every test of the program, so answers queued by different helpers are
// used strictly in the order they were queued, and a window opened from inside an answer (a
// dialog that opens another) gets the next answer.
//
// Faults of the test are reported instead of hanging it: an answer with no window to take it
// for five seconds, and a window still open five seconds after its answer, which is closed.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() : owner_(Poller::Get().NewOwner()) {}
    ~ModalAnswers() { Poller::Get().Drop(owner_); }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // Queues `answer` for the next modal window not yet answered.
    void Then(Answer answer) { Poller::Get().Queue(owner_, std::move(answer)); }
    // Whether every answer queued here has run.
    bool AllUsed() const { return !Poller::Get().HasQueued(owner_); }

    // The answers queued without an object of their own (see OnNextModal); they are dropped
    // when the next test starts, so one test's leftovers never answer another's windows.
    static constexpr int kTestOwner = 0;
    static void Queue(Answer answer) { Poller::Get().Queue(kTestOwner, std::move(answer)); }

private:
    class Poller {
    public:
        static Poller& Get() {
            static Poller poller;
            return poller;
        }

        int NewOwner() { return ++lastOwner_; }

        void Queue(int owner, Answer answer) {
            Start();
            QElapsedTimer queued;
            queued.start();
            pending_.push_back({owner, std::move(answer), queued});
        }

        bool HasQueued(int owner) const {
            return std::any_of(pending_.begin(), pending_.end(),
                               [owner](const Pending& p) { return p.owner == owner; });
        }

        void Drop(int owner) {
            std::erase_if(pending_, [owner](const Pending& p) { return p.owner == owner; });
        }

        void StartOfTest() {
            Drop(kTestOwner);
            answered_.clear();
        }

    private:
        static constexpr qint64 kPatienceMs = 5000;

        struct Pending {
            int owner;
            Answer answer;
            QElapsedTimer queued;
        };
        // A window whose answer ran (or is running: then `since` is not yet started).
        struct Answered {
            QPointer<QWidget> window;
            QElapsedTimer since;
        };

        // The timer belongs to the application object, so it goes with it at the end.
        void Start() {
            if (timer_ == nullptr) {
                timer_ = new QTimer(qApp);
                timer_->setInterval(10);
                QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
            }
            if (!timer_->isActive()) {
                timer_->start();
            }
        }

        void Poll() {
            CloseWindowsLeftOpen();
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && !IsAnswered(modal) && !pending_.empty()) {
                Pending next = std::move(pending_.front());
                pending_.pop_front();
                answered_.push_back({modal, {}});
                // Run from a timer of its own: this poll's timer does not fire again until
                // it returns, and the answer may open a window that needs the poll.
                QTimer::singleShot(0, modal, [this, modal, answer = std::move(next.answer)] {
                    const QPointer<QWidget> window = modal;
                    answer(modal);
                    for (Answered& entry : answered_) {
                        if (entry.window == window && !entry.since.isValid()) {
                            entry.since.start();
                        }
                    }
                });
                return;
            }
            if (!pending_.empty() && pending_.front().queued.hasExpired(kPatienceMs)) {
                ADD_FAILURE() << "no modal window opened for a queued answer";
                pending_.pop_front();
            }
        }

        bool IsAnswered(const QWidget* modal) const {
            return std::any_of(answered_.begin(), answered_.end(),
                               [modal](const Answered& a) { return a.window == modal; });
        }

        void CloseWindowsLeftOpen() {
            std::vector<QPointer<QWidget>> leftOpen;
            std::erase_if(answered_, [&leftOpen](const Answered& a) {
                if (a.window.isNull()) {
                    return true;
                }
                if (!a.since.isValid()) {
                    return false; // its answer is still running
                }
                if (!a.window->isVisible()) {
                    return true;
                }
                if (a.since.hasExpired(kPatienceMs)) {
                    leftOpen.push_back(a.window);
                    return true;
                }
                return false;
            });
            for (const QPointer<QWidget>& window : leftOpen) {
                ADD_FAILURE() << "the answer left " << window->metaObject()->className() << " "
                              << window->objectName().toStdString() << " open";
                if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
                    dialog->reject();
                } else {
                    window->close();
                }
            }
        }

        QPointer<QTimer> timer_;
        std::deque<Pending> pending_;
        std::vector<Answered> answered_;
        int lastOwner_ = kTestOwner;
    };

    class TestStart : public ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { Poller::Get().StartOfTest(); }
    };

public:
    static bool Listening() {
        static const bool listening = [] {
            ::testing::UnitTest::GetInstance()->listeners().Append(new TestStart);
            return true;
        }();
        return listening;
    }

private:
    int owner_;
};

inline const bool kModalAnswersListening = ModalAnswers::Listening();

// Runs `steps` on the next modal window, which must be a dialog; the steps close it.
inline void OnNextModal(std::function<void(QDialog&)> steps) {
    ModalAnswers::Queue([steps = std::move(steps)](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "not a dialog: " << modal->metaObject()->className();
        steps(*dialog);
    });
}

// Runs `answer` on the next modal window, whatever its kind; the answer closes it.
inline void OnNextModal(std::function<void(QWidget*)> answer) {
    ModalAnswers::Queue(std::move(answer));
}

} // namespace quantora::testing
