#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quantora {

// The folders of the program's files, worked out once at start and passed to whatever needs a
// file, so tests can point them at a temporary folder.
//
// A copy that runs from its own folder (a build folder, a portable copy) keeps everything
// beside the program: the units databases, their backup and the settings file. An installed
// copy (the program in <prefix>/bin with its shipped files in <prefix>/share/quantora, or a
// folder the user cannot write) keeps the settings file in $XDG_CONFIG_HOME/quantora and the
// user's databases in $XDG_DATA_HOME/quantora, and reads the shipped files from beside the
// program or from the shared folder.
class ProgramFolder {
public:
    // A copy that keeps everything beside the program; programPath is the full path of the
    // program file.
    explicit ProgramFolder(const std::filesystem::path& programPath);

    // The folders of an installed copy.
    struct UserFolders {
        std::filesystem::path config; // the settings file
        std::filesystem::path data;   // units.dat and its companions
        std::filesystem::path shared; // the shipped files that are not beside the program
    };
    ProgramFolder(const std::filesystem::path& programPath, UserFolders user);

    // Reads an environment variable; empty when it is not set.
    using Environment = std::function<std::string(const char*)>;

    // Decides between the two for the program at programPath: installed when no default.dat
    // lies beside it and <folder>/../share/quantora holds one, or when its folder cannot be
    // written.
    static ProgramFolder ForProgram(const std::filesystem::path& programPath,
                                    const Environment& environment);

    // The folders of the running program (from /proc/self/exe, else from argv0). A program
    // that works with another program's files (the command-line converter reads the window's)
    // gives that program's file name.
    static ProgramFolder OfRunningProgram(const char* argv0, std::string_view programName = {});

    // The folder of the program file.
    const std::filesystem::path& Folder() const { return folder_; }

    // A file of the user's by that name (units.dat, units.~da, a kept damaged file).
    std::filesystem::path File(std::string_view fileName) const;

    // A file shipped with the program (default.dat, the help pages): beside the program when it
    // is there, otherwise in the shared folder of an installed copy.
    std::filesystem::path ShippedFile(std::string_view fileName) const;

    // The settings file: the program's file name in lower case (ASCII letters only) with its
    // extension replaced by "ini", or "ini" added when it has none; the folder keeps its
    // letter case, which matters on case-sensitive file systems.
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }

    bool Installed() const { return installed_; }

    // Creates the folders of the settings file and the user's databases where they are missing,
    // for a program that will write them (the command-line converter only reads).
    void CreateUserFolders() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path dataFolder_;
    std::filesystem::path sharedFolder_;
    std::filesystem::path settingsPath_;
    bool installed_ = false;
};

} // namespace quantora
