#include "platform/program_folder.h"

#include "core/text/name_folding.h"

#include <system_error>

namespace quantora {

ProgramFolder::ProgramFolder(const std::filesystem::path& programPath) {
    const std::filesystem::path absolute =
        programPath.is_absolute() ? programPath : std::filesystem::absolute(programPath);
    folder_ = absolute.parent_path();
    std::filesystem::path settingsName = FoldName(absolute.filename().string());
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
