#include "core/database/database_storage.h"

#include "core/database/database_file.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/text/cp1252.h"

#include "platform/file_replacement.h"

#include <cerrno>
#include <cstdint>
#include <exception>
#include <system_error>

namespace quantora {

namespace {

namespace fs = std::filesystem;

void EmptyDatabase(UnitsDatabase& database) {
    database.ClearDatabase();
    database.SetHideHidden(false);
    database.SetReadOldFormat(false);
    database.SetPristineFile(false);
    database.SetTransliterated(false);
    database.SetReplacesDamagedFile(false);
}

// A working file that is there (or cannot even be looked at) but did not read is damaged; one
// that is not there at all is a first run.
bool IsPresent(const fs::path& file) {
    std::error_code error;
    const bool present = fs::exists(file, error);
    return present || error;
}

// Moves the damaged working file to the first free name of kDamagedFileName, ".1", ".2"...
void KeepDamagedFile(const ProgramFolder& folder) {
    const fs::path damaged = folder.File(kUnitsFileName);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(damaged, error))) {
        return; // gone since the start: nothing to keep
    }
    fs::path kept = folder.File(kDamagedFileName);
    for (int number = 1; fs::exists(fs::symlink_status(kept)); ++number) {
        kept = folder.File(std::string(kDamagedFileName) + "." + std::to_string(number));
    }
    fs::rename(damaged, kept);
}

// Whether "units.~da" already holds a whole copy of an old file: one at least as long as the
// file it would back up. A shorter one was cut short (a full disk, or a copy by an earlier
// version killed half way) and is not trusted.
bool HasWholeBackup(const fs::path& backup, const fs::path& unitsFile) {
    std::error_code error;
    const std::uintmax_t kept = fs::file_size(backup, error);
    if (error) {
        return false;
    }
    const std::uintmax_t original = fs::file_size(unitsFile, error);
    return !error && kept >= original;
}

void ReadFile(UnitsDatabase& database, const fs::path& path) {
    FileStream stream(path, FileStream::Mode::Read);
    ReadDatabaseFile(database, stream);
}

} // namespace

DatabaseLoad LoadDatabase(UnitsDatabase& database, const ProgramFolder& folder, bool showHidden,
                          Prompts& prompts) {
    EmptyDatabase(database);
    DatabaseLoad result = DatabaseLoad::FromUnitsFile;
    const fs::path unitsFile = folder.File(kUnitsFileName);
    try {
        ReadFile(database, unitsFile);
    } catch (const std::exception&) {
        // Any failure to read, the file's own faults, the system's and a lack of memory
        // alike, is a damaged file.
        result = DatabaseLoad::FromDefaultFile;
    }
    if (result == DatabaseLoad::FromDefaultFile) {
        const bool damaged = IsPresent(unitsFile);
        if (damaged) {
            prompts.Beep();
            prompts.Error(kUnitsCorruptedMessage);
        }
        EmptyDatabase(database);
        database.SetReplacesDamagedFile(damaged);
        try {
            ReadFile(database, folder.ShippedFile(kDefaultFileName));
        } catch (...) {
            prompts.Beep();
            prompts.Error(kDefaultFailedMessage);
            EmptyDatabase(database);
            return DatabaseLoad::EndProgram;
        }
    }
    database.SetHideHidden(!showHidden);
    // The aliases name shipped units, so they serve whichever file was read; without them
    // every unit is still found by its name.
    database.SetAliases(UnitAliases::ReadFile(folder.ShippedFile(kAliasesFileName)));
    return result;
}

std::vector<std::string> CodePageNameList::RoundTrip(const std::vector<std::string>& names) {
    std::vector<std::string> items;
    items.reserve(names.size());
    for (const std::string& name : names) {
        items.push_back(Utf8ToCp1252(Cp1252ToUtf8(name)));
    }
    return items;
}

