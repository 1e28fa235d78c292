#include "core/settings/ini_store.h"

#include "core/text/ascii.h"
#include "core/text/name_folding.h"
#include "platform/file_replacement.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantora {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
    return quantora::Trim(text, kBlanks);
}

// A line break inside a name or value would split the line in the file; such characters are
// written as spaces.
std::string SingleLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

using IniLines = IniStore::Lines;

IniLines SplitLines(const std::string& contents) {
    IniLines result;
    std::size_t start = 0;
    bool firstEnd = true;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        if (end == std::string::npos) {
            end = contents.size();
        }
        std::string line = contents.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            if (firstEnd) {
                result.newline = "\r\n";
            }
        }
        firstEnd = false;
        result.lines.push_back(std::move(line));
        start = end + 1;
    }
    return result;
}

// The section name of a "[name]" line (up to its last bracket), or nothing.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos || close == 0) {
        return Trim(line.substr(1));
    }
    return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing for comments, blank lines and lines without "=".
std::optional<std::string_view> KeyOf(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') {
        return std::nullopt;
    }
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(trimmed.substr(0, equals));
}

std::string_view ValueOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return Trim(line.substr(equals + 1));
}

struct KeyPlace {
    std::optional<std::size_t> section; // the line of the first matching section header
    std::optional<std::size_t> key;     // the line of the first matching key in it
    std::size_t insertAt = 0;           // where a new key of that section goes
};

// Names are looked up as they are written: trimmed, on one line.
KeyPlace Locate(const std::vector<std::string>& lines, std::string_view sectionName,
                std::string_view keyName) {
    const std::string section = SingleLine(Trim(sectionName));
    const std::string key = SingleLine(Trim(keyName));
    KeyPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionOf(lines[i]);
        if (!place.section) {
            if (name && SameNameIgnoringCase(*name, section)) {
                place.section = i;
                place.insertAt = i + 1;
            }
            continue;
        }
        if (name) {
            break;
        }
        const auto lineKey = KeyOf(lines[i]);
        if (lineKey) {
            if (SameNameIgnoringCase(*lineKey, key)) {
                place.key = i;
                return place;
            }
            place.insertAt = i + 1;
        }
    }
    return place;
}

// The whole file, or nothing when it does not exist; throws when it exists but cannot be read.
// Only a regular file is read: a FIFO would block the opening and the reading, and a device
// such as /dev/zero never ends. The opening does not wait; the reads do.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw std::system_error(errno, std::generic_category(), path.string());
    }
    struct stat status {};
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        throw std::system_error(EINVAL, std::generic_category(), path.string());
    }
    std::string contents;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(descriptor);
            throw std::system_error(error, std::generic_category(), path.string());
        }
        if (n == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(descriptor);
    return contents;
}

std::optional<std::string> FindValue(const std::vector<std::string>& lines,
                                     std::string_view section, std::string_view key) {
    const KeyPlace place = Locate(lines, section, key);
    if (!place.key) {
        return std::nullopt;
    }
    std::string_view value = ValueOf(lines[*place.key]);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, IniStore::kMaxValueLength));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

IniWriteError::IniWriteError(const std::filesystem::path& path)
    : std::runtime_error("Unable to write to " + path.string()) {}

std::int32_t ParseIniInteger(std::string_view text, std::int32_t defaultValue) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    if (!text.empty() && text.front() == '$') {
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    } else {
        if (text.empty()) {
            return defaultValue;
        }
        for (char c : text) {
            if (c < '0' || c > '9') {
                return defaultValue;
            }
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
            if (magnitude > 2147483648ULL) {
                return defaultValue;
            }
        }
        if (!negative && magnitude > 2147483647ULL) {
            return defaultValue;
        }
        const std::int64_t value =
            negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return static_cast<std::int32_t>(value);
    }
    // Hexadecimal: the digits are the value's 32 bits, so $80000008 is a negative number.
    if (text.empty()) {
        return defaultValue;
    }
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return defaultValue;
        }
        magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
        if (magnitude > 0xFFFFFFFFULL) {
            return defaultValue;
        }
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        bits = 0U - bits;
    }
    return static_cast<std::int32_t>(bits);
}

IniStore::IniStore(std::filesystem::path path, FileReplacer replacer)
    : path_(std::move(path)), replacer_(std::move(replacer)) {
    if (!replacer_) {
        replacer_ = [](const std::filesystem::path& file, const std::string& contents) {
            return ReplaceFile(file, contents);
        };
    }
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path_, error);
    if (!error && fs::is_regular_file(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add, error);
    }
}

IniStore::IniStore(std::filesystem::path path, FileReplacer replacer, KeepPermissions)
    : path_(std::move(path)), replacer_(std::move(replacer)) {}

IniStore IniStore::ReadOnly(std::filesystem::path path) {
    return IniStore(
        std::move(path), [](const std::filesystem::path&, const std::string&) { return false; },
        KeepPermissions{});
}

