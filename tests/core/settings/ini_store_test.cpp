/*
 * Tests IniStore, which reads and writes settings in an INI file by section and key. Every read
 * looks at the file as it is now. Each write outside a batch replaces the file through a callback
 * given the path and new contents. The default callback is IniStore::ReplaceFile, and a false
 * return raises IniWriteError. A Batch holds writes until its commit, and ReadOnly opens a store
 * that never writes.
 */
#include "core/settings/ini_store.h"

#include "support/failing_file_stream.h"
#include "support/hostile_files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

class IniStoreTest : public ::testing::Test {
protected:
    fs::path Ini() const { return folder / "quantora.ini"; }
    TemporaryFolder folder;
};

TEST(IniIntegerTest, ReadsDecimalAndHexadecimalAndFallsBackOnAnythingElse) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // No case parses to this value, so a fallback cannot pass for a parsed number.
    constexpr std::int32_t d = -77; // the default
    // Hexadecimal takes a 0x, 0X or $ prefix with any sign in front. Its 32 bits are read as two's
    // complement, so $80000008 = 2147483656 - 4294967296 = -2147483640, and leading zeros do not
    // count against the eight digits. Decimal out of int32 range, trailing text and a bare prefix
    // all give the default.
    const Case cases[] = {
        {"7", 7},
        {"-5", -5},
        {"+5", 5},
        {" 42 ", 42},
        {"0x20", 32},
        {"0X20", 32},
        {"$20", 32},
        {"$ff", 255},
        {"-$10", -16},
        {"$80000008", -2147483640}, // hexadecimal gives the 32 bits, sign bit included
        {"$000000010", 16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", d},
        {"$100000000", d},
        {"abc", d},
        {"12abc", d},
        {"1.5", d},
        {"", d},
        {"-", d},
        {"$", d},
        {"0x", d}, // too short to be hexadecimal, and no decimal number either
        {"0xG1", d},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIniInteger(c.text, d), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(IniStoreTest, MissingFileSectionOrKeyGivesTheDefaults) {
    IniStore store(Ini());
    EXPECT_EQ(store.ReadString("general", "CalcPath", "none"), "none");
    EXPECT_EQ(store.ReadInteger("general", "top", 50), 50);
    EXPECT_TRUE(store.ReadBool("general", "GeDiCate", true));
    WriteTextFile(Ini(), "[general]\ntop=3\n");
    EXPECT_EQ(store.ReadInteger("general", "left", 60), 60);
    EXPECT_EQ(store.ReadInteger("other", "top", 50), 50);
    EXPECT_FALSE(fs::exists(folder / "other")); // reading never creates anything
}

TEST_F(IniStoreTest, ReadsLikeTheProfileFunctions) {
    WriteTextFile(Ini(), "; settings\n"
                         "[GENERAL]\n"
                         "  ReNumber =  3  \n"
                         "name=\"Courier New\"\n"
                         "half=\"open\n"
                         "single='x'\n"
                         "first=1\n"
                         "FIRST=2\n"
                         "flag=2\n"
                         "text=a=b\n"
                         "[general]\n"
                         "later=1\n"
                         "[Units [old]]\n"
                         "list1=foot\n");
    // The reading rules shown by this file: names match in any case and are trimmed, and a value
    // loses its blanks and one matching pair of quotes while an unpaired quote stays. The first of
    // two equal keys counts, any non-zero integer reads as true, a value splits at its first "=",
    // and a section name keeps its inner brackets.
    const IniStore store(Ini());
    EXPECT_EQ(store.ReadInteger("general", "renumber", 0), 3);
    EXPECT_EQ(store.ReadString("general", "name"), "Courier New");
    EXPECT_EQ(store.ReadString("general", "half"), "\"open");
    EXPECT_EQ(store.ReadString("general", "single"), "x");
    EXPECT_EQ(store.ReadInteger("general", "first", 0), 1);
    EXPECT_TRUE(store.ReadBool("general", "flag", false));
    EXPECT_EQ(store.ReadString("general", "text"), "a=b");
    // Only the first section of a name counts.
    EXPECT_EQ(store.ReadString("general", "later", "default"), "default");
    EXPECT_EQ(store.ReadString("Units [old]", "list1"), "foot");
}

TEST_F(IniStoreTest, StringsAreReadUpTo1023Characters) {
    IniStore store(Ini());
    const std::string longText(2000, 'x');
    store.WriteString("general", "hodnota", longText);
    // The write is given 2000 characters, but the read stops at 1023; only the read length is
    // checked.
    EXPECT_EQ(store.ReadString("general", "hodnota"), std::string(1023, 'x'));
}

// Reading drops the blanks around a value and one pair of quotes; a value that has either of
// its own is stored so that it reads back unchanged, and the file stays plain otherwise.
TEST_F(IniStoreTest, ValuesWithBlanksOrQuotesAtTheirEndsReadBackUnchanged) {
    struct Case {
        std::string value;
        std::string stored; // the line in the file
    };
    // A value with a blank at either end, or with a matching pair of quotes at both ends, is
    // wrapped in one more pair of double quotes, so reading strips only that pair. Every other
    // value, the empty one included, is written bare.
    const Case cases[] = {
        {"plain value", "k=plain value"},
        {"", "k="},
        {" leading blank", "k=\" leading blank\""},
        {"trailing tab\t", "k=\"trailing tab\t\""},
        {"\t", "k=\"\t\""},
        {"\"quoted\"", "k=\"\"quoted\"\""},
        {"'single'", "k=\"'single'\""},
        {"\"\t\"", "k=\"\"\t\"\""},
        {"\"", "k=\""},           // a lone quote is no pair
        {"\"half'", "k=\"half'"}, // nor are two different ones
        {"in \"the\" middle", "k=in \"the\" middle"},
    };
    for (const Case& c : cases) {
        // Each case starts from no file, so the expected text is exactly one section and one line.
        fs::remove(Ini());
        IniStore store(Ini());
        store.WriteString("s", "k", c.value);
        EXPECT_EQ(ReadTextFile(Ini()), "[s]\n" + c.stored + "\n") << c.value;
        EXPECT_EQ(store.ReadString("s", "k", "default"), c.value) << c.value;
        // Written back as read, it stays as it is.
        store.WriteString("s", "k", store.ReadString("s", "k"));
        EXPECT_EQ(ReadTextFile(Ini()), "[s]\n" + c.stored + "\n") << c.value;
    }
}

TEST_F(IniStoreTest, WritesGoToTheFileAtOnceAndReadBack) {
    IniStore store(Ini());
    store.WriteInteger("general", "top", -20);
    // The first write creates the file with only the section and key it needs.
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=-20\n");
    store.WriteBool("general", "split", true);
    store.WriteString("general", "AktualCate", "");
    store.WriteString("Length", "hodnota", "5 foot");
    // A new section is appended after a blank line and a bool is written as 1. An empty string
    // still writes its key, so it reads back empty instead of as the default.
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=-20\nsplit=1\nAktualCate=\n"
                                   "\n[Length]\nhodnota=5 foot\n");
    // Another handle on the same file sees every write at once.
    const IniStore other(Ini());
    EXPECT_EQ(other.ReadInteger("general", "top", 0), -20);
    EXPECT_TRUE(other.ReadBool("general", "split", false));
    EXPECT_EQ(other.ReadString("general", "AktualCate", "default"), ""); // present, empty
    EXPECT_EQ(other.ReadString("length", "hodnota"), "5 foot");
    // Names are trimmed like the lines they are found in, so a write finds its own key again.
    store.WriteString(" Length ", " hodnota ", "6");
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=-20\nsplit=1\nAktualCate=\n"
                                   "\n[Length]\nhodnota=6\n");
}

