#pragma once

#include "core/engine/unit_row.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionView;
class UnitsDatabase;

// The rows of the current category's unit lists and their orderings. Built in three steps so
// that the reciprocal marks can be set while the rows still stand in list order:
//   Collect (lists and rows in list order), marks, Order (the orderings), Renumber.
class UnitRowTables {
public:
    // Empties both lists and the rows, then puts every shown unit of the category into both
    // lists and makes one row per unit: alphabetically through the database's sorted view when
    // `sortedByName`, else in database order; hidden units are left out while the database
    // hides them. Returns whether any unit was listed.
    bool Collect(UnitsDatabase& database, ConversionView& view, std::string_view category,
                 bool sortedByName);
    // Sorts the rows longest name first and builds the orderings below.
    void Order();
    // Gives the rows the default positions 1..k they have among themselves; when any row had
    // another, the category's own numbering in the database is made whole as well.
    void Renumber(UnitsDatabase& database, std::string_view category);
    void Clear();

    // Longest names first (equal lengths in list order), so the quantity reader tries longer
    // names before the shorter names they contain.
    std::vector<UnitRow>& UnitRows() { return rows_; }
    const std::vector<UnitRow>& UnitRows() const { return rows_; }
    // Indices into UnitRows: direct units before reciprocal ones; direct units largest
    // factor first, reciprocal units smallest factor first.
    const std::vector<std::size_t>& MagnitudeRows() const { return magnitudeRows_; }
    // Indices into UnitRows by ascending DefaultOrder.
    const std::vector<std::size_t>& RowsByDefaultOrder() const { return rowsByDefaultOrder_; }
    // Indices into UnitRows by list row: ListOrder()[RowIndex].
    const std::vector<std::size_t>& ListOrder() const { return listOrder_; }

private:
    std::vector<UnitRow> rows_;
    std::vector<std::size_t> magnitudeRows_;
    std::vector<std::size_t> rowsByDefaultOrder_;
    std::vector<std::size_t> listOrder_;
};

} // namespace quantora
