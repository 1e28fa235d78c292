#pragma once

#include <vector>

namespace quantora {

// The paper of a printed table (setting tablepaper).
enum class TablePaper {
    Horizontal = 0, // A4 landscape, up to ten columns
    Vertical = 1,   // A4 portrait, up to six columns
};

// Where everything stands on a page of a conversion table, in pixels at 96 per inch on A4
// without side margins. From top to bottom a page has the page header band, the column header
// row, as many table rows as fit, and the page footer band at the bottom edge.
struct TablePageLayout {
    static constexpr int kPageHeaderHeight = 70;
    static constexpr int kPageFooterHeight = 70;
    static constexpr int kRowHeight = 21;
    // The column header row is at least this high and grows to its tallest header.
    static constexpr int kHeaderRowHeight = 21;
    static constexpr int kCategoryLabelX = 112;
    static constexpr int kCategoryX = 184;
    static constexpr int kCategoryY = 48;
    static constexpr int kPageY = 56;
    static constexpr int kPageNumberWidth = 32;
    static constexpr int kRowNameX = 72;
    static constexpr int kRowNameWidth = 161;
    static constexpr int kArrowX = 112;
    static constexpr int kArrowWidth = 80;
    static constexpr int kArrowHeight = 21;

    int PageWidth;
    int PageHeight;
    std::vector<int> ColumnX; // left edges of the column headers and of the cells below them
    int ColumnWidth;
    int PageLabelX;  // "Page"
    int PageNumberX; // the page number, right-aligned in its field
    int VersionX;    // the program's name and version, right-aligned up to the page number's edge

    int MaximumColumns() const { return static_cast<int>(ColumnX.size()); }
    int HeaderRowHeight(int tallestHeader) const;
    // Table rows below a column header row of the given height; at least one.
    int RowsPerPage(int headerRowHeight) const;
};

const TablePageLayout& LayoutOf(TablePaper paper);

// The rows of one page.
struct TablePage {
    int FirstRow = 0;
    int RowCount = 0;
    bool operator==(const TablePage&) const = default;
};

// Splits `rows` table rows over pages; a table without rows still has one page.
std::vector<TablePage> Paginate(int rows, int headerRowHeight, const TablePageLayout& layout);

} // namespace quantora
