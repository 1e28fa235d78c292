/*
 * Tests loading and saving the units database on disk. LoadDatabase takes the working units.dat or
 * falls back to the shipped default.dat, prompting through ScriptedPrompts when a file is damaged
 * or missing. SaveDatabaseAtExit writes units.dat back: it sets damaged files aside, backs up
 * old-format files once, retries on failure and empties the database. Each test works in a fresh
 * TemporaryFolder holding the program path, with the files beside it. Prompts record every beep
 * and message, and answers given in advance steer the retry dialogs. FailingSaves and
 * testing::FailingStreams make writes fail at chosen points.
 */
#include "core/database/database_storage.h"

#include "core/database/database_file.h"
#include "core/database/extended_float.h"
#include "core/database/units_database.h"
#include "support/failing_file_stream.h"
#include "support/hostile_files.h"
#include "support/scripted_prompts.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::ScriptedPrompts;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;
using Kind = ScriptedPrompts::Kind;

// The length unit is the one name that varies, so files built with "yard" and with "foot" differ
// and tests can tell which one was loaded.
void FillSample(UnitsDatabase& db, const std::string& lengthUnit) {
    db.AddCategory("Length", 0);
    db.AddUnit("Length", "meter", "", 1.0L, 0);
    db.AddUnit("Length", lengthUnit, "meter", 0.3048L, 0);
    db.AddCategory("Area", 0);
    db.AddUnit("Area", "meter\xB2", "", 1.0L, 0);
    db.AddUnit("Area", "foot\xB2", "meter\xB2", 0.09290304L, 0);
    db.AddCategory("Temperature", 0);
    // Split into "\xB0" and "C" because a hex escape takes every following hex digit, and "\xB0C"
    // would be a single escape.
    db.AddUnit("Temperature",
               "\xB0"
               "C",
               "", 1.0L, 0);
}

// Returns the bytes of WriteDatabaseFile as a std::string, for comparison with ReadTextFile
// results.
std::string FileOf(const UnitsDatabase& db, DatabaseMagic magic = DatabaseMagic::FromFlags) {
    MemoryStream stream;
    WriteDatabaseFile(db, stream, magic);
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// The shipped file of the sample database, or with another length unit a working file that
// can be told apart from it.
std::string ShippedFile() {
    UnitsDatabase db;
    FillSample(db, "foot");
    // Carries the Shipped magic, as default.dat does. The tests expect a file with this magic to
    // load as pristine.
    return FileOf(db, DatabaseMagic::Shipped);
}
std::string WorkingFile(const std::string& lengthUnit) {
    UnitsDatabase db;
    FillSample(db, lengthUnit);
    return FileOf(db);
}

// Each string is written as a size byte one above its length, a length byte and the text. A zero
// Custom byte and the encoded factor follow.
void AppendOldRecord(std::string& out, const std::string& s1, const std::string& s2,
                     const std::string& s3, long double factor) {
    for (const std::string* s : {&s1, &s2, &s3}) {
        out += static_cast<char>(s->size() + 1);
        out += static_cast<char>(s->size());
        out += *s;
    }
    out += '\0';
    const ExtendedBytes f = EncodeExtended(factor);
    out.append(f.begin(), f.end());
}

std::string OldFormatFile() {
    // Count 3 in the four leading bytes, matching the three records. The last record adds yard to
    // Length.
    std::string out{3, 0, 0, 0};
    AppendOldRecord(out, "Category", "Length", "", -1.0L);
    AppendOldRecord(out, "Length", "meter", "", 1.0L);
    AppendOldRecord(out, "Length", "yard", "meter", 0.9144L);
    return out;
}

// Fails the first `failures` saves half way, then writes normally.
FileStreamFactory FailingSaves(int& failures) {
    // failures is captured by reference, so each failing open counts it down. Tests read it
    // afterwards to see how many attempts were made, for example 100 down to 98 after two.
    return [&failures](const fs::path& path) -> std::unique_ptr<FileStream> {
        if (failures > 0) {
            --failures;
            return std::make_unique<testing::FailingFileStream>(
                path, testing::StreamFailure{testing::StreamFailure::At::Write, 20});
        }
        // Once the failures run out, a plain writing FileStream is returned.
        return std::make_unique<FileStream>(path, FileStream::Mode::CreateWrite);
    };
}

// Each test gets a fresh folder. program is a path inside it, and the Contents checks expect the
// database files in the folder itself.
class DatabaseStorageTest : public ::testing::Test {
protected:
    fs::path UnitsFile() const { return folder / "units.dat"; }
    fs::path DefaultFile() const { return folder / "default.dat"; }
    fs::path BackupFile() const { return folder / "units.~da"; }
    std::vector<std::string> FolderContents() const { return folder.Contents(); }

    TemporaryFolder folder;
    ProgramFolder program{folder / "quantora"};
    ScriptedPrompts prompts;
    UnitsDatabase db;
};

TEST_F(DatabaseStorageTest, UnitsFileLoadsQuietlyAndHidingFollowsShowHidden) {
    WriteTextFile(UnitsFile(), WorkingFile("yard"));
    WriteTextFile(DefaultFile(), ShippedFile());
    // Loading twice into the same db checks that a load replaces what was there. It must give
    // three categories, not six, with the flag set beforehand cleared.
    for (const bool showHidden : {true, false}) {
        db.SetTransliterated(true); // left over from an earlier load: cleared
        EXPECT_EQ(LoadDatabase(db, program, showHidden, prompts), DatabaseLoad::FromUnitsFile);
        EXPECT_TRUE(db.UnitExists("Length", "yard"));
        EXPECT_FALSE(db.UnitExists("Length", "foot"));
        EXPECT_EQ(db.CategoryCount(), 3u); // not loaded twice over
        EXPECT_FALSE(db.Transliterated());
        // showHidden true means hidden items are shown, so HideHidden is its negation.
        EXPECT_EQ(db.HideHidden(), !showHidden);
    }
    // A good units.dat loads without any beep or message.
    EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(DatabaseStorageTest, DamagedUnitsFileFallsBackToTheDefaultWithTheMessage) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const std::string good = WorkingFile("yard");
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 3)},
        {"record count wrong", good.substr(0, 4) + '\x09' + good.substr(5)},
        {"a folder", ""},
    };
    for (const Case& c : cases) {
        // remove_all is used because the folder case leaves a directory behind for the next round.
        fs::remove_all(UnitsFile());
        if (std::string(c.name) == "a folder") {
            fs::create_directory(UnitsFile());
        } else {
            WriteTextFile(UnitsFile(), c.contents);
        }
        WriteTextFile(DefaultFile(), ShippedFile());
        ScriptedPrompts asked;
        EXPECT_EQ(LoadDatabase(db, program, true, asked), DatabaseLoad::FromDefaultFile) << c.name;
        EXPECT_EQ(asked.Events(),
                  (std::vector<ScriptedPrompts::Event>{
                      {Kind::Beep, ""},
                      {Kind::Error,
                       "The units database is corrupted. The default database will be loaded."}}))
            << c.name;
        EXPECT_TRUE(db.UnitExists("Length", "foot")) << c.name;
        EXPECT_EQ(db.CategoryCount(), 3u) << c.name; // nothing of the damaged file is kept
        // The fallback is the shipped file, hence PristineFile. ReplacesDamagedFile marks the load
        // so the exit save keeps the damaged file aside, as later tests show.
        EXPECT_TRUE(db.PristineFile()) << c.name;
        EXPECT_TRUE(db.ReplacesDamagedFile()) << c.name;
        // The folder case has no regular file to compare.
        if (fs::is_regular_file(UnitsFile())) {
            EXPECT_EQ(ReadTextFile(UnitsFile()), c.contents) << c.name; // untouched until exit
        }
    }
}