bool IniStore::ReplaceFile(const std::filesystem::path& path, const std::string& contents,
                           const FileStreamFactory& open) {
    try {
        quantora::ReplaceFile(path, [&](const std::filesystem::path& temporary) {
            WriteWholeFile(temporary, contents.data(), contents.size(), open);
        });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// The file is read at every look-up, so that every handle on it sees the others' writes, but
// parsed again only when its contents changed: reading the settings at start asks for dozens
// of keys of one unchanged file.
const IniStore::ParsedFile& IniStore::Current() const {
    std::optional<std::string> contents = ReadWholeFile(path_);
    if (!contents) {
        contents.emplace();
    }
    if (!parsed_ || parsed_->contents != *contents) {
        IniLines split = SplitLines(*contents);
        parsed_ =
            ParsedFile{std::move(*contents), std::move(split.lines), std::move(split.newline)};
    }
    return *parsed_;
}

std::optional<std::string> IniStore::Find(std::string_view section, std::string_view key) const {
    try {
        return FindValue(batch_ ? batch_->lines.lines : Current().lines, section, key);
    } catch (const std::system_error&) {
        return std::nullopt; // reading never fails: an unreadable file gives the defaults
    }
}

std::string IniStore::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    std::optional<std::string> value = Find(section, key);
    if (!value) {
        return std::string(defaultValue.substr(0, kMaxValueLength));
    }
    return std::move(*value);
}

std::int32_t IniStore::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t defaultValue) const {
    const std::optional<std::string> value = Find(section, key);
    if (!value) {
        return defaultValue;
    }
    return ParseIniInteger(*value, defaultValue);
}

bool IniStore::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

namespace {

// The text a value is stored as. Reading drops the blanks around a value and one pair of
// quotes around it, so a value that starts or ends with a blank, or is itself wrapped in a pair
// of quotes, is stored inside quotes: it reads back as it was written.
std::string StoredValue(std::string_view value) {
    std::string line = SingleLine(value);
    const bool blankAtAnEnd =
        !line.empty() && (kBlanks.find(line.front()) != std::string_view::npos ||
                          kBlanks.find(line.back()) != std::string_view::npos);
    const bool quoted = line.size() >= 2 && (line.front() == '"' || line.front() == '\'') &&
                        line.back() == line.front();
    return blankAtAnEnd || quoted ? '"' + line + '"' : line;
}

// Puts one key's value into the lines of a file, the way the profile functions do: the first
// matching key is rewritten in place, a new key goes at the end of its section, and a missing
// section is added at the end of the file.
void ApplyWrite(IniLines& file, std::string_view section, std::string_view key,
                std::string_view value) {
    const std::string keyName = SingleLine(Trim(key));
    const KeyPlace place = Locate(file.lines, section, keyName);
    if (place.key) {
        const std::string_view oldKey = *KeyOf(file.lines[*place.key]);
        file.lines[*place.key] = std::string(oldKey) + "=" + StoredValue(value);
    } else if (place.section) {
        file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(place.insertAt),
                          keyName + "=" + StoredValue(value));
    } else {
        if (!file.lines.empty() && !Trim(file.lines.back()).empty()) {
            file.lines.emplace_back();
        }
        file.lines.push_back("[" + SingleLine(Trim(section)) + "]");
        file.lines.push_back(keyName + "=" + StoredValue(value));
    }
}

std::string JoinLines(const IniLines& file) {
    std::string contents;
    for (const std::string& line : file.lines) {
        contents += line;
        contents += file.newline;
    }
    return contents;
}

} // namespace

IniLines IniStore::CurrentLines() const {
    try {
        const ParsedFile& current = Current();
        return IniLines{current.lines, current.newline};
    } catch (const std::system_error&) {
        // Writing a file we cannot read would throw away everything else in it.
        throw IniWriteError(path_);
    }
}

void IniStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (batch_) {
        ApplyWrite(batch_->lines, section, key, value);
        batch_->writes.push_back({std::string(section), std::string(key), std::string(value)});
        return;
    }
    IniLines file = CurrentLines();
    ApplyWrite(file, section, key, value);
    if (!replacer_(path_, JoinLines(file))) {
        throw IniWriteError(path_);
    }
}

void IniStore::BeginBatch() {
    ++batchDepth_;
    if (!batch_) {
        try {
            batch_.emplace(PendingBatch{CurrentLines(), {}});
        } catch (const IniWriteError&) {
            // An unreadable file takes no writes: the batch starts empty and its commit fails.
            batch_.emplace(PendingBatch{IniLines{}, {}});
            batch_->unreadable = true;
        }
    }
}

void IniStore::CommitBatch() {
    if (batchDepth_ > 0 && --batchDepth_ > 0) {
        return; // an enclosing batch commits
    }
    if (!batch_) {
        return;
    }
    PendingBatch batch = std::move(*batch_);
    batch_.reset();
    if (batch.writes.empty()) {
        return;
    }
    if (batch.unreadable) {
        throw IniWriteError(path_);
    }
    // The writes go onto the file as it is now, so what another handle wrote meanwhile stays.
    IniLines file = CurrentLines();
    for (const PendingBatch::Write& write : batch.writes) {
        ApplyWrite(file, write.section, write.key, write.value);
    }
    if (!replacer_(path_, JoinLines(file))) {
        throw IniWriteError(path_);
    }
}

IniStore::Batch::~Batch() {
    try {
        Commit();
    } catch (const IniWriteError&) {
        // Commit() reports the failure to callers that care; here it can only be lost.
    }
}

void IniStore::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniStore::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

} // namespace quantora