TEST_F(IniStoreTest, WriteChangesOneLineAndKeepsCommentsSectionsAndOrder) {
    // CRLF line ends are kept, and Top keeps its spelling while only its value changes. New keys
    // go after the section's last key, ahead of the blank line and comment that precede the next
    // section. A newline inside a value is written as a space, giving one line.
    const std::string before = "; written by hand\r\n"
                               "[Notes]\r\n"
                               "owner=ann\r\n"
                               "\r\n"
                               "[GENERAL]\r\n"
                               "Top=1\r\n"
                               "; geometry above\r\n"
                               "left=2\r\n"
                               "\r\n"
                               "; next the toolbar\r\n"
                               "[Toolbar971]\r\n"
                               "Visible=1\r\n";
    WriteTextFile(Ini(), before);
    IniStore store(Ini());
    store.WriteInteger("general", "top", 7);
    store.WriteInteger("general", "width", 9);
    store.WriteString("general", "text", "two\nlines");
    EXPECT_EQ(ReadTextFile(Ini()), "; written by hand\r\n"
                                   "[Notes]\r\n"
                                   "owner=ann\r\n"
                                   "\r\n"
                                   "[GENERAL]\r\n"
                                   "Top=7\r\n"
                                   "; geometry above\r\n"
                                   "left=2\r\n"
                                   "width=9\r\n"
                                   "text=two lines\r\n"
                                   "\r\n"
                                   "; next the toolbar\r\n"
                                   "[Toolbar971]\r\n"
                                   "Visible=1\r\n");
}

