#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quantora {

// The file beside the shipped database that holds the symbols and everyday names of the
// shipped units ("ft", "feet", "kWh"). The database file has no room for them, and custom units
// have their names only.
inline constexpr const char* kAliasesFileName = "default.aliases";

// Another way of writing a unit's name. A symbol matches only as written ("mm" is not "Mm");
// any other alias matches ignoring the case of A to Z ("Feet" is "feet").
struct UnitAlias {
    std::string Text; // code page 1252
    bool Symbol = false;
};

// The aliases of units, by the names of their category and unit as the database stores them.
//
// The file is UTF-8 text: the line "Quantora aliases 1", then lines of fields separated by
// tabs: "category" NAME starts a category; "symbol" UNIT TEXT and "alias" UNIT TEXT give a
// unit of that category a symbol or an alias. Lines starting with "#" and empty lines are
// skipped. Anything else makes the whole file damaged: it then gives no aliases at all rather
// than some of them.
class UnitAliases {
public:
    struct UnitEntry {
        std::string category;
        std::string unit;
        std::vector<UnitAlias> aliases;
    };

    void Add(std::string_view category, std::string_view unit, UnitAlias alias);
    // The aliases of a unit in the order they were added; empty when it has none.
    const std::vector<UnitAlias>& Of(std::string_view category, std::string_view unit) const;
    bool Empty() const { return units_.empty(); }
    // Every unit that has aliases, in the order first added.
    const std::vector<UnitEntry>& Units() const { return units_; }

    // The file's text, categories and units in the order they were first added.
    std::string Serialize() const;
    // Nothing when the text is damaged.
    static std::optional<UnitAliases> Parse(std::string_view text);
    // A missing, unreadable or damaged file gives no aliases.
    static UnitAliases ReadFile(const std::filesystem::path& path);

private:
    static std::string Key(std::string_view category, std::string_view unit);

    std::vector<UnitEntry> units_;                       // in the order first added
    std::unordered_map<std::string, std::size_t> index_; // Key -> position in units_
};

} // namespace quantora
