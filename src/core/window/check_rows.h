#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class UnitsDatabase;

// The rows of the manage dialog's two check lists: a name and whether it is to be shown. The
// lists are edited freely and reach the database only when the user accepts them.
struct CheckRow {
    std::string Name;
    bool Checked = true;
    bool operator==(const CheckRow&) const = default;
};
using CheckRows = std::vector<CheckRow>;

// Every category in database order, or every unit of one category in database order, hidden
// ones included and checked where not hidden.
CheckRows CategoryCheckRows(UnitsDatabase& database);
CheckRows UnitCheckRows(UnitsDatabase& database, std::string_view category);

// The row at `from` goes to `to`; the rows between shift by one towards `from`.
void MoveCheckRow(CheckRows& rows, std::size_t from, std::size_t to);

enum class CheckCommand { CheckAll, UncheckAll, Invert };
void ApplyCheckCommand(CheckRows& rows, CheckCommand command);

// Alphabetical order ignoring letter case, as the database sorts its categories; each row keeps
// its check.
void SortCheckRowsByName(CheckRows& rows);

// The units of `category` in name order or in their default order, through the database's
// sorted view, each unit checked as it is in `shown`. The database is not changed.
enum class UnitOrder { ByName, ByDefaultOrder };
CheckRows OrderUnitCheckRows(UnitsDatabase& database, std::string_view category,
                             const CheckRows& shown, UnitOrder order);

// Makes the database follow the lists: the categories (or the units of `category`) take the
// rows' order, and are hidden where unchecked. A category list without any checked row changes
// nothing and gives false.
bool AcceptCategoryRows(UnitsDatabase& database, const CheckRows& rows);
void AcceptUnitRows(UnitsDatabase& database, std::string_view category, const CheckRows& rows);

// Lays rows remembered before a child dialog over the rows the database has now. Sorted: `rows`
// are sorted by name and the remembered ones take their checks. Otherwise each remembered row
// that still exists is swapped, in remembered order, into the next place from the top and
// takes its check; rows that are new stay below them as they were.
void RestoreRememberedRows(CheckRows& rows, const CheckRows& remembered, bool sorted);

// The row of a name (exact), or -1.
int CheckRowOf(const CheckRows& rows, std::string_view name);
int CheckedCount(const CheckRows& rows);

// How many units a category has, and how many of them the database does not hide.
struct UnitTally {
    int units = 0;
    int visible = 0;
    bool operator==(const UnitTally&) const = default;
};
UnitTally CountUnits(UnitsDatabase& database, std::string_view category);

} // namespace quantora
