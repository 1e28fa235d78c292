#pragma once

#include "core/engine/explanation.h"
#include "core/engine/expression_tree.h"
#include "core/engine/unit_alias_index.h"
#include "core/engine/unit_row.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// What the unit reader found in a quantity.
struct UnitExpressionResult {
    long double value = 0;   // plain value, or the amount in (reciprocal) base units
    int ReaderErrorCode = 0; // 0, or the code ReaderErrorMessage explains
    bool QuantityReciprocal = false;
    bool QuantityHasUnits = true;
    std::vector<std::size_t> typedUnits; // rows named in the text, in the order of the rows
    std::vector<long double> terms;      // signed amount of each unit term, left to right
    // Where the text names a unit by a symbol or alias: the row, the begin and the length in
    // the text as typed.
    struct AliasSpan {
        std::size_t row = 0;
        std::size_t begin = 0;
        std::size_t length = 0;
    };
    std::vector<AliasSpan> aliasSpans;
};

// Reads a quantity that may name units of the current category: "5 foot + 3 inch",
// "2 * (3 + 4) inch", "-(foot)", "5 ft 11 in". Unit names are found case-sensitively anywhere,
// symbols and aliases as whole words, all longest first (a name before an alias of the same
// length), and each occurrence becomes a parenthesised operand; spaces go, commas become points,
// a sign before a parenthesis multiplies by 1 and a number or ")" before "(" multiplies. Unit
// terms side by side ("5 ft 11 in", "foot inch") are added, or subtracted when the first of
// them follows a minus sign ("-5 ft 11 in" is minus five feet eleven); a bare number after a
// unit ("5 foot 3") is refused rather than read as a factor. Terms of one unit may be added,
// scaled and divided by numbers; terms of different units may only be added and subtracted; the
// total is the sum of every term in base units (divided by the factors instead when the units
// are reciprocal).
//
// Unit names are masked in a working copy of the text, so no part of a name is read as an
// operator or matched by a shorter name. The reader keeps its buffers between calls.
class UnitExpressionReader {
public:
    // `rows` are the rows of the unit lists, longest names first. `reciprocalKind`: the
    // category mixes reciprocal and direct units, which may not be mixed in one text.
    // `severalOutputs`: also fill the term list for splitting over several output units.
    // `aliases` (may be null) are the symbols and aliases of the rows.
    const UnitExpressionResult& Read(std::string_view typed, const std::vector<UnitRow>& rows,
                                     bool reciprocalKind, bool severalOutputs,
                                     const UnitAliasIndex* aliases = nullptr);
    const UnitExpressionResult& Result() const { return result_; }
    // The pieces the last Read took the text as: numbers as read, units by their names (the
    // names of the same `rows`), operators and parentheses, and words it found no unit for.
    void ReadPieces(const std::vector<UnitRow>& rows, std::vector<ReadPiece>& pieces) const;
    // Whether the text names a unit of the rows at all, by a name, symbol or alias, as Read
    // finds them; nothing is read. Result() is not kept.
    bool NamesAUnit(std::string_view typed, const std::vector<UnitRow>& rows,
                    const UnitAliasIndex* aliases = nullptr);

private:
    struct NameSpan {
        std::size_t begin = 0;
        std::size_t length = 0;
        std::size_t row = 0;
        bool alias = false; // written as a symbol or alias: the operand gets the unit's name
    };

    void FindUnitNames(const std::vector<UnitRow>& rows, const UnitAliasIndex* aliases);
    bool TakeAlias(const UnitAliasIndex::Match& match);
    void MarkTyped(std::size_t row);
    // The everyday quantity, a number and one unit ("5 ft", "2.5e3 m"), read without building
    // the expression: the same value the full reading gives. False when the text is anything
    // else.
    bool ReadNumberAndUnit(const std::vector<UnitRow>& rows, bool severalOutputs);
    void EncloseUnitNames(const std::vector<UnitRow>& rows);
    void RemoveSpacesAndCommas();
    // Returns false for a bare number after a unit (multiplied in, as it used to be).
    bool InsertImplicitOperators();
    int Evaluate(const std::vector<UnitRow>& rows, bool& invalid);
    int SumTerms(bool severalOutputs, bool& invalid);

    bool quick_ = false;    // the last Read was a number and one unit, read without a tree
    std::string text_;      // the text being prepared
    std::string structure_; // the same with unit names masked
    std::string scratchText_;
    std::string scratchStructure_;
    std::vector<NameSpan> spans_;
    std::vector<UnitAliasIndex::Match> aliasMatches_;
    std::vector<std::size_t> candidateRows_;
    std::string distinctBytes_; // the bytes of the text, each once
    std::vector<char> rowTyped_;
    std::vector<char> groupSigns_;
    std::vector<std::string_view> unitNames_;
    std::vector<std::pair<int, int>> sumWalk_;
    ExpressionTree tree_;
    UnitExpressionResult result_;
};

} // namespace quantora
