#pragma once

#include <functional>
#include <string>

namespace quantora {

class Prompts;
struct SettingsRecord;

// Starts the calculator the settings ask for (the desktop's own, or the program in CalcPath)
// as a program of its own, not waited for. When it cannot be started the user hears the
// information beep and reads "Unable to start the Calculator program.".
class CalculatorCommand {
public:
    // Starts one program, given as a path or a name on the search path; false on failure.
    using Starter = std::function<bool(const std::string& program)>;

    explicit CalculatorCommand(Prompts& prompts);
    // Tests start nothing real.
    void SetStarter(Starter starter) { starter_ = std::move(starter); }

    // False when the calculator could not be started (the message was shown).
    bool Run(const SettingsRecord& settings);

private:
    Prompts& prompts_;
    Starter starter_;
};

} // namespace quantora
