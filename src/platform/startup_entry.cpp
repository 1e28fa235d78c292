/*
 * Reads, writes and removes the autostart desktop entry that starts the program in its tray. Apply
 * drives the rest: Matches reads the entry through ReadEntry and parses its Exec line, anything
 * else there is removed with Delete, and Create writes a new entry. ExecValue and ExecArguments
 * work in two layers: quoting with QuoteWord, then string escapes with EscapeString, undone in the
 * reverse order.
 */
#include "platform/startup_entry.h"

#include "core/text/ascii.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace quantora {

namespace {

namespace fs = std::filesystem;

// Group headers are compared with this exactly after trimming, so the letter case must match.
constexpr std::string_view kGroup = "[Desktop Entry]";
// The characters that oblige a word of an Exec line to be quoted.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// The characters that are escaped with a backslash inside a quoted word.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// A desktop-file string value with its escapes (\s \n \t \r \\) undone; an unknown escape
// keeps its backslash.
std::string UnescapeString(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is; "a\sb" gives
        // "a b".
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            text += '\\';
            text += value[i];
        }
    }
    return text;
}

// Spaces stay literal rather than becoming \s; UnescapeString reads both forms.
std::string EscapeString(std::string_view text) {
    std::string value;
    for (char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

// Percent signs are doubled whether or not the word is quoted. Every character of kEscapedInQuotes
// is also in kReserved, so a word that gets a backslash always gets quotes too. "50%" gives 50%%
// unquoted, and an empty word gives a pair of quotes so it still counts as a word.
std::string QuoteWord(const std::string& word) {
    std::string quoted;
    for (char c : word) {
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        if (kEscapedInQuotes.find(c) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += c;
    }
    const bool needsQuotes = word.empty() || word.find_first_of(kReserved) != std::string::npos;
    return needsQuotes ? '"' + quoted + '"' : quoted;
}

// Only ASCII letters compare case-blind, so "TRAY" equals "tray".
bool SameArgument(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The keys of the [Desktop Entry] group that decide whether the entry runs this program, as
// they stand in the file (the first of each key counts).
struct EntryValues {
    std::optional<std::string> exec;
    std::optional<std::string> hidden;
};

// Returns nothing when the path is not a regular file (a symbolic link is followed), cannot be
// opened, or a read fails; reaching the end normally still returns the values. Keys are compared
// exactly after trimming, and lines outside [Desktop Entry] are skipped.
std::optional<EntryValues> ReadEntry(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    EntryValues values;
    bool inGroup = false;
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string_view text = Trim(line, " \t");
        if (text.empty() || text.front() == '#') {
            continue;
        }
        if (text.front() == '[') {
            inGroup = text == kGroup;
            continue;
        }
        const std::size_t equals = text.find('=');
        if (!inGroup || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(text.substr(0, equals), " \t");
        const std::string value(Trim(text.substr(equals + 1), " \t"));
        if (key == "Exec" && !values.exec) {
            values.exec = value;
        } else if (key == "Hidden" && !values.hidden) {
            values.hidden = value;
        }
    }
    if (stream.bad()) {
        return std::nullopt;
    }
    return values;
}

} // namespace

StartupEntry::StartupEntry(fs::path autostartFolder, fs::path program)
    : folder_(std::move(autostartFolder)), program_(std::move(program)),
      file_(folder_ / kFileName) {}

fs::path StartupEntry::AutostartFolder(const UserFolders& user) {
    return user.config / "autostart";
}

bool StartupEntry::Exists() const {
    std::error_code error;
    // A dangling symbolic link is an entry too: it is what would be deleted or replaced.
    return fs::exists(fs::symlink_status(file_, error));
}

bool StartupEntry::Matches() const {
    const std::optional<EntryValues> entry = ReadEntry(file_);
    // An entry without Exec, with broken quoting, or with Hidden exactly "true" does not count.
    // The program path must equal the stored word character for character.
    if (!entry || !entry->exec || entry->hidden == "true") {
        return false;
    }
    const auto arguments = ExecArguments(*entry->exec);
    return arguments && arguments->size() == 2 && (*arguments)[0] == program_.string() &&
           SameArgument((*arguments)[1], kTrayArgument);
}

bool StartupEntry::Create() const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        return false;
    }
    std::ostringstream text;
    text << kGroup << '\n'
         << "Type=Application\n"
         << "Name=Quantora\n"
         << "Comment=Quantora StartUp Link\n"
         << "Exec=" << ExecValue({program_.string(), kTrayArgument}) << '\n'
         << "Path=" << EscapeString(program_.parent_path().string()) << '\n'
         << "Terminal=false\n";
    std::ofstream stream(file_, std::ios::binary | std::ios::trunc);
    if (!stream) {
        return false;
    }
    stream << text.str();
    stream.close();
    // close flushes the text, so a full disk shows up here; the partial file is then removed and
    // any error of that removal ignored.
    if (!stream) {
        fs::remove(file_, error);
        return false;
    }
    return true;
}

bool StartupEntry::Delete() const {
    std::error_code error;
    fs::remove(file_, error);
    return !error;
}

void StartupEntry::Apply(bool wanted, Prompts& prompts) const {
    // A matching entry is never rewritten.
    if (wanted && Matches()) {
        return;
    }
    // A dangling link or a foreign entry is removed before writing. A failed delete only warns,
    // and when wanted, Create is still tried and may warn as well.
    if (Exists() && !Delete()) {
        prompts.Warning(kDeleteFailed);
    }
    if (wanted && !Create()) {
        prompts.Warning(kCreateFailed);
    }
}

// Works on the string-unescaped text. Unquoted space, tab and newline split words, and a quoted
// part joins with unquoted text beside it, so a"b c"d gives the one word ab cd. Inside quotes a
// backslash escapes only kEscapedInQuotes characters and is kept before others. %% gives one
// percent sign, and a lone % stays. Trace: file text "a\\"b" unescapes to "a\"b" and gives a"b.
std::optional<std::vector<std::string>> StartupEntry::ExecArguments(const std::string& value) {
    const std::string text = UnescapeString(value);
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < text.size() &&
                       kEscapedInQuotes.find(text[i + 1]) != std::string_view::npos) {
                word += text[++i];
            } else if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else if (c == '"') {
            quoted = true;
            // Setting inWord here keeps an empty quoted word such as "" as a word.
            inWord = true;
        } else if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            word += text[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote makes the whole value unreadable.
    if (quoted) {
        return std::nullopt;
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

std::string StartupEntry::ExecValue(const std::vector<std::string>& arguments) {
    std::string value;
    for (const std::string& argument : arguments) {
        if (!value.empty()) {
            value += ' ';
        }
        value += QuoteWord(argument);
    }
    // Escaping comes last, over the joined value, so spaces stay as spaces and each backslash from
    // QuoteWord is doubled.
    return EscapeString(value);
}

} // namespace quantora
