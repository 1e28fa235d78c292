/*
 * Holds the fixed page geometry of each paper size and turns a row count into page ranges.
 * LayoutOf hands out one static layout per paper. RowsPerPage and Paginate work out how many rows
 * fit below the page header, column header row and footer.
 */
#include "core/tables/table_page_layout.h"

#include <algorithm>

namespace quantora {

int TablePageLayout::HeaderRowHeight(int tallestHeader) const {
    return std::max(kHeaderRowHeight, tallestHeader);
}

int TablePageLayout::RowsPerPage(int headerRowHeight) const {
    // On horizontal paper with the smallest header row, the space is 794 − 70 − 70 − 21 = 633.
    // That fits 633 / 21 = 30 rows.
    const int space = PageHeight - kPageHeaderHeight - kPageFooterHeight - headerRowHeight;
    return std::max(1, space / kRowHeight);
}

const TablePageLayout& LayoutOf(TablePaper paper) {
    // The values are, in order: page width, page height, column left edges, column width, "Page"
    // x, page number x and version x. Both layouts are static, so the returned reference stays
    // valid.
    static const TablePageLayout horizontal{
        1123, 794, {247, 328, 409, 490, 571, 651, 732, 813, 894, 975}, 74, 1000, 1014, 1005};
    static const TablePageLayout vertical{794, 1123, {247, 326, 404, 483, 561, 640}, 73, 662,
                                          676, 668};
    return paper == TablePaper::Vertical ? vertical : horizontal;
}

std::vector<TablePage> Paginate(int rows, int headerRowHeight, const TablePageLayout& layout) {
    const int perPage = layout.RowsPerPage(headerRowHeight);
    std::vector<TablePage> pages;
    // With 65 rows at 30 per page, the pages are {0,30}, {30,30} and {60,5}.
    for (int first = 0; first < rows; first += perPage) {
        pages.push_back({first, std::min(perPage, rows - first)});
    }
    if (pages.empty()) {
        pages.push_back({0, 0});
    }
    return pages;
}

} // namespace quantora
