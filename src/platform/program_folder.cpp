/*
 * Works out where the program's files live from the executable's path and the user's XDG folders.
 * The constructor places everything beside the program. Choose then moves the working data and the
 * settings file into the user's folders when the program's folder cannot be written. File,
 * ShippedFile and SettingsPath only join names onto those fixed folders.
 */
#include "platform/program_folder.h"

#include "core/text/name_folding.h"

#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace quantora {

namespace {

namespace fs = std::filesystem;

// The name of the program's own folder inside the user's config and data folders.
constexpr const char* kUserFolderName = "quantora";

fs::path AbsoluteProgram(const fs::path& programPath) {
    return programPath.is_absolute() ? programPath : fs::absolute(programPath);
}

// replace_extension swaps the last extension or adds one. So a folded name "a.b.c" keeps "a.b" and
// gets ".ini", and a name without a dot just gets ".ini".
fs::path SettingsName(const fs::path& program) {
    fs::path name = FoldName(program.filename().string());
    name.replace_extension(".ini");
    return name;
}

// A base folder variable counts only when it holds an absolute path; anything else is as if
// it were unset.
fs::path BaseFolder(const char* variable, const fs::path& fallback) {
    if (variable != nullptr && *variable != '\0' && fs::path(variable).is_absolute()) {
        return variable;
    }
    return fallback;
}

// Creating a file in the folder takes both write and search permission; access checks them for the
// real user and group.
bool CanWrite(const fs::path& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

UserFolders UserFolders::From(const char* home, const char* xdgConfigHome,
                              const char* xdgDataHome) {
    // Home falls back from the argument, to the account's password-database entry, to the root
    // folder, so it is never empty.
    fs::path homeFolder;
    if (home != nullptr && *home != '\0') {
        homeFolder = home;
    } else if (const passwd* account = ::getpwuid(::getuid());
               account != nullptr && account->pw_dir != nullptr) {
        homeFolder = account->pw_dir;
    } else {
        homeFolder = "/";
    }
    return UserFolders{BaseFolder(xdgConfigHome, homeFolder / ".config"),
                       BaseFolder(xdgDataHome, homeFolder / ".local" / "share")};
}

UserFolders UserFolders::FromEnvironment() {
    return From(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME"));
}

ProgramFolder::ProgramFolder(const fs::path& programPath) {
    const fs::path program = AbsoluteProgram(programPath);
    folder_ = program.parent_path();
    dataFolder_ = folder_;
    // For /usr/bin/quantora this is /usr/share/quantora.
    sharedFolder_ = folder_.parent_path() / "share" / kUserFolderName;
    settingsPath_ = folder_ / SettingsName(program);
}

ProgramFolder ProgramFolder::Choose(const fs::path& programPath, const UserFolders& user) {
    ProgramFolder chosen(programPath);
    // Only the data folder and the settings path move, and the settings keep their file name.
    // Shipped files are still looked up beside the program and in its shared folder.
    if (!CanWrite(chosen.folder_)) {
        chosen.dataFolder_ = user.data / kUserFolderName;
        chosen.settingsPath_ = user.config / kUserFolderName / chosen.settingsPath_.filename();
    }
    return chosen;
}

fs::path ProgramFolder::RunningProgram(const char* argv0) {
    std::error_code error;
    // When /proc/self/exe cannot be read, argv0 (or the bare program name) is made absolute with
    // weakly_canonical. If that fails too, the given path stays, and the constructor makes it
    // absolute.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        const fs::path given = argv0 != nullptr ? argv0 : "quantora";
        self = fs::weakly_canonical(given, error);
        if (error) {
            self = given;
        }
    }
    return self;
}

ProgramFolder ProgramFolder::OfRunningProgram(const char* argv0) {
    return Choose(RunningProgram(argv0), UserFolders::FromEnvironment());
}

fs::path ProgramFolder::File(std::string_view fileName) const {
    return dataFolder_ / fs::path(fileName);
}

fs::path ProgramFolder::ShippedFile(std::string_view fileName) const {
    const fs::path beside = folder_ / fs::path(fileName);
    if (IsFile(beside)) {
        return beside;
    }
    const fs::path shared = sharedFolder_ / fs::path(fileName);
    return IsFile(shared) ? shared : beside;
}

} // namespace quantora
