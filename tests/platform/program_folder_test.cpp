/*
 * Tests how the program's folder, its settings file and the user's base folders are worked out
 * from a program path and the environment. A ProgramFolder is built either directly from a path or
 * by Choose. Choose keeps files beside the program when its folder can be written, and otherwise
 * under the config and data folders of a UserFolders. UserFolders::From takes the HOME value and
 * the two XDG values as arguments, while FromEnvironment reads the live environment, which
 * ScopedVariable sets and restores around a test.
 */
#include "platform/program_folder.h"

#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace quantora {
namespace {

TEST(ProgramFolderTest, SettingsFileIsTheLowerCaseProgramNameWithIniInTheSameFolder) {
    struct Case {
        const char* program;
        const char* folder;
        const char* settings;
    };
    // The settings name drops the extension and lower-cases the rest of the file name: QVARTO.EXE
    // gives qvarto.ini and conv.bin gives conv.ini.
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
    // bin/Quantora is made absolute against current_path, so the folder is current_path()/bin and
    // the settings name is still lower-cased.
    EXPECT_EQ(folder.Folder(), std::filesystem::current_path() / "bin");
    EXPECT_EQ(folder.SettingsPath(), std::filesystem::current_path() / "bin" / "quantora.ini");
}

TEST(ProgramFolderTest, RunningProgramIsThisTestProgram) {
    const ProgramFolder folder = ProgramFolder::OfRunningProgram("ignored");
    // canonical resolves /proc/self/exe to the test binary's real path. The "ignored" argument
    // does not change the result here.
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(ProgramFolder::RunningProgram("ignored"), self);
    EXPECT_EQ(folder.Folder(), self.parent_path());
    // The settings name comes from the lower-cased name of the test binary.
    EXPECT_EQ(folder.SettingsPath().filename(), "test_platform.ini");
}

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::WriteTextFile;

TEST(UserFoldersTest, BaseFoldersComeFromXdgVariablesOrTheHomeFolder) {
    struct Case {
        const char* name;
        const char* home;
        const char* config;
        const char* data;
        const char* expectedConfig;
        const char* expectedData;
    };
    // An XDG value counts only when it is a nonempty absolute path. Otherwise config falls back to
    // home/.config and data to home/.local/share, and each of the two is decided on its own.
    const Case cases[] = {
        {"home only", "/home/ann", nullptr, nullptr, "/home/ann/.config", "/home/ann/.local/share"},
        {"both set", "/home/ann", "/cfg", "/dat", "/cfg", "/dat"},
        {"empty is unset", "/home/ann", "", "", "/home/ann/.config", "/home/ann/.local/share"},
        {"relative is ignored", "/home/ann", "cfg", "./dat", "/home/ann/.config",
         "/home/ann/.local/share"},
        {"one of each", "/home/ann", "/cfg", nullptr, "/cfg", "/home/ann/.local/share"},
    };
    for (const Case& c : cases) {
        const UserFolders folders = UserFolders::From(c.home, c.config, c.data);
        EXPECT_EQ(folders.config, fs::path(c.expectedConfig)) << c.name;
        EXPECT_EQ(folders.data, fs::path(c.expectedData)) << c.name;
    }
    // Without HOME the account's home folder is used.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(UserFolders::From(nullptr, nullptr, nullptr).config,
              fs::path(account->pw_dir) / ".config");
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // The old value is copied before setenv can overwrite the storage that getenv pointed
            // to.
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts back the old value, or removes a variable that did not exist before, so one test's
    // setting does not leak into the next.
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Copying is deleted so that no two objects restore the same variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The name is kept as a pointer, not copied, so it must outlive the object, as the string
    // literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserFoldersTest, EnvironmentIsReadAtEachCall) {
    const ScopedVariable home("HOME", "/home/bob");
    const ScopedVariable config("XDG_CONFIG_HOME", "/etc/bob");
    // A null value unsets XDG_DATA_HOME, so data falls back to the HOME set above.
    const ScopedVariable data("XDG_DATA_HOME", nullptr);
    const UserFolders folders = UserFolders::FromEnvironment();
    EXPECT_EQ(folders.config, fs::path("/etc/bob"));
    EXPECT_EQ(folders.data, fs::path("/home/bob/.local/share"));
}

