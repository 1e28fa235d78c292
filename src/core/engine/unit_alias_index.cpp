#include "core/engine/unit_alias_index.h"

#include "core/database/unit_aliases.h"
#include "core/text/ascii.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quantora {

namespace {

unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

// Digits for the whole-word rule: the ASCII digits and the superscripts "¹", "²", "³", which
// end names such as "m²".
bool IsWordDigit(char c) {
    const unsigned char b = Byte(c);
    return IsAsciiDigit(c) || b == 0xB9 || b == 0xB2 || b == 0xB3;
}

} // namespace

bool IsWordLetter(char c) {
    const unsigned char b = Byte(c);
    if (IsAsciiLetter(c)) {
        return true;
    }
    switch (b) {
    case 0x83: // ƒ
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
    case 0x9F: // Ÿ
    case 0xAA: // ª
    case 0xB5: // µ
    case 0xBA: // º
        return true;
    default:
        // À to ÿ, without × and ÷.
        return b >= 0xC0 && b != 0xD7 && b != 0xF7;
    }
}

void UnitAliasIndex::RowsBeginningWith(std::string_view bytes,
                                       std::vector<std::size_t>& rows) const {
    rows.clear();
    std::size_t runs = 0;
    for (const char c : bytes) {
        const unsigned char b = Byte(c);
        if (rowStarts_[b] != rowStarts_[b + 1]) {
            rows.insert(rows.end(), rowsByFirstByte_.begin() + rowStarts_[b],
                        rowsByFirstByte_.begin() + rowStarts_[b + 1]);
            ++runs;
        }
    }
    if (runs > 1) {
        std::sort(rows.begin(), rows.end());
    }
}

void UnitAliasIndex::EntriesLike(std::string_view typed, std::vector<std::size_t>& out) const {
    out.clear();
    if (entries_.empty()) {
        return;
    }
    const auto found = byFoldedText_.find(FoldName(typed));
    if (found != byFoldedText_.end()) {
        out = found->second;
    }
}

void UnitAliasIndex::Clear() {
    byFoldedText_.clear();
    rowsByFirstByte_.clear();
    rowStarts_.fill(0);
    rowCount_ = 0;
    entries_.clear();
    for (auto& list : byFirstByte_) {
        list.clear();
    }
}