TEST_F(IniStoreTest, ReadOnlyFileIsMadeWritableWhenOpened) {
    WriteTextFile(Ini(), "[general]\ntop=1\n");
    // Only the constructor runs before the check; it adds owner write and keeps every other bit,
    // unlike ReadOnly further down.
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::group_read);
    IniStore store(Ini());
    const fs::perms perms = fs::status(Ini()).permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
    EXPECT_NE(perms & fs::perms::group_read, fs::perms::none); // the other bits stay
    store.WriteInteger("general", "top", 2);
    EXPECT_EQ(store.ReadInteger("general", "top", 0), 2);
}

TEST_F(IniStoreTest, RefusedWriteRaisesUnableToWriteAndChangesNothing) {
    WriteTextFile(Ini(), "[general]\ntop=1\n");
    // This callback refuses every write, so the write throws IniWriteError naming the path and the
    // file keeps its old contents.
    IniStore store(Ini(), [](const fs::path&, const std::string&) { return false; });
    try {
        store.WriteInteger("general", "top", 2);
        FAIL() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + Ini().string());
    }
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=1\n");
}

TEST_F(IniStoreTest, WriteThatFailsAnywhereKeepsTheFileAndLeavesNoTemporaryFile) {
    // Each entry of kStreamFailures makes the write fail at another step. The old contents are
    // longer than any partial write, so a truncated file would not compare equal.
    const std::string old = "; longer than the longest failing write stores\n[general]\ntop=1\n";
    for (const testing::StreamFailure& failure : testing::kStreamFailures) {
        WriteTextFile(Ini(), old);
        IniStore store(Ini(), [&](const fs::path& path, const std::string& contents) {
            return IniStore::ReplaceFile(path, contents, testing::FailingStreams(failure));
        });
        EXPECT_THROW(store.WriteInteger("general", "top", 2), IniWriteError) << failure.name;
        EXPECT_EQ(ReadTextFile(Ini()), old) << failure.name;
        // One entry in the folder, the settings file itself, means no temporary file was left
        // behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << failure.name;
    }
}