class ProgramFolderChoiceTest : public ::testing::Test {
protected:
    TemporaryFolder temporary;
    // The config and data roots both lie inside the temporary folder, so Choose's fallback paths
    // can be checked exactly.
    UserFolders user{temporary / "config", temporary / "data"};
};

TEST_F(ProgramFolderChoiceTest, WritableFolderKeepsEverythingBesideTheProgram) {
    fs::create_directories(temporary / "portable");
    const ProgramFolder folder = ProgramFolder::Choose(temporary / "portable" / "Quantora", user);
    // The folder exists and can be written, so every file, settings and shipped files included,
    // lies beside the program.
    EXPECT_TRUE(folder.KeepsFilesBeside());
    EXPECT_EQ(folder.DataFolder(), temporary / "portable");
    EXPECT_EQ(folder.File("units.dat"), temporary / "portable" / "units.dat");
    EXPECT_EQ(folder.SettingsPath(), temporary / "portable" / "quantora.ini");
    EXPECT_EQ(folder.ShippedFile("default.dat"), temporary / "portable" / "default.dat");
}

// A program whose folder cannot be written keeps the user's files in the user's folders. A
// folder that does not exist cannot be written by anyone, the superuser included; one
// without write permission binds everyone else.
TEST_F(ProgramFolderChoiceTest, InstalledProgramKeepsTheUsersFilesInTheUsersFolders) {
    struct Case {
        const char* name;
        bool folderExists;
    };
    for (const Case c : {Case{"missing folder", false}, Case{"read-only folder", true}}) {
        if (c.folderExists && !testing::PermissionsBindUs()) {
            continue; // permission bits do not bind the superuser
        }
        // Each case gets its own prefix, and in the missing case bin is never created.
        const fs::path prefix = temporary / c.name;
        const fs::path bin = prefix / "bin";
        if (c.folderExists) {
            fs::create_directories(bin);
            fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
        }
        const ProgramFolder folder = ProgramFolder::Choose(bin / "Quantora", user);
        EXPECT_FALSE(folder.KeepsFilesBeside()) << c.name;
        // Folder is still the program's own folder. Only settings and data move, each into a
        // quantora subfolder of the user's folders.
        EXPECT_EQ(folder.Folder(), bin) << c.name;
        EXPECT_EQ(folder.SettingsPath(), temporary / "config" / "quantora" / "quantora.ini")
            << c.name;
        EXPECT_EQ(folder.DataFolder(), temporary / "data" / "quantora") << c.name;
        EXPECT_EQ(folder.File("units.~da"), temporary / "data" / "quantora" / "units.~da")
            << c.name;
        if (c.folderExists) {
            // Write permission is given back so that the temporary folder can be removed
            // afterwards.
            fs::permissions(bin, fs::perms::owner_all);
        }
    }
}

TEST_F(ProgramFolderChoiceTest, ShippedFileIsBesideTheProgramOrInTheSharedDataFolder) {
    const fs::path bin = temporary / "usr" / "bin";
    // bin and shared are siblings under usr: usr/bin and usr/share/quantora.
    const fs::path shared = temporary / "usr" / "share" / "quantora";
    fs::create_directories(bin);
    fs::create_directories(shared);
    // Built directly from the path rather than by Choose, so no check of whether the folder can be
    // written is involved.
    const ProgramFolder folder(bin / "quantora");

    EXPECT_EQ(folder.ShippedFile("default.dat"), bin / "default.dat"); // nowhere: beside
    WriteTextFile(shared / "default.dat", "shared");
    // When the file exists only in shared, that copy is chosen over the beside path.
    EXPECT_EQ(folder.ShippedFile("default.dat"), shared / "default.dat");
    WriteTextFile(bin / "default.dat", "beside");
    EXPECT_EQ(folder.ShippedFile("default.dat"), bin / "default.dat"); // beside comes first
}

} // namespace
} // namespace quantora
