#pragma once

#include "platform/prompts.h"

class QWidget;

namespace quantora {

// The core's questions and messages as real modal message boxes, captioned "Quantora", over
// the window that owns them (or the screen while there is none yet).
class MessageBoxPrompts : public Prompts {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Beep() override;
    void Information(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Error(const std::string& text) override;
    bool RetryCancel(const std::string& text) override;
    bool YesCancel(const std::string& text) override;

private:
    QWidget* parent_ = nullptr;
};

} // namespace quantora
