/*
 * Tests ReplaceFile, which saves a file by handing a writer callback the path of a temporary file
 * and then putting that file in place of the target. Each test builds a target in a fresh
 * TemporaryFolder, runs ReplaceFile with a writer, then checks the target's contents, mode, owner
 * and links, and that no stray temporary file is left in the folder. The cleanup tests show how
 * the temporary file is named: a hidden prefix, the target's file name, the saving process's id
 * and a lowercase hexadecimal part. Leftovers of ended processes are removed on the next save.
 */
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
    // The lambda captures contents by value, so the writer still holds the text after the caller's
    // temporary string is gone, as when Writes("new") is passed straight into ReplaceFile.
    return [contents](const fs::path& temporary) { WriteTextFile(temporary, contents); };
}

class FileReplacementTest : public ::testing::Test {
protected:
    std::vector<std::string> FolderContents() const { return folder.Contents(); }

    TemporaryFolder folder;
    // Declared after folder because members are initialized in declaration order and this path is
    // built from folder.
    fs::path file = folder / "units.dat";
};

TEST_F(FileReplacementTest, NewFileTakesTheContentsAndTheOldOnesPermissions) {
    // The modes cover a private file, a shared one, an executable one and a read-only one, and
    // each must come through the save unchanged.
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
        // The mode is streamed as an int so that a failure shows which of the cases broke.
        EXPECT_EQ(fs::status(file).permissions(), mode) << static_cast<int>(mode);
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
        // Makes the file writable again so that the next iteration can write "old" into it,
        // whatever mode the previous case left.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(FileReplacementTest, FileThatDidNotExistGetsThePermissionsOfNewFiles) {
    // The umask is process-wide, so it is set to 022 only around the call and restored at once.
    // Under 022 a file requested as 0666 becomes 0644, which is the owner read/write, group read,
    // others read mode expected below.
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
    // Each case starts from scratch. Removing file deletes the link itself, not what it names, and
    // real is removed so that the dangling case has no target.
    for (const Case& c : cases) {
        fs::remove(file);
        fs::remove(real);
        if (c.targetExists) {
            WriteTextFile(real, "old");
            fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        }
        // create_symlink stores linkTarget exactly as given, so the relative case resolves against
        // the link's own folder and read_symlink can compare the stored text exactly.
        fs::create_symlink(c.linkTarget, file);
        ReplaceFile(file, Writes("new"));
        EXPECT_TRUE(fs::is_symlink(file)) << c.name;
        EXPECT_EQ(fs::read_symlink(file), c.linkTarget) << c.name;
        // In the dangling case nothing existed at real before, so the save creates real through
        // the link.
        EXPECT_EQ(ReadTextFile(real), "new") << c.name;
        EXPECT_EQ(FolderContents(), (std::vector<std::string>{"real", "units.dat"})) << c.name;
        // Exactly one entry in real's folder means no temporary file was left beside the replaced
        // file.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), {}), 1) << c.name;
    }

    // A link through another link: the last file in the chain is replaced.
    fs::remove(file);
    WriteTextFile(real, "old");
    fs::create_symlink(real, folder / "middle");
    // The link in the folder names middle by a relative path, and middle names real by an absolute
    // one. Both links must survive as links.
    fs::create_symlink("middle", file);
    ReplaceFile(file, Writes("through two links"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(folder / "middle"));
    EXPECT_EQ(ReadTextFile(real), "through two links");
}

TEST_F(FileReplacementTest, LinkLoopIsRefused) {
    // units.dat and other name each other, so resolving them never reaches a file. ReplaceFile
    // must throw system_error rather than write anything, and the link must stay.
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
    // The three cases fail at different stages: after the temporary file holds data, before any
    // file exists, and at the final rename when the target is a folder.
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
        // remove_all clears either the old file or the folder left at the same path by a previous
        // case.
        fs::remove_all(file);
        if (c.targetIsFolder) {
            fs::create_directory(file);
        } else {
            WriteTextFile(file, "old");
        }
        EXPECT_ANY_THROW(ReplaceFile(file, c.write)) << c.name;
        // Only the target remains, so the temporary file is gone on every failure path.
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
    // Read and search only: the folder can still be listed, but no new entry can be created in it,
    // the temporary file included.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    bool written = false;
    // The writer only records that it ran. Because written must stay false, ReplaceFile has to
    // fail while making the temporary file, before it calls the writer.
    EXPECT_THROW(ReplaceFile(file, [&](const fs::path&) { written = true; }), std::system_error);
    // Write permission is restored before the checks, so the folder is writable again even if a
    // check fails.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadTextFile(file), "old");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
}

// The id of a process that has ended.
pid_t EndedProcess() {
    // The child exits at once and waitpid reaps it, so the id returned belongs to a process that
    // has ended.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// The name a save of `file` by process `pid` gives its temporary file.
std::string TemporaryName(const std::string& file, const std::string& pid,
                          const std::string& random) {
    // For example, file units.dat, pid 4242 and random part 00ff give
    // .quantora-tmp-units.dat.4242.00ff.
    return ".quantora-tmp-" + file + "." + pid + "." + random;
}

TEST_F(FileReplacementTest, OnlyOurOwnLeftoversOfEndedSavesAreRemoved) {
    // ended has been reaped, self is this test process, and running is its parent, which is alive
    // while the test runs.
    const std::string ended = std::to_string(EndedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string running = std::to_string(::getppid());
    // These names are for units.dat, carry an ended id or this process's own id, and have a
    // nonempty lowercase hex random part of any length, from 7 up to sixteen digits.
    const std::vector<std::string> removed = {
        TemporaryName("units.dat", ended, "0123456789abcdef"),
        TemporaryName("units.dat", ended, "7"),
        TemporaryName("units.dat", self, "00ff"),
    };
    // These are kept: a live id, a random part that is empty or not hexadecimal, a negative id,
    // names for other files, a name without a random part, and names without the mark at all.
    const std::vector<std::string> kept = {
        TemporaryName("units.dat", running, "0123456789abcdef"), // a save under way elsewhere
        TemporaryName("units.dat", ended, "xyz"),
        TemporaryName("units.dat", ended, ""),
        TemporaryName("units.dat.5", ended, "ab"),  // another file's: left to its saves
        TemporaryName("quantora.ini", ended, "ab"), // likewise
        ".quantora-tmp-units.dat." + ended,         // no random part
        ".quantora-tmp-units.dat.-5.ab",
        // Files of the user's that only look like leftovers: never ours to remove.
        "units.dat.~20240101",
        "units.dat.~" + ended,
        "units.dat.~" + ended + "-0",
        "units.dat.~backup",
        "quantora.ini.~31337",
        "units.~da",
        "units.dat.damaged",
    };
    for (const std::string& name : removed) {
        WriteTextFile(folder / name, "half");
    }
    for (const std::string& name : kept) {
        WriteTextFile(folder / name, "keep");
    }
    ReplaceFile(file, Writes("new"));
    // The save itself adds units.dat. The list is sorted because the folder's contents come back
    // in sorted order.
    std::vector<std::string> expected = kept;
    expected.push_back("units.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderContents(), expected);
    for (const std::string& name : kept) {
        EXPECT_EQ(ReadTextFile(folder / name), "keep") << name;
    }
}

TEST_F(FileReplacementTest, TheTemporaryFileCarriesTheMarkTheCleanupLooksFor) {
    std::string seen;
    ReplaceFile(file, [&](const fs::path& temporary) {
        seen = temporary.filename().string();
        WriteTextFile(temporary, "new");
    });
    // The prefix is the mark the cleanup looks for, followed by this process's id and a dot.
    // Everything after it must be lowercase hex digits.
    const std::string start = ".quantora-tmp-units.dat." + std::to_string(::getpid()) + ".";
    ASSERT_EQ(seen.substr(0, start.size()), start);
    EXPECT_EQ(seen.substr(start.size()).find_first_not_of("0123456789abcdef"), std::string::npos)
        << seen;

    // A copy of it left by a process that has ended is removed at the next save.
    const std::string leftover =
        ".quantora-tmp-units.dat." + std::to_string(EndedProcess()) + seen.substr(seen.rfind('.'));
    WriteTextFile(folder / leftover, "half");
    ReplaceFile(file, Writes("newer"));
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
}

TEST_F(FileReplacementTest, NewFileKeepsTheOwnerAndGroupOfTheOldOne) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can make a file that belongs to another user";
    }
    // A user's file (here the unprivileged "nobody"), saved by the superuser.
    constexpr uid_t kUser = 65534;
    constexpr gid_t kGroup = 65534;
    const fs::path real = folder / "real.dat";
    struct Case {
        const char* name;
        fs::path replaced; // the path the save is given
        mode_t mode;
    };
    const Case cases[] = {
        {"private file", file, 0600},
        {"shared file", file, 0644},
        {"set-group-id file", file, 02640},
        {"file behind a link", folder / "link.dat", 0600},
    };
    fs::create_symlink("real.dat", folder / "link.dat");
    for (const Case& c : cases) {
        // The link case saves through link.dat, so the file whose owner and mode are set and
        // checked is real.dat.
        const fs::path target = c.replaced == file ? file : real;
        WriteTextFile(target, "old");
        ASSERT_EQ(::chown(target.c_str(), kUser, kGroup), 0) << c.name;
        // The mode is set after the ownership change, because a change of owner can clear the
        // set-group-id bit used in the 02640 case.
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0) << c.name;
        ReplaceFile(c.replaced, Writes("new"));
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0) << c.name;
        EXPECT_EQ(ReadTextFile(target), "new") << c.name;
        EXPECT_EQ(after.st_uid, kUser) << c.name;
        EXPECT_EQ(after.st_gid, kGroup) << c.name;
        // The mask 07777 drops the file-type bits while still comparing the set-group-id bit.
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link.dat"));

    // A new file belongs to whoever saves it.
    fs::remove(file);
    // With the target removed there is no old owner to copy, so the new file belongs to the
    // saver's effective user id.
    ReplaceFile(file, Writes("first"));
    struct stat created {};
    ASSERT_EQ(::stat(file.c_str(), &created), 0);
    EXPECT_EQ(created.st_uid, ::geteuid());
}

} // namespace
} // namespace quantora
