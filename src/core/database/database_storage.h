#pragma once

#include "core/database/byte_stream.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quantora {

class UnitsDatabase;

// Where the database lives between runs, all in the program's folder: the working file,
// the shipped file (read only when the working one cannot be), and the backup of an
// old-format working file, made once before the first save converts it.
inline constexpr const char* kUnitsFileName = "units.dat";
inline constexpr const char* kDefaultFileName = "default.dat";
inline constexpr const char* kBackupFileName = "units.~da";
// A "units.dat" that could not be read is kept under this name (or this name with ".1", ".2"
// and so on added, the first that is free) before the first save replaces it.
inline constexpr const char* kDamagedFileName = "units.dat.damaged";

inline constexpr const char* kUnitsCorruptedMessage =
    "The units database is corrupted. The default database will be loaded.";
inline constexpr const char* kDefaultFailedMessage = "Can not load the default database.";
inline constexpr const char* kSaveFailedMessage =
    "Can not save the units database. Probably disk is full or you do not have right to write.";

enum class DatabaseLoad {
    FromUnitsFile,   // "units.dat" was read
    FromDefaultFile, // "units.dat" failed and "default.dat" was read instead
    EndProgram,      // both failed: the caller ends the program at once with
                     // kEndProgramExitCode, saving nothing
};
inline constexpr int kEndProgramExitCode = 0;

// Empties the database (flags too), reads "units.dat", and when that fails reads "default.dat"
// instead. A "units.dat" that exists and fails with a file or input/output error is damaged:
// the user is told (with the beep) and the database is marked ReplacesDamagedFile. A missing
// "units.dat" is a first run and loads "default.dat" without a word. When "default.dat" fails
// too the user is told so. Finally HideHidden becomes the opposite of the showhidden setting.
DatabaseLoad LoadDatabase(UnitsDatabase& database, const ProgramFolder& folder, bool showHidden,
                          Prompts& prompts);

// Something of the user interface that holds texts the way its lists do. The names that go
// through it must come back unchanged for the window to show the database's names as they
// are.
class SampleNameList {
public:
    virtual ~SampleNameList() = default;
    // Adds the names in order to a list the user never sees and returns its items in order.
    virtual std::vector<std::string> RoundTrip(const std::vector<std::string>& names) = 0;
};

// The sample list without a user interface: code page 1252 to UTF-8 and back, which is what
// any Unicode text widget does to the names.
class CodePageNameList : public SampleNameList {
public:
    std::vector<std::string> RoundTrip(const std::vector<std::string>& names) override;
};

// The fifteen names (code page 1252) whose special characters the window must be able to show.
const std::vector<std::string>& SampleNames();

// For the shipped database only (read with its own magic): when any sample name does not come
// back unchanged from the list, transliterates the names and marks the database so it is
// saved with the transliterated magic and never tested again. True when it transliterated.
bool CheckNameCharacters(UnitsDatabase& database, SampleNameList& list);

// Writes the database to "units.dat" through ReplaceFile: a failed save leaves the old file
// whole. A read-only "units.dat" is made writable; the new file keeps its other permissions,
// and a link to it stays a link. Throws Tfileexception or std::system_error when the save
// fails. `open` gives the stream for the new file (tests pass one that fails).
void SaveDatabase(const UnitsDatabase& database, const ProgramFolder& folder,
                  const FileStreamFactory& open = {});

// Copies an old-format "units.dat" to "units.~da" before the first save converts it, through
// ReplaceFile, so that a backup is whole or not there at all. An existing "units.~da" at least
// as long as "units.dat" is kept (the backup holds the first old file ever converted); a
// shorter one is a copy cut short and is replaced. Throws std::system_error when the copy
// fails, leaving no partial file. `open` gives the stream for the copy (tests pass one that
// fails).
void BackUpUnitsFile(const ProgramFolder& folder, const FileStreamFactory& open = {});

enum class ExitSave {
    NotShown,  // the window was never shown: nothing written
    Saved,     // "units.dat" holds the database
    Cancelled, // the save failed and the user chose Cancel; "units.dat" is as it was
};

// The end of the database's life: when the window was shown, backs up an old-format
// "units.dat" (BackUpUnitsFile, silently), renames a damaged one to kDamagedFileName, and
// saves, offering Retry and Cancel after each failure (a damaged file that cannot be renamed
// is such a failure: it is never overwritten); then empties the database.
ExitSave SaveDatabaseAtExit(UnitsDatabase& database, const ProgramFolder& folder, bool windowShown,
                            Prompts& prompts, const FileStreamFactory& open = {});

} // namespace quantora
