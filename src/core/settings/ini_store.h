#pragma once

#include "core/database/byte_stream.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// A write to the settings file that the system refused. Its message is
// "Unable to write to <path>"; callers that may lose a setting quietly catch this type.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::filesystem::path& path);
};

// A plain INI file, read and written by these rules:
// - section and key names match without regard to ASCII letter case; the first matching
//   section and the first matching key in it count;
// - values are trimmed, lose one pair of enclosing quotes, and are read up to 1023 characters;
// - integers are decimal or hexadecimal ("$1F", "0x1F"); text that is no integer yields the
//   default, and so does a missing key or section; booleans are integers, non-zero is true;
// - every write goes to the file at once and keeps the rest of it (other sections, comments,
//   blank lines, order) as it was; an empty string is written as a present, empty key.
// Nothing is cached: every read looks at the file as it is now, so other handles on the same
// file (the toolbar layout) see each other's writes.
class IniStore {
public:
    static constexpr std::size_t kMaxValueLength = 1023;

    // The file as lines without their line ends. The line end of the first line is used for
    // the lines a write adds, so a file with CR LF stays that way.
    struct Lines {
        std::vector<std::string> lines;
        std::string newline = "\n";
    };

    // Puts the new contents in place of the file; false when the system refuses. The default
    // replaces the file as a whole (a temporary file renamed over it), so a failed write never
    // leaves a half-written settings file behind.
    using FileReplacer =
        std::function<bool(const std::filesystem::path& path, const std::string& contents)>;

    // Opens the store on the file at path (which need not exist: reads then give defaults and
    // the first write creates it). A file without the owner's write permission gets it back;
    // when that fails it is left as it is. Without a replacer, ReplaceFile puts writes in place.
    explicit IniStore(std::filesystem::path path, FileReplacer replacer = {});

    // The default replacer; `open` gives the stream the new file is written through.
    static bool ReplaceFile(const std::filesystem::path& path, const std::string& contents,
                            const FileStreamFactory& open = {});

    // A store for a program that only reads the settings (the command-line converter): the
    // file's permissions stay as they are and every write is refused.
    static IniStore ReadOnly(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each throws IniWriteError when the file cannot be written; the file is then unchanged.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes made while a batch is open are read back by this handle at once but reach the file
    // together when it is committed, in one replacement of the file: saving all settings or a
    // category's memory costs one synced write instead of one per key. Other handles see the
    // writes after the commit; what they wrote meanwhile is kept. A batch opened inside
    // another commits with the outer one.
    void BeginBatch();
    // Throws IniWriteError when the file cannot be written; the file is then unchanged and the
    // batch's writes are lost.
    void CommitBatch();

    // A batch for one scope: Commit() reports a failure, the destructor commits what is left
    // and swallows it.
    class Batch {
    public:
        explicit Batch(IniStore& store) : store_(store) { store_.BeginBatch(); }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Commit() {
            if (open_) {
                open_ = false;
                store_.CommitBatch();
            }
        }

    private:
        IniStore& store_;
        bool open_ = true;
    };

private:
    struct KeepPermissions {};
    IniStore(std::filesystem::path path, FileReplacer replacer, KeepPermissions);

    // The file as last read, and its lines.
    struct ParsedFile {
        std::string contents;
        std::vector<std::string> lines;
        std::string newline;
    };
    const ParsedFile& Current() const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    Lines CurrentLines() const;

    struct PendingBatch {
        struct Write {
            std::string section;
            std::string key;
            std::string value;
        };
        Lines lines; // the file as this handle reads it during the batch
        std::vector<Write> writes;
        bool unreadable = false;
    };

    std::filesystem::path path_;
    FileReplacer replacer_;
    mutable std::optional<ParsedFile> parsed_;
    std::optional<PendingBatch> batch_;
    int batchDepth_ = 0;
};

// The integer reading rule on its own: optional sign, then decimal digits, or "$" or "0x"
// followed by hexadecimal digits of at most 32 bits (taken as the bits of the value). Anything
// else, and decimal values outside 32 bits, give the default.
std::int32_t ParseIniInteger(std::string_view text, std::int32_t defaultValue);

} // namespace quantora
