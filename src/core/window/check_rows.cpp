/*
 * Builds and edits the manage dialog's check lists and writes them back to a UnitsDatabase.
 * Functions that read the database walk its cursor (First, Has, Next, Current) and leave it moved;
 * between those calls the rows are plain CheckRow values. Names are matched exactly here, and a
 * name listed twice is matched copy by copy in order.
 */
#include "core/window/check_rows.h"

#include "core/database/units_database.h"
#include "core/text/name_folding.h"
#include "core/text/name_order.h"

#include <algorithm>

namespace quantora {

CheckRows CategoryCheckRows(UnitsDatabase& database) {
    CheckRows rows;
    // Checked only when the hidden flag is 0; any other value shows unchecked.
    for (database.FirstCategory(); database.HasCategory(); database.NextCategory()) {
        rows.push_back({database.CurrentCategoryName(), database.CurrentCategoryHidden() == 0});
    }
    return rows;
}

CheckRows UnitCheckRows(UnitsDatabase& database, std::string_view category) {
    CheckRows rows;
    if (!database.SelectCategory(category)) {
        return rows;
    }
    for (database.FirstUnit(); database.HasUnit(); database.NextUnit()) {
        rows.push_back({database.CurrentUnitName(), database.CurrentUnitHidden() == 0});
    }
    return rows;
}

void MoveCheckRow(CheckRows& rows, std::size_t from, std::size_t to) {
    if (from >= rows.size() || to >= rows.size() || from == to) {
        return;
    }
    const auto first = rows.begin();
    // Forward, the row ends at `to`: from 1 to 3 in A B C D gives A C D B. Backward, from 3 to 1
    // gives A D B C.
    if (from < to) {
        std::rotate(first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        std::rotate(first + static_cast<std::ptrdiff_t>(to),
                    first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void ApplyCheckCommand(CheckRows& rows, CheckCommand command) {
    for (CheckRow& row : rows) {
        row.Checked = command == CheckCommand::CheckAll     ? true
                      : command == CheckCommand::UncheckAll ? false
                                                            : !row.Checked;
    }
}

void SortCheckRowsByName(CheckRows& rows) {
    // Stable, so rows that tie by name keep their relative order.
    std::stable_sort(rows.begin(), rows.end(), [](const CheckRow& a, const CheckRow& b) {
        return NameBefore(a.Name, b.Name);
    });
}

CheckRows OrderUnitCheckRows(UnitsDatabase& database, std::string_view category,
                             const CheckRows& shown, UnitOrder order) {
    if (order == UnitOrder::ByName) {
        database.SortUnitsByName(category);
    } else {
        database.SortUnitsByDefaultOrder(category);
    }
    // Each copy takes the check of its row; a name listed twice is matched row by row.
    std::vector<bool> used(shown.size(), false);
    CheckRows rows;
    for (database.FirstSorted(); database.HasSorted(); database.NextSorted()) {
        const std::string name = database.CurrentSortedName();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // A sorted name takes the check of the first unused shown row with the same exact
            // name, written as its hidden flag; an unmatched name keeps its flag.
            if (!used[i] && shown[i].Name == name) {
                used[i] = true;
                database.SetCurrentSortedHidden(shown[i].Checked ? 0 : 1);
                break;
            }
        }
        // The check is read back from the flag, so matched and unmatched names are handled alike.
        rows.push_back({name, database.CurrentSortedHidden() == 0});
    }
    return rows;
}

bool AcceptCategoryRows(UnitsDatabase& database, const CheckRows& rows) {
    if (CheckedCount(rows) == 0) {
        return false;
    }
    // Rows and database advance in step, each row's name moved to the cursor's place; rows beyond
    // the database's category count are ignored.
    database.FirstCategory();
    for (const CheckRow& row : rows) {
        if (!database.HasCategory()) {
            break;
        }
        database.MoveCategoryHere(row.Name);
        database.SetCurrentCategoryHidden(row.Checked ? 0 : 1);
        database.NextCategory();
    }
    return true;
}

void AcceptUnitRows(UnitsDatabase& database, std::string_view category, const CheckRows& rows) {
    if (!database.SelectCategory(category)) {
        return;
    }
    database.FirstUnit();
    for (const CheckRow& row : rows) {
        if (!database.HasUnit()) {
            break;
        }
        database.MoveUnitHere(row.Name);
        database.SetCurrentUnitHidden(row.Checked ? 0 : 1);
        database.NextUnit();
    }
}

void RestoreRememberedRows(CheckRows& rows, const CheckRows& remembered, bool sorted) {
    // After sorting, only the checks are laid on, by exact name; the order comes from the sort
    // alone.
    if (sorted) {
        SortCheckRowsByName(rows);
        for (const CheckRow& old : remembered) {
            if (const int row = CheckRowOf(rows, old.Name); row >= 0) {
                rows[static_cast<std::size_t>(row)].Checked = old.Checked;
            }
        }
        return;
    }
    // Rows above `next` are placed; each remembered name is searched only below them, so a
    // duplicate name claims the next copy. Example: rows C A B, remembered B A: B swaps to the top
    // (B A C), then A is already in place.
    std::size_t next = 0;
    for (const CheckRow& old : remembered) {
        for (std::size_t i = next; i < rows.size(); ++i) {
            if (rows[i].Name == old.Name) {
                std::swap(rows[next], rows[i]);
                rows[next].Checked = old.Checked;
                ++next;
                break;
            }
        }
    }
}

int CheckRowOf(const CheckRows& rows, std::string_view name) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CheckedCount(const CheckRows& rows) {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const CheckRow& row) { return row.Checked; }));
}

UnitTally CountUnits(UnitsDatabase& database, std::string_view category) {
    UnitTally tally;
    if (!database.SelectCategory(category)) {
        return tally;
    }
    for (database.FirstUnit(); database.HasUnit(); database.NextUnit()) {
        ++tally.units;
        // Visible only when the hidden flag is 0.
        tally.visible += database.CurrentUnitHidden() == 0 ? 1 : 0;
    }
    return tally;
}

} // namespace quantora
