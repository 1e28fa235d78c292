#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quantora {
namespace {

TEST(ProgramFolderTest, SettingsFileIsTheLowerCaseProgramNameWithIniInTheSameFolder) {
    struct Case {
        const char* program;
        const char* folder;
        const char* settings;
    };
    const Case cases[] = {
        {"/opt/quantora/quantora", "/opt/quantora", "/opt/quantora/quantora.ini"},
        // Only the file name is lower-cased: the folder may differ from its lower-case form.
        {"/Home/Ann/Apps/Quantora", "/Home/Ann/Apps", "/Home/Ann/Apps/quantora.ini"},
        {"/Apps/QVARTO.EXE", "/Apps", "/Apps/qvarto.ini"},
        {"/apps/conv.bin", "/apps", "/apps/conv.ini"},
        // Non-ASCII bytes of a UTF-8 name are left alone.
        {"/apps/\xC3\x89T\xC3\x89", "/apps", "/apps/\xC3\x89t\xC3\x89.ini"},
    };
    for (const Case& c : cases) {
        const ProgramFolder folder{std::filesystem::path(c.program)};
        EXPECT_EQ(folder.Folder(), std::filesystem::path(c.folder)) << c.program;
        EXPECT_EQ(folder.SettingsPath(), std::filesystem::path(c.settings)) << c.program;
    }
}

TEST(ProgramFolderTest, FilesLieInTheProgramsFolder) {
    const ProgramFolder folder{std::filesystem::path("/Apps/Quantora/quantora")};
    EXPECT_EQ(folder.File("units.dat"), std::filesystem::path("/Apps/Quantora/units.dat"));
    EXPECT_EQ(folder.File("units.~da"), std::filesystem::path("/Apps/Quantora/units.~da"));
}

TEST(ProgramFolderTest, RelativeProgramPathIsTakenFromTheWorkingFolder) {
    const ProgramFolder folder{std::filesystem::path("bin/Quantora")};
    EXPECT_EQ(folder.Folder(), std::filesystem::current_path() / "bin");
    EXPECT_EQ(folder.SettingsPath(), std::filesystem::current_path() / "bin" / "quantora.ini");
}

TEST(ProgramFolderTest, RunningProgramIsThisTestProgram) {
    const ProgramFolder folder = ProgramFolder::OfRunningProgram("ignored");
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(folder.Folder(), self.parent_path());
    EXPECT_EQ(folder.SettingsPath().filename(), "test_platform.ini");
}

} // namespace
} // namespace quantora