// Files named "units.dat" that are no database at all, and would cost a reader of the whole
// file its memory or its patience. Each is a damaged file: the message, the default database,
// and at exit the file kept aside (a FIFO or a link as it is) and a new "units.dat" saved.
TEST_F(DatabaseStorageTest, UnitsFileThatIsNoFileOrEndlessIsADamagedFile) {
    // EndlessFiles supplies the shared hostile cases. Two are added here: a sparse 1 GB file of
    // zero bytes, and a working file whose count claims 2^31-1 records.
    std::vector<testing::HostileFile> cases = testing::EndlessFiles();
    cases.push_back({"sparse file of 1 GB", [](const fs::path& p) {
                         WriteTextFile(p, "");
                         fs::resize_file(p, std::uintmax_t{1} << 30);
                     }});
    cases.push_back({"file announcing 2^31-1 records", [](const fs::path& p) {
                         std::string file = WorkingFile("yard");
                         file.replace(4, 4, "\xFF\xFF\xFF\x7F");
                         WriteTextFile(p, file);
                     }});
    for (const testing::HostileFile& c : cases) {
        // Both names are cleared so each case starts with no kept copy and its damaged file gets
        // the name without a suffix.
        for (const fs::path& name : {UnitsFile(), folder / "units.dat.damaged"}) {
            fs::remove(name);
        }
        c.make(UnitsFile());
        WriteTextFile(DefaultFile(), ShippedFile());
        ScriptedPrompts asked;
        EXPECT_EQ(LoadDatabase(db, program, true, asked), DatabaseLoad::FromDefaultFile) << c.name;
        EXPECT_EQ(asked.Texts(), std::vector<std::string>{kUnitsCorruptedMessage}) << c.name;
        EXPECT_TRUE(db.UnitExists("Length", "foot")) << c.name;
        EXPECT_EQ(db.CategoryCount(), 3u) << c.name;

        // symlink_status looks at the entry itself, so a link or FIFO is compared by its own type.
        // The save must move it aside unchanged, neither copying nor following it.
        const fs::file_type before = fs::symlink_status(UnitsFile()).type();
        ASSERT_EQ(SaveDatabaseAtExit(db, program, true, asked), ExitSave::Saved) << c.name;
        EXPECT_EQ(fs::symlink_status(folder / "units.dat.damaged").type(), before) << c.name;
        // The new units.dat is a regular file even where a link or FIFO stood.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(UnitsFile()))) << c.name;
        ASSERT_EQ(LoadDatabase(db, program, true, asked), DatabaseLoad::FromUnitsFile) << c.name;
    }
}

