#include "platform/program_folder.h"

#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// Where the files of a copy laid out as given end up, with this environment.
class InstalledProgramFolderTest : public ::testing::Test {
protected:
    std::filesystem::path Make(const std::string& relative) {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        return file;
    }
    ProgramFolder For(const std::string& program, std::map<std::string, std::string> variables) {
        return ProgramFolder::ForProgram(root_ / program, [variables](const char* name) {
            const auto found = variables.find(name);
            return found != variables.end() ? found->second : std::string();
        });
    }
    testing::TemporaryFolder root_;
};

TEST_F(InstalledProgramFolderTest, CopyWithItsDatabaseBesideItKeepsEverythingThere) {
    Make("portable/default.dat");
    // Even beside an installed tree, a copy with its own database is a portable copy.
    Make("share/quantora/default.dat");
    const ProgramFolder folder = For("portable/quantora", {{"HOME", (root_ / "home").string()}});
    EXPECT_FALSE(folder.Installed());
    EXPECT_EQ(folder.SettingsPath(), root_ / "portable" / "quantora.ini");
    EXPECT_EQ(folder.File("units.dat"), root_ / "portable" / "units.dat");
    EXPECT_EQ(folder.ShippedFile("default.dat"), root_ / "portable" / "default.dat");
    EXPECT_FALSE(std::filesystem::exists(root_ / "home"));
}

TEST_F(InstalledProgramFolderTest, InstalledCopyKeepsTheUsersFilesInTheUsersFolders) {
    Make("usr/share/quantora/default.dat");
    Make("usr/share/quantora/help/index.html");
    struct Case {
        std::map<std::string, std::string> variables;
        std::string config;
        std::string data;
    };
    const std::string home = (root_ / "home").string();
    const Case cases[] = {
        {{{"HOME", home},
          {"XDG_CONFIG_HOME", (root_ / "config").string()},
          {"XDG_DATA_HOME", (root_ / "data").string()}},
         "config/quantora",
         "data/quantora"},
        // Unset or relative base folders fall back to the ones under home.
        {{{"HOME", home}}, "home/.config/quantora", "home/.local/share/quantora"},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", "relative"}, {"XDG_DATA_HOME", "relative"}},
         "home/.config/quantora",
         "home/.local/share/quantora"},
    };
    for (const Case& c : cases) {
        const ProgramFolder folder = For("usr/bin/quantora", c.variables);
        EXPECT_TRUE(folder.Installed());
        EXPECT_EQ(folder.Folder(), root_ / "usr" / "bin");
        EXPECT_EQ(folder.SettingsPath(), root_ / c.config / "quantora.ini");
        EXPECT_EQ(folder.File("units.dat"), root_ / c.data / "units.dat");
        EXPECT_EQ(folder.File("units.~da"), root_ / c.data / "units.~da");
        EXPECT_FALSE(std::filesystem::exists(root_ / c.config)) << "made only when asked";
        folder.CreateUserFolders();
        EXPECT_TRUE(std::filesystem::is_directory(root_ / c.config)) << c.config;
        EXPECT_TRUE(std::filesystem::is_directory(root_ / c.data)) << c.data;
        EXPECT_EQ(folder.ShippedFile("default.dat"),
                  root_ / "usr" / "share" / "quantora" / "default.dat");
        EXPECT_EQ(folder.ShippedFile("help"), root_ / "usr" / "share" / "quantora" / "help");
        std::filesystem::remove_all(root_ / c.config);
        std::filesystem::remove_all(root_ / c.data);
    }
    // A shipped file placed beside the installed program wins over the shared one.
    Make("usr/bin/help/index.html");
    EXPECT_EQ(For("usr/bin/quantora", {{"HOME", home}}).ShippedFile("help"),
              root_ / "usr" / "bin" / "help");
}

TEST_F(InstalledProgramFolderTest, CopyWithoutAnyDatabaseStaysPortable) {
    // A folder the program may write, with nothing installed: the first run there reports the
    // missing database beside the program, where the user would put it.
    std::filesystem::create_directory(root_ / "bare");
    const ProgramFolder folder = For("bare/quantora", {{"HOME", (root_ / "home").string()}});
    EXPECT_FALSE(folder.Installed());
    EXPECT_EQ(folder.ShippedFile("default.dat"), root_ / "bare" / "default.dat");
}

} // namespace
} // namespace quantora
