/*
 * Paints conversion tables for the preview, the printer and PDF files. All drawing uses the table
 * layout's pixel coordinates, which PaintTable scales from 96 per inch to the device resolution.
 * PaintTablePage draws one page: the bands or a rule, then the category and page header, the
 * header row with its arrow, the rows and the version footer. PaintTable repeats the pages once
 * per copy on a paged device. PrintTable and WriteTablePdf first set A4 at full page with no
 * margins. TableFont and TableHeaderFont give the font the pages are drawn in and the measurements
 * used to lay the headers out.
 */
#include "ui/tables/table_printout.h"

#include "ui/common/text_boundary.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace quantora {
namespace {

using Layout = TablePageLayout;

// The template's band colours.
const QColor kPageBandColour(255, 128, 128);
// Used only when band colours are requested, which is the case for the preview.
const QColor kHeaderRowColour(255, 255, 128);

// Font sizes in layout pixels, not points, so they scale with the page.
constexpr int kTextPixels = 11;
constexpr int kCategoryPixels = 15;
// The footer's text stands this far below the top of its band.
constexpr int kVersionY = 10;
// The least space between the numbers of two neighbouring cells.
constexpr int kCellGap = 5;
// Header lines start below the top of their field by half the field's spare height.
constexpr int kHeaderTopPadding = 3;

void DrawText(QPainter& painter, const QRectF& box, int flags, const std::string& text) {
    // DontClip lets a text longer than its box still draw in full past the box.
    painter.drawText(box, flags | Qt::TextDontClip | Qt::TextSingleLine, FromCp1252(text));
}

void PaintPageHeader(QPainter& painter, const ConversionTable& table, int pageNumber) {
    const Layout& layout = table.Layout();
    painter.setFont(TableFont(kCategoryPixels));
    // Each box is exactly one line of the current font high.
    const qreal categoryHeight = QFontMetricsF(painter.font()).height();
    DrawText(painter, QRectF(Layout::kCategoryLabelX, Layout::kCategoryY, 70, categoryHeight),
             Qt::AlignLeft | Qt::AlignTop, "Category");
    // The category field ends where the "Page" label begins.
    DrawText(painter,
             QRectF(Layout::kCategoryX, Layout::kCategoryY, layout.PageLabelX - Layout::kCategoryX,
                    categoryHeight),
             Qt::AlignLeft | Qt::AlignTop, table.Category);

    painter.setFont(TableFont(kTextPixels));
    const qreal textHeight = QFontMetricsF(painter.font()).height();
    DrawText(painter, QRectF(layout.PageLabelX, Layout::kPageY, 30, textHeight),
             Qt::AlignLeft | Qt::AlignTop, "Page");
    DrawText(painter,
             QRectF(layout.PageNumberX, Layout::kPageY, Layout::kPageNumberWidth, textHeight),
             Qt::AlignRight | Qt::AlignTop, std::to_string(pageNumber));
}

void PaintHeaderRow(QPainter& painter, const ConversionTable& table, int top) {
    const Layout& layout = table.Layout();
    painter.setFont(TableFont(kTextPixels));
    const qreal lineHeight = QFontMetricsF(painter.font()).height();
    // Each column's header lines stack downward from 3 pixels below the row top, one font height
    // apart.
    for (std::size_t column = 0; column < table.Headers.size(); ++column) {
        qreal y = top + kHeaderTopPadding;
        for (const std::string& line : table.Headers[column].Lines) {
            DrawText(painter, QRectF(layout.ColumnX[column], y, layout.ColumnWidth, lineHeight),
                     Qt::AlignLeft | Qt::AlignTop, line);
            y += lineHeight;
        }
    }
    PaintTableArrow(painter,
                    QRectF(Layout::kArrowX, top + std::max(0, table.ArrowOffset()),
                           Layout::kArrowWidth, Layout::kArrowHeight),
                    table.Style, Qt::black);
}

void PaintRow(QPainter& painter, const ConversionTable& table, const TableRow& row, int top) {
    const Layout& layout = table.Layout();
    // Measures in the font that PaintTablePage sets before painting the rows.
    const QFontMetricsF metrics(painter.font());
    // A name longer than its field is shortened rather than run into the first column.
    const QString name =
        metrics.elidedText(FromCp1252(row.Name), Qt::ElideRight, Layout::kRowNameWidth);
    painter.drawText(QRectF(Layout::kRowNameX, top, Layout::kRowNameWidth, Layout::kRowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    // A cell may use most of the gap to the next column; a text wider still (a negative value
    // with an exponent, or a face wider than the layout's) is narrowed to fit, so that
    // neighbouring numbers never run together.
    for (std::size_t column = 0; column < row.Cells.size(); ++column) {
        const int x = layout.ColumnX[column];
        // With columns at 100 and 160 the room is 55. A text 66 wide is then drawn at 55/66 = 0.83
        // of its width. The last column uses the layout's column width.
        const int room = column + 1 < layout.ColumnX.size()
                             ? layout.ColumnX[column + 1] - x - kCellGap
                             : layout.ColumnWidth;
        const QString text = FromCp1252(row.Cells[column]);
        const qreal width = metrics.horizontalAdvance(text);
        painter.save();
        painter.translate(x, top);
        if (width > room) {
            painter.scale(room / width, 1.0);
        }
        // The box is as wide as the text before scaling, so after scaling it fills exactly the
        // room and nothing wraps.
        painter.drawText(QRectF(0, 0, std::max<qreal>(width, room), Layout::kRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.restore();
    }
}

} // namespace

QFont TableFont(int pixels) {
    QFont font;
    // The families are tried in order, so a system without the first font uses the next one it
    // has.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(false);
    font.setItalic(false);
    // Printed at a high resolution, glyphs keep the widths they were measured with on screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

HeaderFont TableHeaderFont() {
    const QFont font = TableFont(kTextPixels);
    const QFontMetricsF metrics(font);
    HeaderFont header;
    // The metrics are captured by value, so the function remains usable after this call returns.
    // Widths are rounded up so a measured field is never too narrow.
    header.Width = [metrics](std::string_view text) {
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(FromCp1252(text))));
    };
    header.TextHeight = static_cast<int>(std::ceil(metrics.height()));
    return header;
}

void PaintTableArrow(QPainter& painter, const QRectF& box, TableConversionStyle style,
                     const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Draws three filled triangles pointing right or left, centred in the box. In a 36 x 14 box
    // the heads are 8.4 high and min(9, 6.72) = 6.72 wide, spaced 1.68 apart, 23.52 in all.
    const bool right = style == TableConversionStyle::RightAndUp;
    const qreal headHeight = box.height() * 0.6;
    const qreal headWidth = std::min(box.width() / 4, headHeight * 0.8);
    const qreal spacing = headWidth * 0.25;
    const qreal total = 3 * headWidth + 2 * spacing;
    qreal x = box.center().x() - total / 2;
    const qreal top = box.center().y() - headHeight / 2;
    for (int head = 0; head < 3; ++head) {
        QPainterPath path;
        if (right) {
            path.moveTo(x, top);
            path.lineTo(x + headWidth, top + headHeight / 2);
            path.lineTo(x, top + headHeight);
        } else {
            path.moveTo(x + headWidth, top);
            path.lineTo(x, top + headHeight / 2);
            path.lineTo(x + headWidth, top + headHeight);
        }
        path.closeSubpath();
        painter.drawPath(path);
        x += headWidth + spacing;
    }
    painter.restore();
}

void PaintTablePage(QPainter& painter, const ConversionTable& table, int pageIndex,
                    bool bandColours) {
    const Layout& layout = table.Layout();
    // An index outside the pages paints nothing.
    const std::vector<TablePage> pages = table.Pages();
    if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pages.size()) {
        return;
    }
    const TablePage& page = pages[static_cast<std::size_t>(pageIndex)];
    // Top to bottom: the page header band, the header row, the rows, then the footer band at the
    // foot of the page.
    const int headerRowTop = Layout::kPageHeaderHeight;
    const int headerRowHeight = table.HeaderRowHeight();
    const int rowsTop = headerRowTop + headerRowHeight;
    const int footerTop = layout.PageHeight - Layout::kPageFooterHeight;

    painter.save();
    if (bandColours) {
        painter.fillRect(QRect(0, 0, layout.PageWidth, layout.PageHeight), Qt::white);
        painter.fillRect(QRect(0, 0, layout.PageWidth, Layout::kPageHeaderHeight), kPageBandColour);
        painter.fillRect(QRect(0, headerRowTop, layout.PageWidth, headerRowHeight),
                         kHeaderRowColour);
        painter.fillRect(QRect(0, footerTop, layout.PageWidth, Layout::kPageFooterHeight),
                         kPageBandColour);
    } else {
        // Without bands a single 0.75-wide line marks the top of the rows, from the row names to
        // the right edge of the last column.
        const int right = layout.ColumnX.back() + layout.ColumnWidth;
        painter.setPen(QPen(Qt::black, 0.75));
        painter.drawLine(QPointF(Layout::kRowNameX, rowsTop - 1), QPointF(right, rowsTop - 1));
    }
    painter.setPen(Qt::black);

    PaintPageHeader(painter, table, pageIndex + 1);
    PaintHeaderRow(painter, table, headerRowTop);
    painter.setFont(TableFont(kTextPixels));
    for (int i = 0; i < page.RowCount; ++i) {
        // Each page paints the rows from its FirstRow onward, one row height apart.
        PaintRow(painter, table, table.Rows[static_cast<std::size_t>(page.FirstRow + i)],
                 rowsTop + i * Layout::kRowHeight);
    }
    const qreal textHeight = QFontMetricsF(painter.font()).height();
    // The version text is right-aligned to the page number's right edge.
    DrawText(painter,
             QRectF(layout.VersionX, footerTop + kVersionY,
                    layout.PageNumberX + Layout::kPageNumberWidth - layout.VersionX, textHeight),
             Qt::AlignRight | Qt::AlignTop, table.Version);
    painter.restore();
}

void PrepareTablePage(QPagedPaintDevice& device, TablePaper paper) {
    // A4 with zero margins in full-page mode, so that layout coordinate 0 is the paper's edge.
    QPageLayout page(QPageSize(QPageSize::A4),
                     paper == TablePaper::Vertical ? QPageLayout::Portrait : QPageLayout::Landscape,
                     QMarginsF(0, 0, 0, 0));
    page.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(page);
}

void PrepareTablePrinter(QPrinter& printer, TablePaper paper) {
    // Without full page the printer would offset the drawing by its printable margins.
    printer.setFullPage(true);
    PrepareTablePage(printer, paper);
}

bool PaintTable(QPagedPaintDevice& device, const ConversionTable& table, int copies,
                bool bandColours) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // Layout pixels are 96 per inch, so on a 600-dpi device everything is scaled by 6.25.
    painter.scale(device.logicalDpiX() / 96.0, device.logicalDpiY() / 96.0);
    const int pages = static_cast<int>(table.Pages().size());
    bool first = true;
    // A copy count of 0 or less still paints one copy. A new page starts before every page except
    // the first.
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int page = 0; page < pages; ++page) {
            if (!first) {
                device.newPage();
            }
            first = false;
            PaintTablePage(painter, table, page, bandColours);
        }
    }
    // The result also reflects whether the device finished the output.
    return painter.end();
}

