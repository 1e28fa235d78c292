#pragma once

#include "core/tables/header_wrapping.h"
#include "core/tables/table_cell_text.h"
#include "core/tables/table_page_layout.h"

#include <string>
#include <vector>

namespace quantora {

class UnitsDatabase;

// What the user chose for a table: the category, the row and column units in list order and
// the three table settings.
struct TableChoice {
    std::string Category;
    std::vector<std::string> Rows;
    std::vector<std::string> Columns; // the first ones are taken when there are too many
    TableResultFormat Format = TableResultFormat::General;
    TablePaper Paper = TablePaper::Horizontal;
    TableConversionStyle Style = TableConversionStyle::RightAndUp;
    char DecimalSeparator = '.';
};

// The font the column headers are measured and printed in.
struct HeaderFont {
    TextWidth Width;
    int TextHeight = 13;
};

// One table row: the row unit's name and one cell text per column position of the paper (a
// single space where no column was chosen).
struct TableRow {
    std::string Name;
    std::vector<std::string> Cells;
};

// A conversion table ready to be laid out on pages: every text it prints. Texts are code
// page 1252.
struct ConversionTable {
    std::string Category;
    std::string Version;
    TablePaper Paper = TablePaper::Horizontal;
    TableConversionStyle Style = TableConversionStyle::RightAndUp;
    // One per column position of the paper; a single space where no column was chosen.
    std::vector<WrappedHeader> Headers;
    int TallestHeader = 0; // height of the tallest header field
    std::vector<TableRow> Rows;

    const TablePageLayout& Layout() const { return LayoutOf(Paper); }
    int HeaderRowHeight() const { return Layout().HeaderRowHeight(TallestHeader); }
    // Where the arrow stands in the column header row: centred on the tallest header.
    int ArrowOffset() const { return (TallestHeader - TablePageLayout::kArrowHeight) / 2; }
    std::vector<TablePage> Pages() const;
};

// The program's name and version in the footer of every page.
inline constexpr const char* kTableVersionText = "Quantora v3.1";

// Builds the table from the database: headers wrapped to the paper's column width, one row per
// row unit with the factor between it and each column unit. Names that the category does not
// hold (exactly) are left out. Moves the database's cursors.
ConversionTable BuildConversionTable(UnitsDatabase& database, const TableChoice& choice,
                                     const HeaderFont& font);

} // namespace quantora
