// quantora-cli: the converter of the Quantora window on the command line.
#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "platform/program_folder.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const quantora::ParsedCommandLine parsed = quantora::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "quantora-cli: " << parsed.error << "\n";
        return quantora::kExitUsage;
    }
    try {
        // The files of the window program beside this one: its settings and its database.
        const std::filesystem::path self = quantora::ProgramFolder::RunningProgram(argv[0]);
        const quantora::ProgramFolder folder = quantora::ProgramFolder::Choose(
            self.parent_path() / "quantora", quantora::UserFolders::FromEnvironment());
        const int status = quantora::RunCli(parsed.options, folder, std::cin, std::cout, std::cerr);
        std::cout.flush();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "quantora-cli: " << e.what() << "\n";
        return quantora::kExitUsage;
    }
}