TEST_F(DatabaseStorageTest, MissingUnitsFileIsAFirstRunAndLoadsTheDefaultQuietly) {
    WriteTextFile(DefaultFile(), ShippedFile());
    // A dangling link counts as a missing file, not a damaged one: no prompt and no
    // ReplacesDamagedFile.
    for (const bool danglingLink : {false, true}) {
        if (danglingLink) {
            // The link's target does not exist, so the second round has a units.dat entry that
            // cannot be opened.
            fs::create_symlink(folder / "elsewhere" / "units.dat", UnitsFile());
        }
        EXPECT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromDefaultFile);
        EXPECT_TRUE(prompts.Events().empty());
        EXPECT_TRUE(db.UnitExists("Length", "foot"));
        EXPECT_FALSE(db.ReplacesDamagedFile());
    }
}

TEST_F(DatabaseStorageTest, WithoutUnitsFileTheDefaultIsLoadedAndANewUnitsFileWrittenAtExit) {
    WriteTextFile(DefaultFile(), ShippedFile());
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromDefaultFile);
    EXPECT_TRUE(prompts.Events().empty());
    db.AddUnit("Length", "inch", "foot", 0.0254L, 1);
    // The exit save writes units.dat and empties the database, hence CategoryCount 0.
    EXPECT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
    EXPECT_EQ(db.CategoryCount(), 0u);
    EXPECT_EQ(FolderContents(), (std::vector<std::string>{"default.dat", "units.dat"}));
    EXPECT_EQ(ReadTextFile(DefaultFile()), ShippedFile()); // the shipped file is never written
    UnitsDatabase again;
    ScriptedPrompts quiet;
    ASSERT_EQ(LoadDatabase(again, program, true, quiet), DatabaseLoad::FromUnitsFile);
    EXPECT_TRUE(quiet.Events().empty());
    EXPECT_TRUE(again.UnitExists("Length", "inch"));
    // Loaded from the shipped file, but saved with the working magic.
    EXPECT_EQ(ReadTextFile(UnitsFile()).substr(0, 4), "ZKMA");
}

TEST_F(DatabaseStorageTest, DamagedUnitsFileIsKeptUnderAFreeNameBeforeTheSave) {
    struct Case {
        const char* name;
        std::vector<std::string> taken; // names already in the folder
        const char* kept;
    };
    // The kept name is the first of units.dat.damaged, .1, .2 and so on that is not already taken.
    const Case cases[] = {
        {"first damage", {}, "units.dat.damaged"},
        {"one kept before", {"units.dat.damaged"}, "units.dat.damaged.1"},
        {"two kept before", {"units.dat.damaged", "units.dat.damaged.1"}, "units.dat.damaged.2"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : folder.Contents()) {
            fs::remove_all(folder / name);
        }
        for (const std::string& name : c.taken) {
            WriteTextFile(folder / name, "an earlier damaged file");
        }
        WriteTextFile(UnitsFile(), "ZKMA damaged");
        WriteTextFile(DefaultFile(), ShippedFile());
        ScriptedPrompts asked;
        ASSERT_EQ(LoadDatabase(db, program, true, asked), DatabaseLoad::FromDefaultFile);
        ASSERT_EQ(SaveDatabaseAtExit(db, program, true, asked), ExitSave::Saved) << c.name;
        EXPECT_EQ(ReadTextFile(folder / c.kept), "ZKMA damaged") << c.name;
        for (const std::string& name : c.taken) {
            EXPECT_EQ(ReadTextFile(folder / name), "an earlier damaged file") << c.name;
        }
        // Earlier kept files plus the new kept file, default.dat and units.dat: the taken count
        // plus three.
        EXPECT_EQ(folder.Contents().size(), c.taken.size() + 3) << c.name;

        // The saved file reads quietly next time, and its save keeps no further copy.
        ScriptedPrompts quiet;
        ASSERT_EQ(LoadDatabase(db, program, true, quiet), DatabaseLoad::FromUnitsFile) << c.name;
        ASSERT_EQ(SaveDatabaseAtExit(db, program, true, quiet), ExitSave::Saved) << c.name;
        EXPECT_TRUE(quiet.Events().empty()) << c.name;
        EXPECT_EQ(folder.Contents().size(), c.taken.size() + 3) << c.name;
    }
}

