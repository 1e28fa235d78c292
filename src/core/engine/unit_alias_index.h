#pragma once

#include "core/engine/unit_row.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quantora {

class UnitAliases;

// The symbols and everyday names of the current category's rows, ready for the quantity reader
// and the look-up of typed unit names.
//
// Only the aliases that name one unit are kept: an alias equal to a row's name, or to another
// row's alias, ignoring letter case, is left out (a custom unit may take a shipped alias as its
// name), except two symbols that differ in case ("mm", "Mm"). Custom units have no aliases.
class UnitAliasIndex {
public:
    struct Entry {
        std::string Text;
        std::size_t Row = 0; // index into the rows the index was built for
        bool Symbol = false; // exact case; otherwise ignoring the case of A to Z
    };
    // Where an alias stands in a text.
    struct Match {
        std::size_t Begin = 0;
        std::size_t Length = 0;
        std::size_t Row = 0;
    };

    void Build(const UnitAliases& aliases, std::string_view category,
               const std::vector<UnitRow>& rows);
    void Clear();

    // Longest first; equal lengths in row order.
    const std::vector<Entry>& Entries() const { return entries_; }

    // Every place where an alias stands in `text` as a whole word, longest first, then from the
    // left: an alias beginning with a letter must not follow a letter (a digit may: "5ft"; but
    // no "e" or "E" after a digit or point, which is a number's exponent), one ending with a
    // letter must not be followed by a letter (a digit may: "5ft11in"), one ending with a digit
    // by neither. Overlapping matches are all reported; the caller keeps what it can.
    void FindAll(std::string_view text, std::vector<Match>& matches) const;

    // The rows (indices into the rows the index was built for) whose name begins with one of
    // the (distinct) `bytes`, in row order: the only rows whose names can stand in a text of
    // those bytes.
    void RowsBeginningWith(std::string_view bytes, std::vector<std::size_t>& rows) const;
    // The entries whose text is `typed` ignoring the case of A to Z (a symbol among them may
    // still differ in case), in the order of Entries. `out` is replaced.
    void EntriesLike(std::string_view typed, std::vector<std::size_t>& out) const;
    // How many rows the index was built for.
    std::size_t RowCount() const { return rowCount_; }

private:
    void IndexRowsByFirstByte(const std::vector<UnitRow>& rows);
    // Leaves out the entries that could mean two rows, or that are a row's name.
    void DropAmbiguousEntries(const std::vector<UnitRow>& rows);
    void IndexEntries();

    std::vector<Entry> entries_;
    // The rows by the first byte of their name: rowsByFirstByte_[rowStarts_[b]] up to
    // rowsByFirstByte_[rowStarts_[b + 1]], each run in row order.
    std::vector<std::size_t> rowsByFirstByte_;
    std::array<std::size_t, 257> rowStarts_{};
    std::size_t rowCount_ = 0;
    // Entries by their text folded, each list in the order of Entries.
    std::unordered_map<std::string, std::vector<std::size_t>> byFoldedText_;
    // Per first byte of a text, the entries that may begin there, longest first. An alias that
    // ignores case is listed under both cases of its first letter.
    std::array<std::vector<std::size_t>, 256> byFirstByte_;
};

// A letter of code page 1252 for the whole-word rule: A to Z, a to z, the accented letters,
// "µ" and the other letters above 127.
bool IsWordLetter(char c);

} // namespace quantora