// A batch writes the file once, at its commit, onto the file as it is then: this handle reads
// its own writes at once, another handle's write made meanwhile stays, and a batch inside
// another commits with the outer one.
TEST_F(IniStoreTest, BatchWritesOnceAtTheEndAndKeepsWhatOthersWroteMeanwhile) {
    WriteTextFile(Ini(), "[general]\ntop=1\n");
    int replacements = 0;
    IniStore store(Ini(), [&](const fs::path& path, const std::string& contents) {
        ++replacements;
        return IniStore::ReplaceFile(path, contents);
    });
    IniStore other(Ini());
    {
        // Before the outer commit, the file still says top=1 and nothing was replaced, yet this
        // handle reads its pending writes, and the inner commit writes nothing. The final text
        // holds top=2 from the batch, left=7 from other and the Length section from the inner
        // batch, all in one replacement.
        IniStore::Batch batch(store);
        store.WriteInteger("general", "top", 2);
        {
            IniStore::Batch inner(store);
            store.WriteString("Length", "hodnota", "5");
            inner.Commit();
        }
        EXPECT_EQ(store.ReadInteger("general", "top", 0), 2);
        EXPECT_EQ(store.ReadString("Length", "hodnota"), "5");
        EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=1\n");
        EXPECT_EQ(replacements, 0);
        other.WriteInteger("general", "left", 7);
        batch.Commit();
    }
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=2\nleft=7\n\n[Length]\nhodnota=5\n");

    // A refused commit throws and leaves the file as it was; the writes are gone.
    IniStore refusing(Ini(), [](const fs::path&, const std::string&) { return false; });
    IniStore::Batch refused(refusing);
    refusing.WriteInteger("general", "top", 3);
    EXPECT_THROW(refused.Commit(), IniWriteError);
    // Reading 2 rather than the pending 3 shows the store fell back to what the file holds.
    EXPECT_EQ(refusing.ReadInteger("general", "top", 0), 2);
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=2\nleft=7\n\n[Length]\nhodnota=5\n");
}

TEST_F(IniStoreTest, FirstWriteMakesTheMissingFolders) {
    // Neither folder exists; reading still gives the default, and the first write creates both
    // folders.
    const fs::path nested = folder / "config" / "quantora" / "quantora.ini";
    IniStore store(nested);
    EXPECT_EQ(store.ReadInteger("general", "top", 7), 7);
    store.WriteInteger("general", "top", 2);
    EXPECT_EQ(ReadTextFile(nested), "[general]\ntop=2\n");
}

TEST_F(IniStoreTest, FolderWithoutWritePermissionRefusesWritesAndKeepsTheFile) {
    if (!testing::PermissionsBindUs()) {
        GTEST_SKIP() << "permission bits do not bind the superuser; the injected refusal "
                        "above covers the error path";
    }
    WriteTextFile(Ini(), "[general]\ntop=1\n");
    // The settings file keeps its own write permission; only the folder loses it, and the write
    // still throws, so writing depends on the folder too.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    IniStore store(Ini());
    EXPECT_THROW(store.WriteInteger("general", "top", 2), IniWriteError);
    EXPECT_EQ(store.ReadInteger("general", "top", 0), 1);
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=1\n");
}

TEST_F(IniStoreTest, UnreadableFileIsNeverOverwritten) {
    if (!testing::PermissionsBindUs()) {
        GTEST_SKIP() << "the superuser reads every file";
    }
    WriteTextFile(Ini(), "[general]\ntop=1\n");
    // The file becomes write-only: the read fails and gives the default, and the write throws
    // instead of saving a file that would lack the unread top=1. Read permission is put back only
    // so the test can check the contents.
    fs::permissions(Ini(), fs::perms::owner_write);
    IniStore store(Ini());
    EXPECT_EQ(store.ReadInteger("general", "top", 50), 50);
    EXPECT_THROW(store.WriteInteger("general", "left", 2), IniWriteError);
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=1\n");
}