TEST_F(DatabaseStorageTest, DamagedUnitsFileStaysWhenTheWindowWasNeverShown) {
    WriteTextFile(UnitsFile(), "ZKMA damaged");
    WriteTextFile(DefaultFile(), ShippedFile());
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromDefaultFile);
    // false means the window was never shown. The result is NotShown, and the damaged file stays
    // with no kept copy and no new save.
    EXPECT_EQ(SaveDatabaseAtExit(db, program, false, prompts), ExitSave::NotShown);
    EXPECT_EQ(folder.Contents(), (std::vector<std::string>{"default.dat", "units.dat"}));
    EXPECT_EQ(ReadTextFile(UnitsFile()), "ZKMA damaged");
}

TEST_F(DatabaseStorageTest, DamagedUnitsFileThatCannotBeKeptIsNeverOverwritten) {
    // The superuser is not bound by permission bits, so the refusal this test needs would not
    // happen.
    if (!testing::PermissionsBindUs()) {
        GTEST_SKIP() << "permission bits do not bind the superuser";
    }
    WriteTextFile(UnitsFile(), "ZKMA damaged");
    WriteTextFile(DefaultFile(), ShippedFile());
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromDefaultFile);
    // A read-only folder means the damaged file cannot be moved aside. The save must then leave it
    // as it is rather than overwrite it.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Answers the save-failed prompt with false, which cancels.
    prompts.Answer({false});
    EXPECT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Cancelled);
    // Write permission is restored before the checks so the folder can be listed and later
    // removed.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(prompts.Texts(),
              (std::vector<std::string>{kUnitsCorruptedMessage, kSaveFailedMessage}));
    EXPECT_EQ(folder.Contents(), (std::vector<std::string>{"default.dat", "units.dat"}));
    EXPECT_EQ(ReadTextFile(UnitsFile()), "ZKMA damaged");
}

TEST_F(DatabaseStorageTest, WithoutAReadableFileTheProgramEnds) {
    struct Case {
        const char* name;
        const char* unitsContents;   // nullptr: no units.dat
        const char* defaultContents; // nullptr: no default.dat
    };
    const std::vector<ScriptedPrompts::Event> corrupted{
        {Kind::Beep, ""},
        {Kind::Error, "The units database is corrupted. The default database will be loaded."}};
    const std::vector<ScriptedPrompts::Event> noDefault{
        {Kind::Beep, ""}, {Kind::Error, "Can not load the default database."}};
    const Case cases[] = {
        {"neither file", nullptr, nullptr},
        {"damaged default.dat only", nullptr, "ZKM0"},
        {"both damaged", "ZKMA", "ZKM0"},
        {"damaged units.dat only", "ZKMA", nullptr},
    };
    for (const Case& c : cases) {
        fs::remove(UnitsFile());
        fs::remove(DefaultFile());
        if (c.unitsContents != nullptr) {
            WriteTextFile(UnitsFile(), c.unitsContents);
        }
        if (c.defaultContents != nullptr) {
            WriteTextFile(DefaultFile(), c.defaultContents);
        }
        ScriptedPrompts asked;
        EXPECT_EQ(LoadDatabase(db, program, true, asked), DatabaseLoad::EndProgram) << c.name;
        // Ending the program is reported with exit code 0.
        EXPECT_EQ(kEndProgramExitCode, 0);
        // Every case ends with the no-default message. A units.dat that exists but is damaged adds
        // the corrupted message before it.
        std::vector<ScriptedPrompts::Event> expected = noDefault;
        if (c.unitsContents != nullptr) {
            expected.insert(expected.begin(), corrupted.begin(), corrupted.end());
        }
        EXPECT_EQ(asked.Events(), expected) << c.name;
        EXPECT_EQ(db.CategoryCount(), 0u) << c.name;
        EXPECT_EQ(fs::exists(UnitsFile()), c.unitsContents != nullptr) << c.name; // nothing written
    }
}

