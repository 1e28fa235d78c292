/*
 * Tests StartupEntry, which keeps a Quantora.desktop entry in the autostart folder under the
 * user's config folder so that the program is run with the tray argument. Exists and Matches
 * inspect the file on disk. Apply(true, prompts) writes the entry unless it already matches,
 * Apply(false, prompts) deletes it, and each failure is reported to the prompts object as a
 * warning. ExecValue and ExecArguments quote and unquote the Exec line, and their round trip is
 * checked for awkward program paths.
 */
#include "platform/startup_entry.h"

#include "support/scripted_prompts.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::ScriptedPrompts;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

// The user's config folder is a temporary one; the program lies in a folder whose name needs
// quoting on an Exec line.
class StartupEntryTest : public ::testing::Test {
protected:
    fs::path Autostart() const { return StartupEntry::AutostartFolder(User()); }
    UserFolders User() const {
        // HOME points nowhere, so only the temporary config folder decides where the autostart
        // folder is. The data folder is left unset.
        return UserFolders::From("/nonexistent-home", config.Path().c_str(), nullptr);
    }
    // A new StartupEntry is built on every call, so each step sees the file as it is on disk at
    // that moment.
    StartupEntry Entry() const { return StartupEntry(Autostart(), program); }
    // Writes a minimal entry whose Exec value is given by the caller. A value containing a newline
    // adds further keys after Exec.
    void WriteEntry(const std::string& exec) {
        fs::create_directories(Autostart());
        WriteTextFile(Autostart() / "Quantora.desktop",
                      "[Desktop Entry]\nType=Application\nName=Quantora\nExec=" + exec + "\n");
    }

    TemporaryFolder config;
    fs::path program = "/opt/My Apps/quantora";
    ScriptedPrompts prompts;
};

TEST_F(StartupEntryTest, LivesInTheAutostartFolderOfTheUsersConfigFolder) {
    EXPECT_EQ(Entry().File(), config.Path() / "autostart" / "Quantora.desktop");
    const UserFolders defaults = UserFolders::From("/home/ann", nullptr, nullptr);
    // With no XDG_CONFIG_HOME, the autostart folder is home/.config/autostart.
    EXPECT_EQ(StartupEntry::AutostartFolder(defaults), fs::path("/home/ann/.config/autostart"));
}

TEST_F(StartupEntryTest, CreatedEntryRunsTheProgramWithTrayFromItsFolder) {
    const StartupEntry entry = Entry();
    EXPECT_FALSE(entry.Exists());
    entry.Apply(true, prompts);

    // Creating a missing entry asks nothing and warns about nothing.
    EXPECT_TRUE(prompts.Events().empty());
    ASSERT_TRUE(entry.Exists());
    EXPECT_TRUE(entry.Matches());
    const std::string text = ReadTextFile(entry.File());
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
    // The path is quoted because it contains a space, while Path holds the program's folder
    // unquoted.
    EXPECT_NE(text.find("\nExec=\"/opt/My Apps/quantora\" tray\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nPath=/opt/My Apps\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nComment=Quantora StartUp Link\n"), std::string::npos) << text;
}

TEST_F(StartupEntryTest, MatchingEntryIsLeftUntouched) {
    // Written by hand: a matching entry with other keys and "TRAY" in capitals is kept byte for
    // byte, with its modification time.
    WriteEntry("'/opt/My Apps/quantora' TRAY");
    // Single quotes are plain characters on an Exec line, so this first entry must not match.
    ASSERT_FALSE(Entry().Matches()) << "single quotes are not quoting on an Exec line";
    WriteEntry("\"/opt/My Apps/quantora\" TRAY\nX-Own=kept");
    const fs::path file = Entry().File();
    const std::string before = ReadTextFile(file);
    // The time is moved one hour back so that any rewrite by Apply would show up as a changed
    // modification time.
    const auto time = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, time);

    Entry().Apply(true, prompts);

    EXPECT_TRUE(prompts.Events().empty());
    EXPECT_EQ(ReadTextFile(file), before);
    EXPECT_EQ(fs::last_write_time(file), time);
}

