#pragma once

#include "platform/program_folder.h"
#include "platform/prompts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quantora {

// The desktop entry that starts the program, with its tray icon shown, when the user logs on:
// "Quantora.desktop" in the user's autostart folder ($XDG_CONFIG_HOME/autostart), whose Exec
// line runs the program's full path with the argument "tray".
class StartupEntry {
public:
    static constexpr const char* kFileName = "Quantora.desktop";
    static constexpr const char* kTrayArgument = "tray";
    static constexpr const char* kDeleteFailed = "Could not delete StartUp link.";
    static constexpr const char* kCreateFailed = "Could not create link.";

    // The entry of `program` (its full path) in `autostartFolder`.
    StartupEntry(std::filesystem::path autostartFolder, std::filesystem::path program);

    // The user's autostart folder: "autostart" in the user's config folder.
    static std::filesystem::path AutostartFolder(const UserFolders& user);

    const std::filesystem::path& File() const { return file_; }

    // True when an entry of that name is there (whatever it holds).
    bool Exists() const;

    // True when the entry can be read, is not hidden and runs this program with the single
    // argument "tray" (letter case ignored in the argument; the path must be the same, since
    // paths that differ in letter case name different programs here).
    bool Matches() const;

    // Writes the entry (creating the autostart folder when needed); false when the file system
    // refuses. A half-written entry is removed.
    bool Create() const;

    // Removes the entry; true when it is gone (or was never there).
    bool Delete() const;

    // Makes the entry agree with the user's choice. Wanted: a matching entry is left alone;
    // anything else there is deleted and the entry written anew. Not wanted: an entry there is
    // deleted. A refusal is reported with a warning and the rest still runs.
    void Apply(bool wanted, Prompts& prompts) const;

    // The words of an Exec value as it stands in the file, with the string escapes, the quoting
    // and the doubled percent signs undone; nothing when the quoting is broken.
    static std::optional<std::vector<std::string>> ExecArguments(const std::string& value);
    // The Exec value, as it stands in the file, that runs `arguments`: words quoted where the
    // desktop-entry rules want it, percent signs doubled, string escapes applied.
    static std::string ExecValue(const std::vector<std::string>& arguments);

private:
    std::filesystem::path folder_;
    std::filesystem::path program_;
    std::filesystem::path file_;
};

} // namespace quantora
