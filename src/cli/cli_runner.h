#pragma once

#include "cli/cli_options.h"

#include <filesystem>
#include <iosfwd>

namespace quantora {

// Exit statuses of quantora-cli.
inline constexpr int kExitResult = 0;
inline constexpr int kExitMessage = 1; // the engine answered with a message instead of a result
inline constexpr int kExitUsage = 2;   // usage errors, unknown names, unreadable databases

// Runs one command line of quantora-cli: loads the settings ("quantora.ini") and the units
// database from the program folder (or the database from --db), then converts, lists or
// exports. Texts on the streams are UTF-8. Returns the exit status.
int RunCli(const CliOptions& options, const std::filesystem::path& programFolder, std::istream& in,
           std::ostream& out, std::ostream& err);

} // namespace quantora
