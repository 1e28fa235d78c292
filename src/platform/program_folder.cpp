#include "platform/program_folder.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace quantora {

namespace {

namespace fs = std::filesystem;

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

fs::path Absolute(const fs::path& path) {
    return path.is_absolute() ? path : fs::absolute(path);
}

fs::path SettingsName(const fs::path& programPath) {
    fs::path settingsName = LowerAscii(programPath.filename().string());
    settingsName.replace_extension(".ini");
    return settingsName;
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback under home.
fs::path BaseFolder(const ProgramFolder::Environment& environment, const char* variable,
                    const char* fallback) {
    const fs::path given = environment(variable);
    if (given.is_absolute()) {
        return given;
    }
    fs::path home = environment("HOME");
    if (!home.is_absolute()) {
        home = fs::temp_directory_path();
    }
    return home / fallback;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

} // namespace

ProgramFolder::ProgramFolder(const fs::path& programPath) {
    const fs::path absolute = Absolute(programPath);
    folder_ = absolute.parent_path();
    dataFolder_ = folder_;
    sharedFolder_ = folder_;
    settingsPath_ = folder_ / SettingsName(absolute);
}

ProgramFolder::ProgramFolder(const fs::path& programPath, UserFolders user) : installed_(true) {
    const fs::path absolute = Absolute(programPath);
    folder_ = absolute.parent_path();
    dataFolder_ = std::move(user.data);
    sharedFolder_ = std::move(user.shared);
    settingsPath_ = user.config / SettingsName(absolute);
}

ProgramFolder ProgramFolder::ForProgram(const fs::path& programPath,
                                        const Environment& environment) {
    const fs::path folder = Absolute(programPath).parent_path();
    const fs::path shared = (folder.parent_path() / "share" / "quantora").lexically_normal();
    const bool shippedBeside = Exists(folder / "default.dat");
    const bool shippedShared = Exists(shared / "default.dat");
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    if (writable && (shippedBeside || !shippedShared)) {
        return ProgramFolder(programPath);
    }
    UserFolders user{BaseFolder(environment, "XDG_CONFIG_HOME", ".config") / "quantora",
                     BaseFolder(environment, "XDG_DATA_HOME", ".local/share") / "quantora", shared};
    return ProgramFolder(programPath, std::move(user));
}

ProgramFolder ProgramFolder::OfRunningProgram(const char* argv0, std::string_view programName) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        const fs::path given = argv0 != nullptr ? argv0 : "quantora";
        self = fs::weakly_canonical(given, error);
        if (error) {
            self = given;
        }
    }
    if (!programName.empty()) {
        self.replace_filename(fs::path(programName));
    }
    return ForProgram(self, [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    });
}

void ProgramFolder::CreateUserFolders() const {
    // A folder that cannot be made shows up later as the failure to save into it, with its
    // message and the choice to retry.
    std::error_code error;
    fs::create_directories(settingsPath_.parent_path(), error);
    fs::create_directories(dataFolder_, error);
}

fs::path ProgramFolder::File(std::string_view fileName) const {
    return dataFolder_ / fs::path(fileName);
}

fs::path ProgramFolder::ShippedFile(std::string_view fileName) const {
    const fs::path beside = folder_ / fs::path(fileName);
    if (!installed_ || Exists(beside)) {
        return beside;
    }
    return sharedFolder_ / fs::path(fileName);
}

} // namespace quantora
