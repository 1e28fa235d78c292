/*
 * Fills and orders the rows behind a category's two unit lists. Collect empties the rows and the
 * view's lists, then walks the database's sorted view or its category order, appending each listed
 * unit to the view and making a row whose RowIndex is its list position. Order must come next: it
 * reorders the rows by name length and builds three index tables over them. Renumber reads one of
 * those tables, so it works only after Order.
 */
#include "core/engine/unit_row_tables.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_view.h"
#include "core/engine/unit_combinations.h"

#include <algorithm>

namespace quantora {

void UnitRowTables::Clear() {
    rows_.clear();
    magnitudeRows_.clear();
    rowsByDefaultOrder_.clear();
    listOrder_.clear();
}

bool UnitRowTables::Collect(UnitsDatabase& database, ConversionView& view,
                            std::string_view category, bool sortedByName) {
    Clear();
    view.ClearUnitLists();
    auto add = [&](UnitRecord unit) {
        view.AppendUnit(unit.Name);
        UnitRow row;
        row.unit = std::move(unit);
        // Taken from the count so far, so RowIndex runs 0..n-1 in list order; the third unit added
        // gets 2. Order relies on these being unique and dense.
        row.RowIndex = static_cast<std::int32_t>(rows_.size());
        rows_.push_back(std::move(row));
    };
    if (sortedByName) {
        database.SortUnitsByName(category);
        database.FirstSorted();
        while (database.SkipHiddenSorted()) {
            add(database.CurrentSortedRecord());
            database.NextVisibleSorted();
        }
    } else if (database.SelectCategory(category)) {
        database.FirstUnit();
        while (database.SkipHiddenUnits()) {
            add(database.CurrentUnitRecord());
            database.NextVisibleUnit();
        }
    }
    // False when no unit was listed: every unit is hidden, or, in database order, the category
    // could not be selected.
    return !rows_.empty();
}

void UnitRowTables::Order() {
    std::stable_sort(rows_.begin(), rows_.end(), [](const UnitRow& a, const UnitRow& b) {
        return a.unit.Name.size() > b.unit.Name.size();
    });
    listOrder_.assign(rows_.size(), 0);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Inverts the permutation Order made: if list row 2 now sits first in rows_, then
        // listOrder_[2] is 0.
        listOrder_[rows_[i].RowIndex] = i;
    }

    // Starting from list order means the stable sort leaves units of equal magnitude in list
    // order.
    magnitudeRows_ = listOrder_;
    std::stable_sort(magnitudeRows_.begin(), magnitudeRows_.end(),
                     [this](std::size_t a, std::size_t b) {
                         const UnitRow& x = rows_[a];
                         const UnitRow& y = rows_[b];
                         return MagnitudeBefore(x.ReciprocalMark, x.unit.Factor, y.ReciprocalMark,
                                                y.unit.Factor);
                     });

    // Units with equal DefaultOrder stay in list order for the same reason.
    rowsByDefaultOrder_ = listOrder_;
    std::stable_sort(rowsByDefaultOrder_.begin(), rowsByDefaultOrder_.end(),
                     [this](std::size_t a, std::size_t b) {
                         return rows_[a].unit.DefaultOrder < rows_[b].unit.DefaultOrder;
                     });
}

void UnitRowTables::Renumber(UnitsDatabase& database, std::string_view category) {
    bool renumbered = false;
    for (std::size_t position = 0; position < rowsByDefaultOrder_.size(); ++position) {
        auto& order = rows_[rowsByDefaultOrder_[position]].unit.DefaultOrder;
        // Rows whose DefaultOrder values are 3, 7 and 9 become 1, 2 and 3; the first already
        // differs, so the database is repaired.
        const auto wanted = static_cast<std::int32_t>(position + 1);
        if (order != wanted) {
            order = wanted;
            renumbered = true;
        }
    }
    // A sound numbering 1..n of the whole category survives a renumbering unchanged, so the
    // database's own check-and-repair gives the same numbering as renumbering it outright.
    if (renumbered) {
        database.RepairDefaultOrder(category);
    }
}

} // namespace quantora
