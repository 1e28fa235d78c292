#pragma once

#include "platform/prompts.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace quantora::testing {

// A Prompts that records every beep and box in order and answers questions from a script.
// A question without a scripted answer fails the test and is answered with Cancel, so a
// loop that keeps asking cannot hang a test.
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Beep, Information, Warning, Error, RetryCancel, YesCancel };
    struct Event {
        Kind kind;
        std::string text;
        bool operator==(const Event&) const = default;
    };

    // Answers for the next questions, in order: true is Retry or Yes, false is Cancel.
    void Answer(std::initializer_list<bool> answers) {
        answers_.insert(answers_.end(), answers.begin(), answers.end());
    }

    void Beep() override { events_.push_back({Kind::Beep, {}}); }
    void Information(const std::string& text) override {
        events_.push_back({Kind::Information, text});
    }
    void Warning(const std::string& text) override { events_.push_back({Kind::Warning, text}); }
    void Error(const std::string& text) override { events_.push_back({Kind::Error, text}); }
    bool RetryCancel(const std::string& text) override {
        events_.push_back({Kind::RetryCancel, text});
        return NextAnswer(text);
    }
    bool YesCancel(const std::string& text) override {
        events_.push_back({Kind::YesCancel, text});
        return NextAnswer(text);
    }

    const std::vector<Event>& Events() const { return events_; }
    // The texts of the boxes (beeps left out), in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Event& event : events_) {
            if (event.kind != Kind::Beep) {
                texts.push_back(event.text);
            }
        }
        return texts;
    }
    bool AllAnswersUsed() const { return answers_.empty(); }

private:
    bool NextAnswer(const std::string& text) {
        if (answers_.empty()) {
            ADD_FAILURE() << "unscripted question: " << text;
            return false;
        }
        bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::vector<Event> events_;
    std::deque<bool> answers_;
};

} // namespace quantora::testing
