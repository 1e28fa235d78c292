/*
 * Builds a printable conversion table from the units database. Headers are wrapped first, and
 * their factors are collected in column order. Then each row unit is found by walking the
 * category's unit cursor, with the ring kept closed by a UnitRing guard for the whole walk.
 * Pages() splits the finished rows over pages using the paper's layout.
 */
#include "core/tables/conversion_table.h"

#include "core/database/units_database.h"

#include <algorithm>

namespace quantora {
namespace {

// Keeps the category's units a ring for as long as the rows are looked up, also when
// something fails on the way.
class UnitRing {
public:
    // The constructor closes the ring and the destructor reopens it. An early return or an
    // exception during the row lookups still reopens the ring.
    explicit UnitRing(UnitsDatabase& database) : database_(database) { database_.CloseUnitRing(); }
    ~UnitRing() { database_.OpenUnitRing(); }
    UnitRing(const UnitRing&) = delete;
    UnitRing& operator=(const UnitRing&) = delete;

private:
    UnitsDatabase& database_;
};

} // namespace

std::vector<TablePage> ConversionTable::Pages() const {
    return Paginate(static_cast<int>(Rows.size()), HeaderRowHeight(), Layout());
}

// A column that is not in the category takes no position, so the next valid column moves left to
// fill its place.
ConversionTable BuildConversionTable(UnitsDatabase& database, const TableChoice& choice,
                                     const HeaderFont& font) {
    ConversionTable table;
    table.Category = choice.Category;
    table.Version = kTableVersionText;
    table.Paper = choice.Paper;
    table.Style = choice.Style;
    const TablePageLayout& layout = table.Layout();
    const std::size_t positions = static_cast<std::size_t>(layout.MaximumColumns());

    std::vector<long double> columnFactors;
    for (const std::string& column : choice.Columns) {
        // Only as many columns as the paper has positions are taken. On horizontal paper, the
        // eleventh valid column and any after it are dropped.
        if (columnFactors.size() == positions) {
            break;
        }
        if (!database.UnitExists(choice.Category, column)) {
            continue;
        }
        WrappedHeader header = WrapHeader(column, layout.ColumnWidth, font.Width);
        // HeaderHeight gives lines * TextHeight + 7. A two-line header at height 13 is 2 * 13 + 7
        // = 33.
        table.TallestHeader =
            std::max(table.TallestHeader, HeaderHeight(header.LineCount(), font.TextHeight));
        table.Headers.push_back(std::move(header));
        columnFactors.push_back(database.FindFactor(choice.Category, column));
    }
    // Blank headers pad the list up to the paper's positions. With three valid columns on
    // horizontal paper, seven " " headers are added.
    table.Headers.resize(positions, WrappedHeader{{" "}});

    // The rows come in the category's order as a rule, so each search goes on from the unit
    // found before: one walk round the ring finds them all.
    if (!database.SelectCategory(choice.Category)) {
        return table;
    }
    const int units = database.UnitCount(choice.Category);
    database.SelectCategory(choice.Category);
    database.FirstUnit();
    if (!database.HasUnit()) {
        return table;
    }
    // From here until the function returns, NextUnit wraps from the last unit back to the first.
    UnitRing ring(database);
    for (const std::string& rowName : choice.Rows) {
        int steps = 0;
        // The cursor stays on the last unit found. Each search starts from there and gives up
        // after one full lap of `units` steps.
        while (steps < units && database.CurrentUnitName() != rowName) {
            database.NextUnit();
            ++steps;
        }
        // A full lap without a match means the name is not in the category, so the row is skipped.
        if (steps == units) {
            continue;
        }
        TableRow row;
        row.Name = rowName;
        const long double rowFactor = database.CurrentUnitFactor();
        // Positions past the chosen columns get a single space, so every row has one cell per
        // header.
        for (std::size_t position = 0; position < positions; ++position) {
            row.Cells.push_back(
                position < columnFactors.size()
                    ? TableCellText(
                          TableCellValue(rowFactor, columnFactors[position], choice.Style),
                          choice.Format, choice.DecimalSeparator)
                    : std::string(" "));
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

} // namespace quantora
