#pragma once

#include <string>

namespace quantora {

// The message boxes the core may need: it never shows a window itself, it asks through this.
// The window implements it with real modal boxes; tests script the answers. Every text is code
// page 1252, like all text of the core. The beep is separate because only some messages are
// preceded by it; callers that want it call Beep() first.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The system's information beep.
    virtual void Beep() = 0;

    // Message boxes with one OK button and an information, a warning or an error icon.
    virtual void Information(const std::string& text) = 0;
    virtual void Warning(const std::string& text) = 0;
    virtual void Error(const std::string& text) = 0;

    // A box with the caption "Quantora", a warning icon and the buttons Retry and Cancel.
    // True when the user chose Retry.
    virtual bool RetryCancel(const std::string& text) = 0;

    // A confirmation with the buttons Yes and Cancel. True when the user chose Yes.
    virtual bool YesCancel(const std::string& text) = 0;
};

} // namespace quantora