void UnitAliasIndex::Build(const UnitAliases& aliases, std::string_view category,
                           const std::vector<UnitRow>& rows) {
    Clear();
    rowCount_ = rows.size();
    // Rows by the first byte of their names, in row order (a counting sort).
    for (const UnitRow& row : rows) {
        if (!row.unit.Name.empty()) {
            ++rowStarts_[Byte(row.unit.Name.front()) + 1];
        }
    }
    for (std::size_t b = 1; b < rowStarts_.size(); ++b) {
        rowStarts_[b] += rowStarts_[b - 1];
    }
    rowsByFirstByte_.resize(rowStarts_.back());
    std::array<std::size_t, 256> next{};
    std::copy(rowStarts_.begin(), rowStarts_.end() - 1, next.begin());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].unit.Name.empty()) {
            rowsByFirstByte_[next[Byte(rows[row].unit.Name.front())]++] = row;
        }
    }
    if (aliases.Empty()) {
        return;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].unit.Custom != 0) {
            continue;
        }
        for (const UnitAlias& alias : aliases.Of(category, rows[row].unit.Name)) {
            if (!alias.Text.empty()) {
                entries_.push_back({alias.Text, row, alias.Symbol});
            }
        }
    }
    // An alias that could mean two units means none; so does one that is a unit's name, which
    // the name rules find first anyway. Entries that are equal ignoring case are gathered under
    // their folded text, so that the check is one pass over the entries whatever their number.
    std::unordered_set<std::string> rowNames;
    rowNames.reserve(rows.size());
    for (const UnitRow& row : rows) {
        rowNames.insert(FoldName(row.unit.Name));
    }
    // The rows that entries of one folded text (or one exact symbol) stand for: the first row,
    // and whether another row is among them too.
    struct RowsOf {
        std::size_t first = 0;
        bool any = false;
        bool several = false;
        void Add(std::size_t row) {
            if (!any) {
                first = row;
                any = true;
            } else if (row != first) {
                several = true;
            }
        }
        // Whether some entry here stands for a row other than `row`.
        bool OtherThan(std::size_t row) const { return several || (any && first != row); }
    };
    struct Group {
        RowsOf all;        // every entry of the folded text
        RowsOf notSymbols; // those that ignore case
    };
    std::vector<std::string> folded(entries_.size());
    std::unordered_map<std::string_view, Group> groups;
    std::unordered_map<std::string_view, RowsOf> symbols; // by exact text
    groups.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        folded[i] = FoldName(entry.Text);
        Group& group = groups[folded[i]];
        group.all.Add(entry.Row);
        if (entry.Symbol) {
            symbols[entry.Text].Add(entry.Row);
        } else {
            group.notSymbols.Add(entry.Row);
        }
    }
    std::vector<bool> ambiguous(entries_.size(), false);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (rowNames.count(folded[i]) != 0) {
            ambiguous[i] = true;
            continue;
        }
        const Group& group = groups.find(folded[i])->second;
        if (entry.Symbol) {
            // Two symbols that differ in case only ("mm", "Mm") stand side by side.
            ambiguous[i] = group.notSymbols.OtherThan(entry.Row) ||
                           symbols.find(entry.Text)->second.OtherThan(entry.Row);
        } else {
            ambiguous[i] = group.all.OtherThan(entry.Row);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!ambiguous[i]) {
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
            }
            ++kept;
        }
    }
    entries_.resize(kept);
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.Text.size() > b.Text.size(); });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        byFoldedText_[FoldName(entries_[i].Text)].push_back(i);
        const char first = entries_[i].Text.front();
        byFirstByte_[Byte(first)].push_back(i);
        if (!entries_[i].Symbol && AsciiLower(first) != AsciiUpper(first)) {
            const char other = first == AsciiLower(first) ? AsciiUpper(first) : AsciiLower(first);
            byFirstByte_[Byte(other)].push_back(i);
        }
    }
}

void UnitAliasIndex::FindAll(std::string_view text, std::vector<Match>& matches) const {
    matches.clear();
    if (entries_.empty()) {
        return;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto& candidates = byFirstByte_[Byte(text[at])];
        if (candidates.empty()) {
            continue;
        }
        // Every candidate begins with this byte: a letter glued to a letter before it is inside
        // a word, and an "e" after a number is its exponent ("1e5", "2.e3").
        const char first = text[at];
        if (at > 0 && IsWordLetter(first)) {
            const char before = text[at - 1];
            if (IsWordLetter(before) ||
                ((first == 'e' || first == 'E') && (IsAsciiDigit(before) || before == '.'))) {
                continue;
            }
        }
        for (const std::size_t index : candidates) {
            const Entry& entry = entries_[index];
            const std::size_t length = entry.Text.size();
            if (length > text.size() - at) {
                continue;
            }
            const std::string_view here = text.substr(at, length);
            if (entry.Symbol ? here != entry.Text : !SameNameIgnoringCase(here, entry.Text)) {
                continue;
            }
            // After an alias ending in a letter a number may follow ("5ft11in"); after one
            // ending in a digit ("m2") neither a digit nor a letter.
            const char last = entry.Text.back();
            if (at + length < text.size()) {
                const char next = text[at + length];
                if ((IsWordLetter(last) && IsWordLetter(next)) ||
                    (IsWordDigit(last) && (IsWordLetter(next) || IsWordDigit(next)))) {
                    continue;
                }
            }
            matches.push_back({at, length, entry.Row});
        }
    }
    // Usually a match or two: sorted in place, without the buffer a stable sort takes.
    for (std::size_t i = 1; i < matches.size(); ++i) {
        const Match match = matches[i];
        std::size_t at = i;
        for (; at > 0 && matches[at - 1].Length < match.Length; --at) {
            matches[at] = matches[at - 1];
        }
        matches[at] = match;
    }
}

} // namespace quantora
