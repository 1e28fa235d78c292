#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quantora {

// The folder that holds the program and every file it keeps beside itself: the units
// databases, their backup and the settings file. Worked out once from the program's path and
// passed to whatever needs a file, so tests can point it at a temporary folder.
class ProgramFolder {
public:
    // programPath is the full path of the program file.
    explicit ProgramFolder(const std::filesystem::path& programPath);

    // The folder of the running program (from /proc/self/exe, else from argv0).
    static ProgramFolder OfRunningProgram(const char* argv0);

    const std::filesystem::path& Folder() const { return folder_; }

    // A file of that name inside the folder.
    std::filesystem::path File(std::string_view fileName) const;

    // The settings file: the program's file name in lower case (ASCII letters only) with its
    // extension replaced by "ini", or "ini" added when it has none; the folder keeps its
    // letter case, which matters on case-sensitive file systems.
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path settingsPath_;
};

} // namespace quantora
