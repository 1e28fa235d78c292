// The settings file as the program meets it: any bytes at all in quantora.ini. The target
// reads every key the program reads (the general record, both fonts, both toolbar layouts and
// the memory of some categories, the current one among them), writes all of it back into the
// same file the way the program does at exit, and reads it again. The first round may change
// values (quotes and blanks are dropped, integers that are no integers become defaults), but
// from then on nothing may change: what the second read gives, a second write and read give
// again, and that write leaves the file as it was.
//
// The file itself chooses the screen resolution the fonts are computed with, in a section
// of its own: [fuzz] ppi=<integer> (96 when absent).
#include "core/settings/category_memory.h"
#include "core/settings/ini_store.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_record.h"
#include "core/settings/tfont2.h"
#include "core/settings/toolbar_layout.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace quantora {
namespace {

using fuzz::Require;
namespace fs = std::filesystem;

constexpr const char* kToolbars[] = {"Toolbar971", "Toolbar972"};
// Categories whose memory is read besides the current one: plain names, the two that keep
// an output name instead of position codes, and one with a code page 1252 letter.
constexpr const char* kCategories[] = {"Length", "Temperature", "Numbers", "Temp\xE9rature"};

bool SameLayout(const ToolbarLayout& a, const ToolbarLayout& b) {
    const auto fields = [](const ToolbarLayout& l) {
        return std::tie(l.Visible, l.DockedTo, l.DockRow, l.DockPos, l.FloatLeft, l.FloatTop,
                        l.FloatRight, l.FloatBottom, l.FloatRightX);
    };
    return fields(a) == fields(b);
}

bool SameMemory(const CategoryMemory& a, const CategoryMemory& b) {
    return a.hodnota == b.hodnota && a.list1 == b.list1 && a.list2 == b.list2 &&
           a.list2m == b.list2m;
}

// Everything the program keeps in the settings file.
struct Settings {
    explicit Settings(std::int32_t pixelsPerInch) : f1(pixelsPerInch), f2(pixelsPerInch) {}

    SettingsRecord record;
    tfont2 f1;
    tfont2 f2;
    std::vector<ToolbarLayout> toolbars;
    std::vector<std::string> categories;
    std::vector<CategoryMemory> memories;

    bool operator==(const Settings& other) const {
        if (!(record == other.record && f1 == other.f1 && f2 == other.f2 &&
              categories == other.categories && memories.size() == other.memories.size() &&
              toolbars.size() == other.toolbars.size())) {
            return false;
        }
        for (std::size_t i = 0; i < toolbars.size(); ++i) {
            if (!SameLayout(toolbars[i], other.toolbars[i])) {
                return false;
            }
        }
        for (std::size_t i = 0; i < memories.size(); ++i) {
            if (!SameMemory(memories[i], other.memories[i])) {
                return false;
            }
        }
        return true;
    }
};

Settings ReadAll(const IniStore& store, std::int32_t pixelsPerInch) {
    Settings settings(pixelsPerInch);
    LoadSettings(store, settings.record);
    settings.f1.readfromini(store, "f1");
    settings.f2.readfromini(store, "f2");
    for (const char* toolbar : kToolbars) {
        settings.toolbars.push_back(ReadToolbarLayout(store, toolbar, ToolbarLayout{}));
    }
    settings.categories.assign(std::begin(kCategories), std::end(kCategories));
    settings.categories.push_back(settings.record.AktualCate);
    for (const std::string& category : settings.categories) {
        settings.memories.push_back(ReadCategoryMemoryKeys(store, category));
    }
    return settings;
}

void WriteAll(IniStore& store, const Settings& settings) {
    Require(SaveSettings(store, settings.record), "the settings record is written");
    Require(settings.f1.savetoini(store, "f1") && settings.f2.savetoini(store, "f2"),
            "the fonts are written");
    for (std::size_t i = 0; i < settings.toolbars.size(); ++i) {
        Require(WriteToolbarLayout(store, kToolbars[i], settings.toolbars[i], true),
                "a toolbar layout is written");
    }
    for (std::size_t i = 0; i < settings.categories.size(); ++i) {
        const std::string& category = settings.categories[i];
        const CategoryMemory& memory = settings.memories[i];
        WriteCategoryMemoryKey(store, category, "hodnota", memory.hodnota);
        WriteCategoryMemoryKey(store, category, "list1", memory.list1);
        WriteCategoryMemoryKey(store, category, "list2", memory.list2);
        WriteCategoryMemoryKey(store, category, "list2m", memory.list2m);
    }
}

std::string FileContents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One folder for the whole run, emptied before each input.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quantora-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder is created");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    fs::path Fresh(const std::string& name) const {
        for (const auto& entry : fs::directory_iterator(path_)) {
            fs::remove_all(entry.path());
        }
        return path_ / name;
    }

private:
    fs::path path_;
};

} // namespace
} // namespace quantora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quantora;
    static const Folder folder;
    const fs::path path = folder.Fresh("quantora.ini");
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Require(static_cast<bool>(file), "the input file is written");
    }

    IniStore store(path);
    const std::int32_t pixelsPerInch = store.ReadInteger("fuzz", "ppi", 96);
    const Settings first = ReadAll(store, pixelsPerInch);
    WriteAll(store, first);
    const Settings second = ReadAll(store, pixelsPerInch);
    WriteAll(store, second);
    const std::string written = FileContents(path);
    const Settings third = ReadAll(store, pixelsPerInch);
    Require(third == second, "reading what was read and written back gives the same settings");

    // Writing the same settings once more must not touch the file: a replacer that only
    // notes whether it was handed anything new.
    bool changed = false;
    IniStore watched(path, [&](const fs::path& target, const std::string& contents) {
        if (contents == FileContents(target)) {
            return true;
        }
        changed = true;
        return IniStore::ReplaceFile(target, contents);
    });
    WriteAll(watched, third);
    Require(!changed && FileContents(path) == written,
            "writing the settings a second time leaves the file as it was");
    return 0;
}
