#pragma once

#include "cli/cli_options.h"
#include "platform/program_folder.h"

#include <filesystem>
#include <iosfwd>

namespace quantora {

// Exit statuses of quantora-cli.
inline constexpr int kExitResult = 0;
inline constexpr int kExitMessage = 1; // the engine answered with a message instead of a result
inline constexpr int kExitUsage = 2;   // usage errors, unknown names, unreadable databases

// Runs one command line of quantora-cli: loads the window's settings ("quantora.ini") and
// units database from where the window keeps them (or the database from --db), then
// converts, lists or exports. Texts on the streams are UTF-8. Returns the exit status.
int RunCli(const CliOptions& options, const ProgramFolder& folder, std::istream& in,
           std::ostream& out, std::ostream& err);

} // namespace quantora