TEST_F(DatabaseStorageTest, OldFormatFileIsBackedUpOnceAndRewrittenInTheNewFormat) {
    WriteTextFile(UnitsFile(), OldFormatFile());
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_TRUE(prompts.Events().empty());
    ASSERT_TRUE(db.ReadOldFormat());
    ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
    // The backup holds the old file byte for byte.
    EXPECT_EQ(ReadTextFile(BackupFile()), OldFormatFile());
    const std::string converted = ReadTextFile(UnitsFile());
    EXPECT_EQ(converted.substr(0, 4), "ZKMA");

    // The next run reads the new format and makes no backup of it.
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_FALSE(db.ReadOldFormat());
    EXPECT_TRUE(db.UnitExists("Length", "yard"));
    // A new-format file is saved without touching the backup.
    ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
    EXPECT_EQ(ReadTextFile(BackupFile()), OldFormatFile());
    EXPECT_EQ(ReadTextFile(UnitsFile()), converted);
    EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(DatabaseStorageTest, ExistingWholeBackupIsNeverOverwritten) {
    // As long as the file it would back up, or longer: a whole copy of an earlier old file.
    const std::string sameSize(OldFormatFile().size(), 'k');
    // A backup of the same size and a longer one both count as whole and are kept as they are.
    for (const std::string& first : {sameSize, "the first old file, " + sameSize}) {
        WriteTextFile(BackupFile(), first);
        WriteTextFile(UnitsFile(), OldFormatFile());
        ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
        ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
        EXPECT_EQ(ReadTextFile(BackupFile()), first);
        EXPECT_EQ(ReadTextFile(UnitsFile()).substr(0, 4), "ZKMA");
    }
}

TEST_F(DatabaseStorageTest, BackupShorterThanTheOldFileIsReplacedByAWholeCopy) {
    // What a full disk or a kill during an earlier copy left: the start of the old file.
    const std::string old = OldFormatFile();
    // Backups of 0 bytes, 10 bytes and one byte less than the old file count as cut short and are
    // replaced.
    for (const std::size_t kept : {std::size_t{0}, std::size_t{10}, old.size() - 1}) {
        WriteTextFile(BackupFile(), old.substr(0, kept));
        WriteTextFile(UnitsFile(), old);
        ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
        ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
        EXPECT_EQ(ReadTextFile(BackupFile()), old) << kept;
        // Only these two files remain: no default.dat is written and no temporary file is left.
        EXPECT_EQ(FolderContents(), (std::vector<std::string>{"units.dat", "units.~da"})) << kept;
    }
}

TEST_F(DatabaseStorageTest, BackupCutShortLeavesNoFileAndTheNextSaveMakesAWholeOne) {
    const std::string old = OldFormatFile();
    // Each failure point in kStreamFailures, applied to the backup copy, must throw and leave no
    // partial units.~da.
    for (const testing::StreamFailure& failure : testing::kStreamFailures) {
        WriteTextFile(UnitsFile(), old);
        EXPECT_THROW(BackUpUnitsFile(program, testing::FailingStreams(failure)), std::system_error)
            << failure.name;
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"}) << failure.name;
    }

    // At exit on a full disk: no backup and no save, the old file stays as it was...
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    // 100 failing opens are more than one cancelled attempt can use. Afterwards the folder holds
    // neither a new units.dat nor a backup.
    int failures = 100;
    // false on the save-failed prompt cancels after the first failure.
    prompts.Answer({false});
    EXPECT_EQ(SaveDatabaseAtExit(db, program, true, prompts, FailingSaves(failures)),
              ExitSave::Cancelled);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
    EXPECT_EQ(ReadTextFile(UnitsFile()), old);
    // ...and the next exit with room on the disk backs it up whole before converting it.
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
    EXPECT_EQ(ReadTextFile(BackupFile()), old);
    EXPECT_EQ(ReadTextFile(UnitsFile()).substr(0, 4), "ZKMA");
}

TEST_F(DatabaseStorageTest, NothingIsWrittenWhenTheWindowWasNeverShown) {
    WriteTextFile(UnitsFile(), OldFormatFile());
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_EQ(SaveDatabaseAtExit(db, program, false, prompts), ExitSave::NotShown);
    EXPECT_EQ(db.CategoryCount(), 0u);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
    EXPECT_EQ(ReadTextFile(UnitsFile()), OldFormatFile());
}

TEST_F(DatabaseStorageTest, ReadOnlyUnitsFileIsMadeWritableAndSaved) {
    WriteTextFile(UnitsFile(), WorkingFile("yard"));
    fs::permissions(UnitsFile(), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    // Adds a unit so the save has something new to write.
    db.AddUnit("Length", "mile", "yard", 1609.344L, 1);
    ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
    // Owner write is added and the group read bit is kept.
    EXPECT_EQ(fs::status(UnitsFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_TRUE(db.UnitExists("Length", "mile"));
    EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(DatabaseStorageTest, FailingSaveOffersRetryUntilItSucceeds) {
    WriteTextFile(UnitsFile(), WorkingFile("yard"));
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    db.AddUnit("Length", "mile", "yard", 1609.344L, 1);
    int failures = 2;
    // The two true answers retry after each of the two failures, and the third attempt succeeds.
    prompts.Answer({true, true});
    EXPECT_EQ(SaveDatabaseAtExit(db, program, true, prompts, FailingSaves(failures)),
              ExitSave::Saved);
    const ScriptedPrompts::Event retry{
        Kind::RetryCancel,
        "Can not save the units database. Probably disk is full or you do not have right to "
        "write."};
    // Each failure gives a beep followed by a retry-or-cancel prompt with the save-failed text.
    EXPECT_EQ(prompts.Events(), (std::vector<ScriptedPrompts::Event>{
                                    {Kind::Beep, ""}, retry, {Kind::Beep, ""}, retry}));
    // The failed attempts leave no temporary file or backup behind.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
    UnitsDatabase again;
    ASSERT_EQ(LoadDatabase(again, program, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_TRUE(again.UnitExists("Length", "mile"));
}

TEST_F(DatabaseStorageTest, CancelledSaveLeavesTheOldFileWhole) {
    const std::string old = WorkingFile("yard");
    WriteTextFile(UnitsFile(), old);
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    db.AddUnit("Length", "mile", "yard", 1609.344L, 1);
    int failures = 100;
    // Retries after the first failure and cancels after the second.
    prompts.Answer({true, false});
    EXPECT_EQ(SaveDatabaseAtExit(db, program, true, prompts, FailingSaves(failures)),
              ExitSave::Cancelled);
    // Exactly two attempts went through the factory: 100 down to 98.
    EXPECT_EQ(failures, 98);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>(2, kSaveFailedMessage));
    EXPECT_EQ(ReadTextFile(UnitsFile()), old);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"}); // no half file left
    // A cancelled exit save still empties the database.
    EXPECT_EQ(db.CategoryCount(), 0u);
}

TEST_F(DatabaseStorageTest, FolderThatRefusesWritesKeepsTheOldFile) {
    if (!testing::PermissionsBindUs()) {
        GTEST_SKIP() << "permission bits do not bind the superuser; "
                        "CancelledSaveLeavesTheOldFileWhole covers the failing save";
    }
    const std::string old = WorkingFile("yard");
    WriteTextFile(UnitsFile(), old);
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    // With the folder read-only, no new file can be created beside units.dat, so the save fails
    // without any failing factory.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    prompts.Answer({true, false});
    EXPECT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Cancelled);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>(2, kSaveFailedMessage));
    EXPECT_EQ(ReadTextFile(UnitsFile()), old);
}

TEST_F(DatabaseStorageTest, SaveThatFailsAnywhereLeavesTheOldFileAndNoTemporaryFile) {
    const std::string old = WorkingFile("yard");
    for (const testing::StreamFailure& failure : testing::kStreamFailures) {
        WriteTextFile(UnitsFile(), old);
        fs::permissions(UnitsFile(), fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
        db.AddUnit("Length", "mile", "yard", 1609.344L, 1);
        // SaveDatabase takes no prompts and lets the failure escape as an exception.
        EXPECT_ANY_THROW(SaveDatabase(db, program, testing::FailingStreams(failure)))
            << failure.name;
        EXPECT_EQ(ReadTextFile(UnitsFile()), old) << failure.name;
        // A failed save leaves only the original file: no temporary file remains.
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"}) << failure.name;
    }
    // The same stream that fails nowhere saves.
    SaveDatabase(db, program, testing::FailingStreams({}));
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_TRUE(db.UnitExists("Length", "mile"));
}

TEST_F(DatabaseStorageTest, SaveReplacesTheFileALinkNamesAndKeepsItsPermissions) {
    fs::create_directory(folder / "data");
    const fs::path real = folder / "data" / "my-units.dat";
    WriteTextFile(real, WorkingFile("yard"));
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link target is relative, resolved against the folder that holds the link.
    fs::create_symlink(fs::path("data") / "my-units.dat", UnitsFile());
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    db.AddUnit("Length", "mile", "yard", 1609.344L, 1);
    ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
    // The save replaces the file the link names, keeping both the link and the target's
    // permissions.
    EXPECT_TRUE(fs::is_symlink(UnitsFile()));
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_TRUE(db.UnitExists("Length", "mile"));
}

TEST_F(DatabaseStorageTest, SaveRemovesWhatACrashedSaveLeftBehind) {
    // Named with this process's id and a counter, as a temporary file left by an earlier save
    // would be.
    const std::string leftover = ".quantora-tmp-units.dat." + std::to_string(::getpid()) + ".99";
    WriteTextFile(folder / leftover, "half a database");
    WriteTextFile(UnitsFile(), WorkingFile("yard"));
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    ASSERT_EQ(SaveDatabaseAtExit(db, program, true, prompts), ExitSave::Saved);
    // Only units.dat remains, so the leftover was removed.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"units.dat"});
}

// An installed program: its folder cannot be written (here it does not even exist, which binds
// the superuser too), the shipped database lies in the installation's shared data folder, and
// the user's database goes to the user's data folder, made at the first save.
TEST_F(DatabaseStorageTest, InstalledProgramKeepsTheDatabaseInTheUsersDataFolder) {
    const fs::path shared = folder / "usr" / "share" / "quantora";
    fs::create_directories(shared);
    WriteTextFile(shared / "default.dat", ShippedFile());
    // From the usr/bin program path, the tests expect shared data under usr/share/quantora and
    // units.dat under quantora in the given user data folder.
    const ProgramFolder installed = ProgramFolder::Choose(
        folder / "usr" / "bin" / "quantora", UserFolders{folder / "config", folder / "data"});
    // This file does not exist until the first save creates it and its folders.
    const fs::path userFile = folder / "data" / "quantora" / "units.dat";

    ASSERT_EQ(LoadDatabase(db, installed, true, prompts), DatabaseLoad::FromDefaultFile);
    EXPECT_TRUE(prompts.Events().empty());
    db.AddUnit("Length", "mile", "foot", 1609.344L, 1);
    ASSERT_EQ(SaveDatabaseAtExit(db, installed, true, prompts), ExitSave::Saved);
    EXPECT_TRUE(fs::is_regular_file(userFile));
    EXPECT_EQ(ReadTextFile(shared / "default.dat"), ShippedFile());

    ASSERT_EQ(LoadDatabase(db, installed, true, prompts), DatabaseLoad::FromUnitsFile);
    EXPECT_TRUE(db.UnitExists("Length", "mile"));
    // The config folder is never created: only usr and the new data folder exist.
    EXPECT_EQ(folder.Contents(), (std::vector<std::string>{"data", "usr"}));
    EXPECT_TRUE(prompts.Events().empty());
}

TEST_F(DatabaseStorageTest, AliasesBesideTheShippedFileComeWithEitherDatabase) {
    // A header line followed by tab-separated lines. The Temperature symbol is written in UTF-8
    // while the database names hold the single byte \xB0, and the lookup below by the single-byte
    // name is expected to find it.
    const std::string aliases = "Quantora aliases 1\n"
                                "category\tLength\n"
                                "symbol\tfoot\tft\n"
                                "alias\tfoot\tfeet\n"
                                "category\tTemperature\n"
                                "symbol\t\xC2\xB0"
                                "C\t"
                                "C\n";
    struct Case {
        const char* what;
        const char* units;   // the working file's length unit; nullptr: no working file
        const char* aliases; // the aliases file; nullptr: none
        bool expected;
    };
    // Aliases come from default.aliases beside the shipped file whether or not units.dat is
    // loaded. A damaged file (a symbol before any category) or one with another header is ignored
    // without a prompt.
    const Case cases[] = {
        {"from the shipped file", nullptr, aliases.c_str(), true},
        {"from the working file", "yard", aliases.c_str(), true},
        {"no aliases file", nullptr, nullptr, false},
        {"no aliases file, working file", "yard", nullptr, false},
        {"damaged aliases file", nullptr, "Quantora aliases 1\nsymbol\tfoot\tft\n", false},
        {"aliases file of another kind", "yard", "not aliases\n", false},
    };
    // One database throughout: a load without aliases must not keep those of the one before.
    for (const Case& c : cases) {
        fs::remove(UnitsFile());
        fs::remove(folder / "default.aliases");
        WriteTextFile(DefaultFile(), ShippedFile());
        if (c.units != nullptr) {
            WriteTextFile(UnitsFile(), WorkingFile(c.units));
        }
        if (c.aliases != nullptr) {
            WriteTextFile(folder / "default.aliases", c.aliases);
        }
        ScriptedPrompts asked;
        EXPECT_EQ(LoadDatabase(db, program, true, asked),
                  c.units != nullptr ? DatabaseLoad::FromUnitsFile : DatabaseLoad::FromDefaultFile)
            << c.what;
        EXPECT_TRUE(asked.Events().empty()) << c.what; // a missing or damaged file is no error
        EXPECT_EQ(db.CategoryCount(), 3u) << c.what;
        EXPECT_TRUE(db.UnitExists("Length", c.units != nullptr ? c.units : "foot")) << c.what;
        if (c.expected) {
            // foot gets the symbol ft first and the alias feet second, in file order.
            ASSERT_EQ(db.Aliases().Of("Length", "foot").size(), 2u) << c.what;
            EXPECT_EQ(db.Aliases().Of("Length", "foot")[0].Text, "ft") << c.what;
            EXPECT_TRUE(db.Aliases().Of("Length", "foot")[0].Symbol) << c.what;
            EXPECT_FALSE(db.Aliases().Of("Length", "foot")[1].Symbol) << c.what;
            ASSERT_EQ(db.Aliases()
                          .Of("Temperature", "\xB0"
                                             "C")
                          .size(),
                      1u)
                << c.what;
        } else {
            EXPECT_TRUE(db.Aliases().Empty()) << c.what;
        }
    }
}

TEST_F(DatabaseStorageTest, InstalledProgramReadsTheAliasesFromTheSharedData) {
    const fs::path shared = folder / "usr" / "share" / "quantora";
    fs::create_directories(shared);
    WriteTextFile(shared / "default.dat", ShippedFile());
    WriteTextFile(shared / "default.aliases",
                  "Quantora aliases 1\ncategory\tLength\nsymbol\tfoot\tft\n");
    const ProgramFolder installed = ProgramFolder::Choose(
        folder / "usr" / "bin" / "quantora", UserFolders{folder / "config", folder / "data"});
    ASSERT_EQ(LoadDatabase(db, installed, true, prompts), DatabaseLoad::FromDefaultFile);
    ASSERT_EQ(db.Aliases().Of("Length", "foot").size(), 1u);
    EXPECT_EQ(db.Aliases().Of("Length", "foot")[0].Text, "ft");
}

// A list that shows only some characters as they are.
class LossyList : public SampleNameList {
public:
    // keeps_ decides for each byte whether the list shows it. Every other byte becomes '?'.
    explicit LossyList(bool (*keeps)(unsigned char)) : keeps_(keeps) {}
    std::vector<std::string> RoundTrip(const std::vector<std::string>& names) override {
        // Counts round trips so the test can see that the check is not repeated.
        ++calls;
        std::vector<std::string> items = names;
        for (std::string& item : items) {
            for (char& c : item) {
                if (!keeps_(static_cast<unsigned char>(c))) {
                    c = '?';
                }
            }
        }
        return items;
    }
    int calls = 0;

private:
    bool (*keeps_)(unsigned char);
};

TEST_F(DatabaseStorageTest, ShippedFileIsTransliteratedOnlyWhereTheListLosesCharacters) {
    struct Case {
        const char* name;
        bool (*keeps)(unsigned char);
        bool transliterated;
    };
    // The escape case loses only 0x1B. That byte appears in one sample name, which is enough to
    // trigger transliteration.
    const Case cases[] = {
        {"keeps everything", [](unsigned char) { return true; }, false},
        {"loses non-ASCII", [](unsigned char c) { return c < 0x80; }, true},
        {"loses the escape", [](unsigned char c) { return c != 0x1B; }, true},
    };
    for (const Case& c : cases) {
        WriteTextFile(DefaultFile(), ShippedFile());
        fs::remove(UnitsFile());
        ScriptedPrompts asked;
        ASSERT_EQ(LoadDatabase(db, program, true, asked), DatabaseLoad::FromDefaultFile);
        LossyList list(c.keeps);
        // Returns true when a sample name comes back changed, and the database's names are then
        // transliterated, so the name with \xB2 no longer exists.
        EXPECT_EQ(CheckNameCharacters(db, list), c.transliterated) << c.name;
        EXPECT_EQ(db.UnitExists("Area", "meter\xB2"), !c.transliterated) << c.name;
        ASSERT_EQ(SaveDatabaseAtExit(db, program, true, asked), ExitSave::Saved);

        UnitsDatabase expected;
        FillSample(expected, "foot");
        if (c.transliterated) {
            expected.SetTransliterated(true);
            // The expected file is the same sample database transliterated the same way, with the
            // flag giving the S magic.
            expected.TransliterateNames();
        }
        const std::string saved = ReadTextFile(UnitsFile());
        EXPECT_EQ(saved.substr(0, 4), c.transliterated ? "ZKMS" : "ZKMA") << c.name;
        EXPECT_EQ(saved, FileOf(expected)) << c.name;

        // A file once saved is never tested again.
        ASSERT_EQ(LoadDatabase(db, program, true, asked), DatabaseLoad::FromUnitsFile);
        // The reload comes from units.dat, not the shipped file, so the check is skipped and the
        // list is not called again.
        EXPECT_FALSE(CheckNameCharacters(db, list)) << c.name;
        EXPECT_EQ(list.calls, 1) << c.name;
    }
}

TEST_F(DatabaseStorageTest, CodePageRoundTripKeepsEverySampleName) {
    // The shipped file placed as units.dat still loads as pristine.
    WriteTextFile(UnitsFile(), ShippedFile());
    ASSERT_EQ(LoadDatabase(db, program, true, prompts), DatabaseLoad::FromUnitsFile);
    ASSERT_TRUE(db.PristineFile());
    // Every sample name must survive the CodePageNameList round trip, so nothing is
    // transliterated.
    CodePageNameList list;
    EXPECT_FALSE(CheckNameCharacters(db, list));
    EXPECT_FALSE(db.Transliterated());
    EXPECT_TRUE(db.UnitExists("Area", "meter\xB2"));
}

TEST(SampleNamesTest, AreTheFifteenNamesWithTheirSpecialBytes) {
    const std::vector<std::string>& names = SampleNames();
    // Fifteen names. The ones checked carry bytes a list may lose: \xB2, \xB3, \xB0, a double
    // quote and the escape 0x1B.
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names[0], "kilometer/second\xB2");
    // The literal is split where the next character is a hex digit, so the escape stays one byte.
    EXPECT_EQ(names[4], "BTU-inch/hour-foot\xB2-\xB0"
                        "F");
    EXPECT_EQ(names[6], "floppy disk (3.5\", DD)");
    EXPECT_EQ(names[9], "p/s(Gasoline at 15.5\xB0"
                        "C)");
    EXPECT_EQ(names[12], "meter\xB3");
    EXPECT_EQ(names[13], "pica (computer 1/6\")");
    // Built by concatenation, with the escape byte placed between the two parts.
    EXPECT_EQ(names[14], std::string("pica (printer") + '\x1B' + "s)");
}

} // namespace
} // namespace quantora