const std::vector<std::string>& SampleNames() {
    // \xB2, \xB3 and \xB0 are superscript two, superscript three and the degree sign.
    static const std::vector<std::string> names{
        "kilometer/second\xB2",
        "meter\xB2",
        "meter^3",
        "meter^2",
        "BTU-inch/hour-foot\xB2-\xB0"
        "F",
        "gigabyte (10^9 bytes)",
        "floppy disk (3.5\", DD)",
        "P.T.A. 2 (signal)",
        "gram/meter\xB3",
        "p/s(Gasoline at 15.5\xB0"
        "C)",
        "inch water (60\xB0"
        "F)",
        "BTU/pound \xB0"
        "F",
        "meter\xB3",
        "pica (computer 1/6\")",
        "pica (printer\x1B"
        "s)",
    };
    return names;
}

bool CheckNameCharacters(UnitsDatabase& database, SampleNameList& list) {
    if (!database.PristineFile()) {
        return false;
    }
    const std::vector<std::string>& names = SampleNames();
    if (list.RoundTrip(names) == names) {
        return false;
    }
    database.SetTransliterated(true);
    database.TransliterateNames();
    return true;
}

void SaveDatabase(const UnitsDatabase& database, const ProgramFolder& folder,
                  const FileStreamFactory& open) {
    const fs::path target = folder.File(kUnitsFileName);
    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    if (!error && fs::is_regular_file(old) &&
        (old.permissions() & fs::perms::owner_write) == fs::perms::none) {
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, error);
    }
    ReplaceFile(target, [&](const fs::path& temporary) {
        std::unique_ptr<FileStream> stream =
            open ? open(temporary)
                 : std::make_unique<FileStream>(temporary, FileStream::Mode::CreateWrite);
        WriteDatabaseFile(database, *stream);
        stream->Close();
    });
}

void BackUpUnitsFile(const ProgramFolder& folder, const FileStreamFactory& open) {
    const fs::path unitsFile = folder.File(kUnitsFileName);
    const fs::path backup = folder.File(kBackupFileName);
    if (HasWholeBackup(backup, unitsFile)) {
        return;
    }
    FileStream source(unitsFile, FileStream::Mode::Read);
    ReplaceFile(backup, [&](const fs::path& temporary) {
        std::unique_ptr<FileStream> copy =
            open ? open(temporary)
                 : std::make_unique<FileStream>(temporary, FileStream::Mode::CreateWrite);
        std::vector<std::uint8_t> chunk(1 << 16);
        for (;;) {
            const std::size_t n = source.Read(chunk.data(), chunk.size());
            if (n == 0) {
                break;
            }
            errno = 0;
            if (copy->Write(chunk.data(), n) != n) {
                // A short write without a reason from the system is a full disk.
                throw std::system_error(errno != 0 ? errno : ENOSPC, std::generic_category(),
                                        "cannot write " + temporary.string());
            }
        }
        copy->Close();
    });
}

ExitSave SaveDatabaseAtExit(UnitsDatabase& database, const ProgramFolder& folder, bool windowShown,
                            Prompts& prompts, const FileStreamFactory& open) {
    ExitSave result = ExitSave::NotShown;
    if (windowShown) {
        if (database.ReadOldFormat()) {
            // A failed copy is not worth a message: the save that follows says what matters.
            try {
                BackUpUnitsFile(folder, open);
            } catch (...) {
            }
        }
        for (;;) {
            try {
                if (database.ReplacesDamagedFile()) {
                    KeepDamagedFile(folder);
                    database.SetReplacesDamagedFile(false);
                }
                SaveDatabase(database, folder, open);
                result = ExitSave::Saved;
                break;
            } catch (...) {
                prompts.Beep();
                if (!prompts.RetryCancel(kSaveFailedMessage)) {
                    result = ExitSave::Cancelled;
                    break;
                }
            }
        }
    }
    EmptyDatabase(database);
    return result;
}

} // namespace quantora
