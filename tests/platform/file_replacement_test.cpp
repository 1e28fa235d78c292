#include "platform/file_replacement.h"

#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

// A writer that puts `contents` into the temporary file, as a stream's write and close would.
std::function<void(const fs::path&)> Writes(const std::string& contents) {
    return [contents](const fs::path& temporary) { WriteTextFile(temporary, contents); };
}

class FileReplacementTest : public ::testing::Test {
protected:
    std::vector<std::string> FolderContents() const { return folder.Contents(); }

    TemporaryFolder folder;
    fs::path file = folder / "units.dat";
};

TEST_F(FileReplacementTest, NewFileTakesTheContentsAndTheOldOnesPermissions) {
    const fs::perms modes[] = {
        fs::perms::owner_read | fs::perms::owner_write,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
            fs::perms::others_read,
        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
        fs::perms::owner_read, // a read-only file stays read-only: the folder decides
    };
    for (const fs::perms mode : modes) {
        WriteTextFile(file, "old");
        fs::permissions(file, mode);
        ReplaceFile(file, Writes("new contents"));
        EXPECT_EQ(ReadTextFile(file), "new contents");
        EXPECT_EQ(fs::status(file).permissions(), mode) << static_cast<int>(mode);
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(FileReplacementTest, FileThatDidNotExistGetsThePermissionsOfNewFiles) {
    const mode_t mask = ::umask(022);
    ReplaceFile(file, Writes("first"));
    ::umask(mask);
    EXPECT_EQ(ReadTextFile(file), "first");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FileReplacementTest, LinksStayLinksAndTheFileTheyNameIsReplaced) {
    fs::create_directory(folder / "real");
    const fs::path real = folder / "real" / "units.dat";
    struct Case {
        const char* name;
        fs::path linkTarget; // what the link in the folder says
        bool targetExists;
    };
    const Case cases[] = {
        {"absolute link", real, true},
        {"relative link", fs::path("real") / "units.dat", true},
        {"dangling link", real, false},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        fs::remove(real);
        if (c.targetExists) {
            WriteTextFile(real, "old");
            fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        }
        fs::create_symlink(c.linkTarget, file);
        ReplaceFile(file, Writes("new"));
        EXPECT_TRUE(fs::is_symlink(file)) << c.name;
        EXPECT_EQ(fs::read_symlink(file), c.linkTarget) << c.name;
        EXPECT_EQ(ReadTextFile(real), "new") << c.name;
        EXPECT_EQ(FolderContents(), (std::vector<std::string>{"real", "units.dat"})) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), {}), 1) << c.name;
    }

    // A link through another link: the last file in the chain is replaced.
    fs::remove(file);
    WriteTextFile(real, "old");
    fs::create_symlink(real, folder / "middle");
    fs::create_symlink("middle", file);
    ReplaceFile(file, Writes("through two links"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(folder / "middle"));
    EXPECT_EQ(ReadTextFile(real), "through two links");
}

TEST_F(FileReplacementTest, LinkLoopIsRefused) {
    fs::create_symlink("other", file);
    fs::create_symlink("units.dat", folder / "other");
    EXPECT_THROW(ReplaceFile(file, Writes("never")), std::system_error);
    EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(FileReplacementTest, FailureAnywhereLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> write;
        bool targetIsFolder;
    };
    const Case cases[] = {
        {"writer throws after writing half",
         [](const fs::path& temporary) {
             WriteTextFile(temporary, "half");
             throw std::system_error(ENOSPC, std::generic_category(), "disk full");
         },
         false},
        {"writer throws before creating anything",
         [](const fs::path&) { throw std::runtime_error("no stream"); }, false},
        {"rename over a folder fails", Writes("new"), true},
    };
    for (const Case& c : cases) {
        fs::remove_all(file);
        if (c.targetIsFolder) {
            fs::create_directory(file);
        } else {
            WriteTextFile(file, "old");
        }
        EXPECT_ANY_THROW(ReplaceFile(file, c.write)) << c.name;
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"}) << c.name;
        if (!c.targetIsFolder) {
            EXPECT_EQ(ReadTextFile(file), "old") << c.name;
        }
    }
}

TEST_F(FileReplacementTest, FolderThatRefusesWritesLeavesTheOldFile) {
    if (!testing::PermissionsBindUs()) {
        GTEST_SKIP() << "permission bits do not bind the superuser";
    }
    WriteTextFile(file, "old");
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    bool written = false;
    EXPECT_THROW(ReplaceFile(file, [&](const fs::path&) { written = true; }), std::system_error);
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTextFile(file), "old");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileReplacementTest, LeftoversOfEndedSavesAreRemovedAndRunningOnesKept) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> removed = {
        "units.dat.~" + ended + "-0",
        "units.dat.~" + ended + "-17",
        "units.dat.~" + ended, // the name an earlier version used
        "units.dat.~" + self + "-3",
    };
    const std::vector<std::string> kept = {
        "units.dat.~" + running + "-0", // a save under way in another program
        "units.dat.~backup",
        "units.dat.~" + ended + "-x",
        "units.dat.~-5",
        "units.~da",
        "units.dat.damaged",
        "quantora.ini.~" + ended + "-0", // another file's: left to that file's saves
    };
    for (const std::string& name : removed) {
        WriteTextFile(folder / name, "half");
    }
    for (const std::string& name : kept) {
        WriteTextFile(folder / name, "keep");
    }
    ReplaceFile(file, Writes("new"));
    std::vector<std::string> expected = kept;
    expected.push_back("units.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderContents(), expected);
}

} // namespace
} // namespace quantora
