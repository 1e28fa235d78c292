#include "platform/program_folder.h"

#include <system_error>

namespace quantora {

namespace {

std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

ProgramFolder::ProgramFolder(const std::filesystem::path& programPath) {
    const std::filesystem::path absolute =
        programPath.is_absolute() ? programPath : std::filesystem::absolute(programPath);
    folder_ = absolute.parent_path();
    std::filesystem::path settingsName = LowerAscii(absolute.filename().string());
    settingsName.replace_extension(".ini");
    settingsPath_ = folder_ / settingsName;
}

ProgramFolder ProgramFolder::OfRunningProgram(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        const std::filesystem::path given = argv0 != nullptr ? argv0 : "quantora";
        self = std::filesystem::weakly_canonical(given, error);
        if (error) {
            self = given;
        }
    }
    return ProgramFolder(self);
}

std::filesystem::path ProgramFolder::File(std::string_view fileName) const {
    return folder_ / std::filesystem::path(fileName);
}

} // namespace quantora
