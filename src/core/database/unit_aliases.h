#pragma once

#include "core/database/dimension.h"

#include <filesystem>
#include <functional>
#include <memory>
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

    // Whether a typed name is this alias, by its rule of letter case.
    bool Is(std::string_view typed) const;
};

// The aliases of units, by the names of their category and unit as the database stores them.
//
// The file is UTF-8 text: the line "Quantora aliases 1", then lines of fields separated by
// tabs: "category" NAME starts a category; "symbol" UNIT TEXT and "alias" UNIT TEXT give a
// unit of that category a symbol or an alias. Lines starting with "#" and empty lines are
// skipped. Anything else makes the whole file damaged: it then gives no aliases at all rather
// than some of them.
//
// The line right after a category's line may be "#dimension" TEXT, the dimension of the
// category's units in the notation of Dimension::Parse. It starts with "#" so that a reader
// that knows no dimensions skips it as a comment and keeps the aliases; a file without such
// lines gives no dimensions. A dimension this reader cannot read (a base quantity of a later
// version) leaves its category without one and costs nothing else.
//
// The file is read at every start of the window and of the command line, which mostly need the
// aliases of one or two categories: reading checks the whole file but takes a category's
// aliases apart only when they are first asked for.
class UnitAliases {
public:
    struct UnitEntry {
        std::string category;
        std::string unit;
        std::vector<UnitAlias> aliases;
        std::size_t order = 0; // where it stands: its line in the file, or after the file
    };

    void Add(std::string_view category, std::string_view unit, UnitAlias alias);
    // The aliases of a unit in the order they were added; empty when it has none.
    const std::vector<UnitAlias>& Of(std::string_view category, std::string_view unit) const;
    bool Empty() const {
        Prepare();
        return units_.empty() && blocks_.empty();
    }
    // Every unit that has aliases: the file's in its order, then those added.
    const std::vector<UnitEntry>& Units() const;
    // Calls `take(category, unit, text, symbol)` with every alias, in no set order: the lines of
    // the file are read where they stand, so that a pass over all aliases takes no category
    // apart.
    void ForEach(const std::function<void(std::string_view, std::string_view, std::string_view,
                                          bool)>& take) const;
    // The categories (each once, in no set order) in which some unit has `typed` as a symbol
    // (same case) or as an alias (ignoring case). Searches the file's lines where they stand,
    // so that finding a category takes no category apart.
    std::vector<std::string> CategoriesWith(std::string_view typed) const;

    // The dimension of a category's units; nothing for a category without one (custom
    // categories, number systems, any category of a file without dimension lines).
    std::optional<Dimension> DimensionOf(std::string_view category) const;
    // Gives a category its dimension, replacing any it had; an invalid dimension is ignored.
    void SetDimension(std::string_view category, const Dimension& dimension);

    // The file's text, categories and units in the order they were first added.
    std::string Serialize() const;
    // Nothing when the text is damaged.
    static std::optional<UnitAliases> Parse(std::string_view text);
    // A missing, unreadable or damaged file gives no aliases, and so does anything that is not
    // a regular file or is longer than kMaxAliasesFileBytes. The file is read and checked when
    // the aliases are first asked for.
    static UnitAliases ReadFile(const std::filesystem::path& path);
    static constexpr std::size_t kMaxAliasesFileBytes = 64u << 20;

private:
    // The lines of one category in the file's text, not yet taken apart.
    struct Block {
        std::string category;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    static std::string Key(std::string_view category, std::string_view unit);
    // Checks the file's text and finds its categories; false, and nothing kept, when damaged.
    bool Load(std::string_view utf8) const;
    // Reads and loads the file ReadFile left pending.
    void Prepare() const;
    void AddParsed(std::string_view category, std::string_view unit, UnitAlias alias,
                   std::size_t order) const;
    // Puts the units back in the order of the file and of adding, after categories were taken
    // apart out of turn.
    void Reorder() const;
    void ParseBlocksOf(std::string_view category) const;
    void ParseAllBlocks() const;
    void ParseBlock(const Block& block) const;
    void SetDimensionAt(std::string_view category, const Dimension& dimension,
                        std::size_t order) const;

    struct CategoryDimension {
        std::string category;
        Dimension dimension;
        std::size_t order = 0; // where its category stands, as UnitEntry::order
    };

    // The file to read when the aliases are first asked for.
    mutable std::optional<std::filesystem::path> pendingFile_;
    // The file's text in code page 1252, shared by copies; blocks_ point into it.
    mutable std::shared_ptr<const std::string> text_;
    mutable std::string folded_; // the same in lower case, made when first searched
    mutable std::vector<Block> blocks_;
    mutable std::vector<UnitEntry> units_;                       // in the order first added
    mutable std::unordered_map<std::string, std::size_t> index_; // Key -> position in units_
    mutable bool ordered_ = true;
    mutable std::vector<CategoryDimension> dimensions_; // in the order first given
    mutable std::unordered_map<std::string, std::size_t> dimensionIndex_; // -> in dimensions_
    std::size_t added_ = 0; // units added by Add, for their order
};

} // namespace quantora
