/*
 * Holds symbols and aliases of units, grouped by category, together with an optional dimension per
 * category, read from a UTF-8 text that starts with a header line. Loading is lazy. ReadFile only
 * records the path. Prepare reads the file on first use. Load checks the whole text and records
 * each category's byte range as a block. A block is parsed into units_ only when its category is
 * first asked for. Every entry carries an order, either its line's byte offset or a number past
 * the text for later additions, so Units and Serialize can restore file order after blocks are
 * parsed out of order.
 */
#include "core/database/unit_aliases.h"

#include "core/database/byte_stream.h"
#include "core/text/cp1252.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <array>
#include <exception>
#include <unordered_set>
#include <utility>

namespace quantora {

namespace {

constexpr std::string_view kHeader = "Quantora aliases 1";
// Starts with "#" so that readers without dimensions skip the line as a comment.
constexpr std::string_view kDimensionPrefix = "#dimension\t";

// The tab-separated fields of a line; a line of more than three has count 4.
struct Fields {
    std::array<std::string_view, 3> field;
    std::size_t count = 0;
    // A line is well formed only with one to three fields, none empty. A line of four fields gets
    // count 4 and fails, and so does one ending in a tab after its third field.
    bool Valid() const {
        return count <= field.size() &&
               std::none_of(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(count),
                            [](std::string_view f) { return f.empty(); });
    }
};

Fields SplitFields(std::string_view line) {
    Fields fields;
    for (;;) {
        // Once three fields are taken, any further text, even a lone trailing tab, marks the line
        // as too long.
        if (fields.count == fields.field.size()) {
            fields.count = fields.field.size() + 1;
            return fields;
        }
        const std::size_t tab = line.find('\t');
        fields.field[fields.count++] = line.substr(0, tab);
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// Calls `take` with each line of `text` from `begin` to `end` (without its line break) and the
// position after it; stops early when `take` returns false.
template <typename Take>
bool ForEachLine(std::string_view text, std::size_t begin, std::size_t end, Take take) {
    while (begin < end) {
        std::size_t lineEnd = text.find('\n', begin);
        // A line break past `end` belongs to the next block, so the line is cut at `end`.
        if (lineEnd == std::string_view::npos || lineEnd > end) {
            lineEnd = end;
        }
        std::string_view line = text.substr(begin, lineEnd - begin);
        // Lines ending in carriage return plus line feed read the same as lines ending in a line
        // feed alone.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // For a last line without a break this is one past `end`, which still ends the loop.
        begin = lineEnd + 1;
        if (!take(line, begin)) {
            return false;
        }
    }
    return true;
}

bool IsAliasKind(std::string_view kind) {
    return kind == "symbol" || kind == "alias";
}

} // namespace

bool UnitAlias::Is(std::string_view typed) const {
    // Symbols must match exactly, so "mm" and "Mm" stay apart; aliases match ignoring case.
    return Symbol ? Text == typed : SameNameIgnoringCase(Text, typed);
}

std::string UnitAliases::Key(std::string_view category, std::string_view unit) {
    // A tab occurs in no name, so the pair is unambiguous.
    std::string key;
    key.reserve(category.size() + unit.size() + 1);
    key.append(category).append(1, '\t').append(unit);
    return key;
}

void UnitAliases::AddParsed(std::string_view category, std::string_view unit, UnitAlias alias,
                            std::size_t order) const {
    // A unit's aliases stand together: the usual case needs no look-up.
    if (!units_.empty() && units_.back().unit == unit && units_.back().category == category) {
        units_.back().aliases.push_back(std::move(alias));
        return;
    }
    // The first alias of a unit records the unit's position in units_. A unit already present
    // elsewhere in the vector gets the alias appended there.
    const auto [at, added] = index_.try_emplace(Key(category, unit), units_.size());
    if (added) {
        // Blocks are parsed when their category is asked for, not in file order. An entry arriving
        // with a lower order than the last one therefore marks the vector for Reorder.
        if (!units_.empty() && units_.back().order > order) {
            ordered_ = false;
        }
        units_.push_back({std::string(category), std::string(unit), {}, order});
    }
    units_[at->second].aliases.push_back(std::move(alias));
}

void UnitAliases::Reorder() const {
    if (ordered_) {
        return;
    }
    // The sort is stable, so equal orders keep their arrival order. Every index_ position is
    // rebuilt afterwards because entries have moved.
    std::stable_sort(units_.begin(), units_.end(),
                     [](const UnitEntry& a, const UnitEntry& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < units_.size(); ++i) {
        index_[Key(units_[i].category, units_[i].unit)] = i;
    }
    ordered_ = true;
}

void UnitAliases::Add(std::string_view category, std::string_view unit, UnitAlias alias) {
    // The file is read and this category's lines are parsed first, so file aliases keep their
    // places.
    Prepare();
    ParseBlocksOf(category);
    // Added entries get orders past every byte offset of the text, counting up, so they sort after
    // all file lines in the order they were added.
    const std::size_t order = (text_ ? text_->size() : 0) + added_++;
    AddParsed(category, unit, std::move(alias), order);
}

void UnitAliases::ParseBlock(const Block& block) const {
    const std::string_view text = *text_;
    std::size_t lineBegin = block.begin;
    ForEachLine(text, block.begin, block.end, [&](std::string_view line, std::size_t next) {
        // The line's byte offset is its order, so sorting by order restores file order across
        // blocks.
        const std::size_t order = lineBegin;
        lineBegin = next;
        // Load has already checked every other line of a block to be a three-field symbol or alias
        // line, so fields 1 and 2 exist. Dimension lines start with '#' and are skipped.
        if (line.empty() || line.front() == '#') {
            return true;
        }
        const Fields fields = SplitFields(line);
        AddParsed(block.category, fields.field[1],
                  {std::string(fields.field[2]), fields.field[0] == "symbol"}, order);
        return true;
    });
}

void UnitAliases::ParseBlocksOf(std::string_view category) const {
    for (auto block = blocks_.begin(); block != blocks_.end();) {
        if (block->category == category) {
            ParseBlock(*block);
            // A parsed block is erased so it is never parsed twice, and CategoriesWith and ForEach
            // stop reading its text.
            block = blocks_.erase(block);
        } else {
            ++block;
        }
    }
}

void UnitAliases::ParseAllBlocks() const {
    for (const Block& block : blocks_) {
        ParseBlock(block);
    }
    blocks_.clear();
}

const std::vector<UnitAlias>& UnitAliases::Of(std::string_view category,
                                              std::string_view unit) const {
    // A unit without aliases gets a reference to this shared empty vector, and no entry is created
    // for it.
    static const std::vector<UnitAlias> none;
    Prepare();
    // Only this category's blocks are parsed; other categories stay as text.
    ParseBlocksOf(category);
    const auto at = index_.find(Key(category, unit));
    return at == index_.end() ? none : units_[at->second].aliases;
}

const std::vector<UnitAliases::UnitEntry>& UnitAliases::Units() const {
    // All blocks are parsed and the entries are put back in file order before the vector is
    // returned.
    Prepare();
    ParseAllBlocks();
    Reorder();
    return units_;
}

void UnitAliases::ForEach(const std::function<void(std::string_view, std::string_view,
                                                   std::string_view, bool)>& take) const {
    Prepare();
    // Nothing is parsed here. Unparsed lines are read straight from the text, block by block, and
    // parsed entries follow in their current vector order.
    for (const Block& block : blocks_) {
        ForEachLine(*text_, block.begin, block.end, [&](std::string_view line, std::size_t) {
            if (line.empty() || line.front() == '#') {
                return true;
            }
            // Lines of other kinds than symbols and aliases are no names of units.
            if (const Fields fields = SplitFields(line); IsAliasKind(fields.field[0])) {
                take(block.category, fields.field[1], fields.field[2], fields.field[0] == "symbol");
            }
            return true;
        });
    }
    for (const UnitEntry& entry : units_) {
        for (const UnitAlias& alias : entry.aliases) {
            take(entry.category, entry.unit, alias.Text, alias.Symbol);
        }
    }
}

std::vector<std::string> UnitAliases::CategoriesWith(std::string_view typed) const {
    Prepare();
    std::vector<std::string> categories;
    const auto found = [&](std::string_view category) {
        if (std::find(categories.begin(), categories.end(), category) == categories.end()) {
            categories.emplace_back(category);
        }
    };
    // The lines not taken apart are searched where they stand: the typed text, folded, in the
    // folded file, as the last field of a symbol or alias line.
    if (!blocks_.empty() && !typed.empty()) {
        // The folded text is built once, on the first search, and reused. Positions found in it
        // are read back in text_ at the same offsets.
        if (folded_.empty()) {
            folded_ = FoldName(*text_);
        }
        const std::string_view text = *text_;
        const std::string needle = FoldName(typed);
        for (std::size_t at = folded_.find(needle); at != std::string::npos;
             at = folded_.find(needle, at + 1)) {
            const std::size_t after = at + needle.size();
            // A hit counts only as a whole last field: a tab right before it, and a line end or
            // the text's end right after it. "ft" inside a tab-led "ft-lb" is therefore skipped
            // because '-' follows.
            if (at == 0 || text[at - 1] != '\t' ||
                (after < text.size() && text[after] != '\n' && text[after] != '\r')) {
                continue;
            }
            // On the first line rfind finds no break and gives npos, and npos + 1 wraps to 0, the
            // line's start.
            const std::size_t lineBegin = text.rfind('\n', at) + 1;
            const char kind = text[lineBegin];
            // Symbol lines need the unfolded text to match exactly, alias lines accept the folded
            // match, and lines of any other kind, such as category lines, are skipped.
            if (kind == 's' ? text.substr(at, typed.size()) != typed : kind != 'a') {
                continue;
            }
            // Only unparsed blocks are searched. A hit inside an erased block's text matches no
            // block and is found through units_ below instead.
            for (const Block& block : blocks_) {
                if (block.begin <= at && at < block.end) {
                    found(block.category);
                    break;
                }
            }
        }
    }
    // found keeps each category once, in the order first met.
    for (const UnitEntry& entry : units_) {
        for (const UnitAlias& alias : entry.aliases) {
            if (alias.Is(typed)) {
                found(entry.category);
                break;
            }
        }
    }
    return categories;
}

void UnitAliases::SetDimensionAt(std::string_view category, const Dimension& dimension,
                                 std::size_t order) const {
    // An invalid dimension is dropped, so any dimension already set stays.
    if (!dimension.IsValid()) {
        return;
    }
    const auto [at, added] = dimensionIndex_.try_emplace(std::string(category), dimensions_.size());
    if (added) {
        dimensions_.push_back({std::string(category), dimension, order});
    } else {
        // Setting a category again replaces its dimension but keeps its first order, so its place
        // in Serialize does not move.
        dimensions_[at->second].dimension = dimension;
    }
}

void UnitAliases::SetDimension(std::string_view category, const Dimension& dimension) {
    Prepare();
    const std::size_t order = (text_ ? text_->size() : 0) + added_++;
    SetDimensionAt(category, dimension, order);
}

std::optional<Dimension> UnitAliases::DimensionOf(std::string_view category) const {
    // Dimensions are taken while Load checks the text, so no block needs parsing here.
    Prepare();
    const auto at = dimensionIndex_.find(std::string(category));
    if (at == dimensionIndex_.end()) {
        return std::nullopt;
    }
    return dimensions_[at->second].dimension;
}

std::string UnitAliases::Serialize() const {
    // Called for its effect: all blocks parsed and units_ in order.
    Units();
    std::string text(kHeader);
    text += '\n';
    // Categories with a dimension are written in their order among the units, those without
    // units of their own too; each category line is followed by its dimension.
    std::vector<const CategoryDimension*> dimensions;
    dimensions.reserve(dimensions_.size());
    for (const CategoryDimension& dimension : dimensions_) {
        dimensions.push_back(&dimension);
    }
    // Sorting by order lets the dimensions merge with the ordered units in one pass.
    std::stable_sort(
        dimensions.begin(), dimensions.end(),
        [](const CategoryDimension* a, const CategoryDimension* b) { return a->order < b->order; });
    std::unordered_set<std::string_view> written;
    const std::string* category = nullptr;
    const auto startCategory = [&](const std::string& name) {
        text += "category\t" + Cp1252ToUtf8(name) + '\n';
        if (const auto at = dimensionIndex_.find(name); at != dimensionIndex_.end()) {
            text.append(kDimensionPrefix);
            text += dimensions_[at->second].dimension.ToText() + '\n';
        }
        written.insert(name);
        category = &name;
    };
    auto nextDimension = dimensions.begin();
    // Before a unit, starts every category whose dimension came at or before that unit's order and
    // that has no line yet. A category given a dimension by SetDimension after loading has an
    // order past the text, so it is written after the file's units.
    const auto writeDimensionsBefore = [&](std::size_t order) {
        for (; nextDimension != dimensions.end() && (*nextDimension)->order <= order;
             ++nextDimension) {
            if (!written.contains((*nextDimension)->category)) {
                startCategory((*nextDimension)->category);
            }
        }
    };
    // Units of one category may have been added apart; each run of a category gets its line.
    for (const UnitEntry& entry : units_) {
        writeDimensionsBefore(entry.order);
        // A new category line is written whenever the category changes, even for one seen before:
        // runs of categories a, b, a give three category lines.
        if (category == nullptr || *category != entry.category) {
            startCategory(entry.category);
        }
        for (const UnitAlias& alias : entry.aliases) {
            text += (alias.Symbol ? "symbol\t" : "alias\t") + Cp1252ToUtf8(entry.unit) + '\t' +
                    Cp1252ToUtf8(alias.Text) + '\n';
        }
    }
    // The largest size_t flushes the remaining dimensions, including those of categories with no
    // units.
    writeDimensionsBefore(static_cast<std::size_t>(-1));
    return text;
}

bool UnitAliases::Load(std::string_view utf8) const {
    // The whole text is checked here, so that a damaged file gives nothing; the lines of each
    // category are taken apart when the category is first asked for.
    std::optional<std::string> converted = Utf8ToCp1252IfItFits(utf8);
    // Text that cannot be held in code page 1252 refuses the whole file.
    if (!converted) {
        return false;
    }
    text_ = std::make_shared<const std::string>(std::move(*converted));
    const std::string_view text = *text_;
    bool headerSeen = false;
    Block* open = nullptr;
    std::size_t lineBegin = 0;
    bool afterCategoryLine = false;
    const bool whole =
        ForEachLine(text, 0, text.size(), [&](std::string_view line, std::size_t next) {
            const std::size_t begin = lineBegin;
            lineBegin = next;
            // The first line must be the header exactly; anything else ends the walk and the load
            // fails. An empty text never sets headerSeen.
            if (!headerSeen) {
                headerSeen = line == kHeader;
                return headerSeen;
            }
            // A dimension line counts only directly after a category line; elsewhere it is an
            // ordinary comment. An unreadable dimension is skipped without failing the file.
            const bool categoryBefore = std::exchange(afterCategoryLine, false);
            if (categoryBefore && line.starts_with(kDimensionPrefix)) {
                if (const std::optional<Dimension> dimension =
                        Dimension::Parse(line.substr(kDimensionPrefix.size()))) {
                    SetDimensionAt(open->category, *dimension, begin);
                }
                return true;
            }
            if (line.empty() || line.front() == '#') {
                return true;
            }
            const Fields fields = SplitFields(line);
            if (!fields.Valid()) {
                return false;
            }
            // A category line closes the previous block at its own start. The new block begins at
            // the next line, so the category line itself lies in no block.
            if (fields.field[0] == "category" && fields.count == 2) {
                if (open != nullptr) {
                    open->end = begin;
                }
                blocks_.push_back({std::string(fields.field[1]), next, next});
                open = &blocks_.back();
                afterCategoryLine = true;
                return true;
            }
            // Any other line must be a three-field symbol or alias line after some category line,
            // or the file is refused.
            return IsAliasKind(fields.field[0]) && fields.count == 3 && open != nullptr;
        });
    if (!whole || !headerSeen) {
        // Everything Load set is dropped, so a refused text leaves no aliases or dimensions
        // instead of a partial set.
        text_.reset();
        blocks_.clear();
        dimensions_.clear();
        dimensionIndex_.clear();
        return false;
    }
    if (open != nullptr) {
        // The last block runs to the end of the text.
        open->end = text.size();
    }
    return true;
}

void UnitAliases::Prepare() const {
    if (!pendingFile_) {
        return;
    }
    // The path is cleared before reading, so a failing file is tried only once; later calls find
    // no aliases and do not retry.
    const std::filesystem::path path = std::move(*pendingFile_);
    pendingFile_.reset();
    // Read only a regular file, without waiting on a FIFO or reading a device without end, and
    // in pieces up to a bound far above any real aliases file: whatever the file is, it costs
    // the aliases at worst, never the program.
    std::string content;
    try {
        FileStream file(path, FileStream::Mode::Read);
        std::array<char, 65536> piece{};
        while (const std::size_t n = file.Read(piece.data(), piece.size())) {
            // Content past kMaxAliasesFileBytes gives no aliases at all, not a truncated set.
            if (content.size() + n > kMaxAliasesFileBytes) {
                return;
            }
            content.append(piece.data(), n);
        }
    } catch (const std::exception&) {
        return;
    }
    // The result is not needed: a refused text leaves the object empty.
    Load(content);
}

// Unlike ReadFile, the text is checked at once, so a bad text gives nothing.
std::optional<UnitAliases> UnitAliases::Parse(std::string_view utf8) {
    UnitAliases aliases;
    if (!aliases.Load(utf8)) {
        return std::nullopt;
    }
    return aliases;
}

UnitAliases UnitAliases::ReadFile(const std::filesystem::path& path) {
    // Read, checked and taken apart when first asked for: a conversion between units named by
    // their names never needs it.
    UnitAliases aliases;
    aliases.pendingFile_ = path;
    return aliases;
}

} // namespace quantora
