#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quantora {

// The folders the desktop gives a user for settings and for data (XDG base directories):
// $XDG_CONFIG_HOME and $XDG_DATA_HOME when set to absolute paths, else ~/.config and
// ~/.local/share.
struct UserFolders {
    std::filesystem::path config;
    std::filesystem::path data;

    // From the given variables (nullptr or empty: unset); home is $HOME, or the account's home
    // folder when that is unset too.
    static UserFolders From(const char* home, const char* xdgConfigHome, const char* xdgDataHome);
    // From this process's environment.
    static UserFolders FromEnvironment();
};

// Where the program finds its files. A program in a folder it may write (a build folder, a
// portable copy) keeps everything beside itself: the units databases, their backups and the
// settings file. An installed program (its folder belongs to the system) keeps the settings
// file in the user's config folder and the units database in the user's data folder, both in
// a "quantora" folder, and reads the shipped database from beside itself or from the shared
// data of its installation (<prefix>/share/quantora for a program in <prefix>/bin). The choice
// is made once, when the object is made; tests give it temporary folders.
class ProgramFolder {
public:
    // Everything beside the program; programPath is the full path of the program file.
    explicit ProgramFolder(const std::filesystem::path& programPath);

    // Beside the program when its folder can be written, else in the user's folders.
    static ProgramFolder Choose(const std::filesystem::path& programPath, const UserFolders& user);

    // The full path of the running program (from /proc/self/exe, else from argv0).
    static std::filesystem::path RunningProgram(const char* argv0);
    // Choose for the running program and this process's environment.
    static ProgramFolder OfRunningProgram(const char* argv0);

    // The folder that holds the program.
    const std::filesystem::path& Folder() const { return folder_; }
    // True when the user's files are kept beside the program.
    bool KeepsFilesBeside() const { return dataFolder_ == folder_; }

    // The folder of the working database and its backups, and a file of that name in it.
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    std::filesystem::path File(std::string_view fileName) const;

    // A file shipped with the program (the default database): beside the program if it is
    // there, else in the installation's shared data folder if it is there, else (missing
    // everywhere) the path beside the program.
    std::filesystem::path ShippedFile(std::string_view fileName) const;

    // The settings file: the program's file name in lower case (ASCII letters only) with its
    // extension replaced by "ini", or "ini" added when it has none; the folder keeps its
    // letter case, which matters on case-sensitive file systems.
    const std::filesystem::path& SettingsPath() const { return settingsPath_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path dataFolder_;
    std::filesystem::path sharedFolder_;
    std::filesystem::path settingsPath_;
};

} // namespace quantora