bool PrintTable(QPrinter& printer, const ConversionTable& table) {
    // The copies are painted here, so that a printer that makes copies itself does not
    // multiply them again.
    const int copies = printer.copyCount();
    printer.setCopyCount(1);
    // The page layout is set again after the print dialog, so the table's own paper and
    // orientation are used.
    PrepareTablePrinter(printer, table.Paper);
    return PaintTable(printer, table, copies, false);
}

bool WriteTablePdf(const ConversionTable& table, const QString& path) {
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Conversion table: ") + FromCp1252(table.Category));
    writer.setCreator(FromCp1252(table.Version));
    // A resolution of 600 gives PaintTable a scale of 6.25.
    writer.setResolution(600);
    PrepareTablePage(writer, table.Paper);
    return PaintTable(writer, table, 1, false);
}

// Replaces each character that is not allowed in a file name with '-', so "a/b: c" becomes "a-b-
// c.pdf". A category that is empty or only spaces gives "table.pdf".
QString TablePdfFileName(const ConversionTable& table) {
    QString name = FromCp1252(table.Category);
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
            c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|')) {
            c = QLatin1Char('-');
        }
    }
    return (name.trimmed().isEmpty() ? QStringLiteral("table") : name.trimmed()) +
           QStringLiteral(".pdf");
}

TableWaitCursor::TableWaitCursor() {
    // The wait cursor stays until this object is destroyed, including on an early return or an
    // exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TableWaitCursor::~TableWaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace quantora