TEST_F(StartupEntryTest, EntryThatDoesNotRunThisProgramWithTrayIsReplaced) {
    const char* const others[] = {
        "\"/opt/My Apps/quantora\"",                   // no argument
        "\"/opt/My Apps/quantora\" tray --verbose",    // another argument besides
        "\"/opt/My Apps/quantora\" %U",                // a field code
        "\"/opt/My Apps/Quantora\" tray",              // another program: paths keep their case
        "/opt/quantora tray",                          // another program
        "\"/opt/My Apps/quantora tray",                // broken quoting
        "\"/opt/My Apps/quantora\" tray\nHidden=true", // switched off by the user
    };
    for (const char* exec : others) {
        WriteEntry(exec);
        ASSERT_TRUE(Entry().Exists());
        EXPECT_FALSE(Entry().Matches()) << exec;
        Entry().Apply(true, prompts);
        EXPECT_TRUE(Entry().Matches()) << exec;
        // The replacement is written afresh, so the Hidden key from the last case does not
        // survive.
        EXPECT_EQ(ReadTextFile(Entry().File()).find("Hidden"), std::string::npos) << exec;
    }
    // Not an entry at all: a file without the group, and one that is no file.
    WriteTextFile(Entry().File(), "Exec=\"/opt/My Apps/quantora\" tray\n");
    EXPECT_FALSE(Entry().Matches());
    // None of the replacements above asked a question or raised a warning.
    EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(StartupEntryTest, UncheckingDeletesTheEntryAndAMissingEntryIsNoFault) {
    // Unchecking when no entry exists is silent and leaves nothing behind.
    Entry().Apply(false, prompts);
    EXPECT_FALSE(Entry().Exists());
    WriteEntry("/somewhere/else tray");
    Entry().Apply(false, prompts);
    EXPECT_FALSE(Entry().Exists());
    EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(StartupEntryTest, ExecArgumentsUndoQuotingEscapesAndPercentSigns) {
    struct Case {
        const char* value;
        std::vector<std::string> words;
    };
    // Outside quotes, \s is a space that separates words. %% becomes %, a pair of empty quotes
    // gives one empty word, and an empty value gives no words.
    const Case cases[] = {
        {"/usr/bin/quantora tray", {"/usr/bin/quantora", "tray"}},
        {"  /a\t b  ", {"/a", "b"}},
        {"\"/my apps/q\" tray", {"/my apps/q", "tray"}},
        {R"("/a \"b\" \$c \`d\`" x)", {"/a \"b\" $c `d`", "x"}},
        // String escapes come first: four backslashes are one literal backslash in quotes.
        {R"("/a\\\\b")", {"/a\\b"}},
        {R"(/a\sb)", {"/a", "b"}},
        {"/100%% \"50%%\"", {"/100%", "50%"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto words = StartupEntry::ExecArguments(c.value);
        ASSERT_TRUE(words.has_value()) << c.value;
        EXPECT_EQ(*words, c.words) << c.value;
    }
    // An unclosed quote makes the line impossible to parse, so no list of words is returned.
    EXPECT_FALSE(StartupEntry::ExecArguments("\"/never closed tray").has_value());
}

TEST_F(StartupEntryTest, AnyProgramPathSurvivesTheExecLine) {
    const char* const paths[] = {
        "/usr/bin/quantora", "/opt/My Apps/quantora",
        "/a\"b/q",           "/a\\b/q",
        "/a$HOME/`id`/q",    "/100%/q",
        "/a\tb\nc/q",        "/x;rm -rf ~/q",
        "/caf\xC3\xA9/q",    "/a'b/q",
        "/=odd/q",           "/a#b(c)/q",
    };
    for (const char* path : paths) {
        const std::string value = StartupEntry::ExecValue({path, "tray"});
        // No raw newline may reach the value, since a newline would end the Exec key inside the
        // file.
        EXPECT_EQ(value.find('\n'), std::string::npos) << value;
        const auto words = StartupEntry::ExecArguments(value);
        ASSERT_TRUE(words.has_value()) << value;
        EXPECT_EQ(*words, (std::vector<std::string>{path, "tray"})) << value;

        // Each path is also written to disk through Create, and the entry must then read back as a
        // match.
        const StartupEntry entry(Autostart(), path);
        ASSERT_TRUE(entry.Create()) << path;
        EXPECT_TRUE(entry.Matches()) << path;
    }
}

// What no permission can stop: an entry that is a folder with something in it can be neither
// deleted nor written, for the superuser too.
TEST_F(StartupEntryTest, EntryThatCannotBeDeletedOrWrittenIsReportedAndTheRestGoesOn) {
    // A folder with content at the entry's path can be neither removed as a file nor overwritten.
    fs::create_directories(Entry().File() / "inside");
    Entry().Apply(true, prompts);
    // Apply(true) first tries to delete the entry that does not match and then to create a new
    // one, warning once for each failure, in that order.
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Could not delete StartUp link.",
                                                         "Could not create link."}));
    for (const auto& event : prompts.Events()) {
        EXPECT_EQ(event.kind, ScriptedPrompts::Kind::Warning);
    }

    ScriptedPrompts unchecking;
    Entry().Apply(false, unchecking);
    // Unchecking only deletes, so only the delete warning appears.
    EXPECT_EQ(unchecking.Texts(), (std::vector<std::string>{"Could not delete StartUp link."}));

    // The config folder is a file: the autostart folder cannot be made.
    const StartupEntry blocked(config / "file" / "autostart", program);
    // config/file is a regular file, so the autostart folder beneath it cannot be made. With no
    // entry there to delete, only the create warning appears.
    WriteTextFile(config / "file", "");
    ScriptedPrompts creating;
    blocked.Apply(true, creating);
    EXPECT_EQ(creating.Texts(), (std::vector<std::string>{"Could not create link."}));
}

TEST_F(StartupEntryTest, AutostartFolderWithoutWritePermissionRefusesAndWarns) {
    if (!testing::PermissionsBindUs()) {
        GTEST_SKIP() << "permission bits do not bind the superuser; the entry that is a folder "
                        "above covers the warnings";
    }
    // Neither the folder nor the entry may be written, so it can be neither deleted nor
    // overwritten.
    WriteEntry("/somewhere/else tray");
    // Write permission is removed from the entry and from its folder. The folder's permission is
    // what stops the entry from being deleted.
    fs::permissions(Entry().File(), fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(Autostart(), fs::perms::owner_write, fs::perm_options::remove);

    Entry().Apply(true, prompts);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Could not delete StartUp link.",
                                                         "Could not create link."}));
    EXPECT_TRUE(Entry().Exists());

    ScriptedPrompts unchecking;
    Entry().Apply(false, unchecking);
    EXPECT_EQ(unchecking.Texts(), (std::vector<std::string>{"Could not delete StartUp link."}));
    // Only the folder's write permission is restored, which is enough to delete the entry inside
    // it.
    fs::permissions(Autostart(), fs::perms::owner_write, fs::perm_options::add);
}

} // namespace
} // namespace quantora