// A settings file that is no file: read as an unreadable one (the defaults, at once) and
// never replaced, rather than waited on or read without end.
TEST_F(IniStoreTest, FileThatIsNoFileGivesTheDefaultsAndIsNeverReplaced) {
    // Each entry is made at the settings path. symlink_status looks at the entry itself, not a
    // link's target, so the same type before and after shows it was not replaced.
    std::vector<testing::HostileFile> cases = testing::EndlessFiles();
    cases.push_back({"folder", [](const fs::path& p) { fs::create_directory(p); }});
    for (const testing::HostileFile& c : cases) {
        fs::remove_all(Ini());
        c.make(Ini());
        const fs::file_type type = fs::symlink_status(Ini()).type();
        IniStore store(Ini());
        EXPECT_EQ(store.ReadInteger("general", "top", 50), 50) << c.name;
        EXPECT_THROW(store.WriteInteger("general", "left", 2), IniWriteError) << c.name;
        EXPECT_EQ(fs::symlink_status(Ini()).type(), type) << c.name;
    }
}

TEST_F(IniStoreTest, SavedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can make a file that belongs to another user";
    }
    // A user's settings (here the unprivileged "nobody"), written by the superuser.
    WriteTextFile(Ini(), "[general]\ntop=1\n");
    // After the write, the owner, group and mode 0600 must still match; 07777 masks the mode to
    // its permission bits, setuid, setgid and sticky included.
    ASSERT_EQ(::chown(Ini().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Ini().c_str(), 0600), 0);
    IniStore store(Ini());
    store.WriteInteger("general", "top", 2);
    struct stat after {};
    ASSERT_EQ(::stat(Ini().c_str(), &after), 0);
    EXPECT_EQ(ReadTextFile(Ini()), "[general]\ntop=2\n");
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
}

TEST_F(IniStoreTest, LinkedFileStaysALink) {
    const fs::path real = folder / "real.ini";
    WriteTextFile(real, "[general]\ntop=1\n");
    // Writing through a symbolic link updates the target and leaves the link in place rather than
    // a plain file.
    fs::create_symlink(real, Ini());
    IniStore store(Ini());
    store.WriteInteger("general", "top", 2);
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(ReadTextFile(real), "[general]\ntop=2\n");
}

} // namespace
} // namespace quantora

namespace quantora {
namespace {

TEST(IniStoreReadOnlyTest, ReadsButNeverWritesNorUnlocks) {
    testing::TemporaryFolder folder;
    const std::filesystem::path ini = folder / "quantora.ini";
    testing::WriteTextFile(ini, "[general]\nReNumber=2\n");
    // Only owner_write is removed. ReadOnly does not add it back, unlike the constructor; reads
    // still work with names in any case, and every write throws.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    IniStore store = IniStore::ReadOnly(ini);
    EXPECT_EQ(store.ReadInteger("GENERAL", "renumber", 0), 2);
    EXPECT_THROW(store.WriteInteger("general", "ReNumber", 3), IniWriteError);
    EXPECT_EQ(testing::ReadTextFile(ini), "[general]\nReNumber=2\n");
    EXPECT_EQ(std::filesystem::status(ini).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
}

} // namespace
} // namespace quantora

namespace quantora {
namespace {

// Every read sees the file as it is now, even a change of the same size made in place a moment
// after the last read, and a write through another handle.
TEST(IniStoreFreshnessTest, ReadsFollowEveryChangeOfTheFile) {
    testing::TemporaryFolder folder;
    const std::filesystem::path ini = folder / "quantora.ini";
    testing::WriteTextFile(ini, "[general]\nReNumber=1\n");
    IniStore store(ini);
    IniStore other(ini);
    EXPECT_EQ(store.ReadInteger("general", "ReNumber", 0), 1);
    // The new text has the same length as the old and is written right after a read, so only the
    // contents differ. Removing the file makes the next read give the default.
    testing::WriteTextFile(ini, "[general]\nReNumber=2\n");
    EXPECT_EQ(store.ReadInteger("general", "ReNumber", 0), 2);
    other.WriteInteger("general", "ReNumber", 3);
    EXPECT_EQ(store.ReadInteger("general", "ReNumber", 0), 3);
    std::filesystem::remove(ini);
    EXPECT_EQ(store.ReadInteger("general", "ReNumber", 0), 0);
}

} // namespace
} // namespace quantora
