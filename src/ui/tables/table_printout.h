#pragma once

#include "core/tables/conversion_table.h"

#include <QFont>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRectF;

namespace quantora {

// The fonts of a printed table: the face the layout was drawn for, else a narrow sans-serif
// of about its width. `pixels` is the character height at 96 pixels per inch.
QFont TableFont(int pixels);

// The measure the column headers are wrapped with: the table font of 11 pixels.
HeaderFont TableHeaderFont();

// The arrow of the column header row and of the dialog's example: three arrowheads in a row,
// pointing right for "Right and Up" and left for "Down and Left".
void PaintTableArrow(QPainter& painter, const QRectF& box, TableConversionStyle style,
                     const QColor& color);

// Paints one page of the table in the layout's pixels (96 per inch; the caller scales to the
// device). The bands get the template's background colours when `bandColours` is set; without
// them a thin rule closes the column header row.
void PaintTablePage(QPainter& painter, const ConversionTable& table, int pageIndex,
                    bool bandColours);

// Sets a printer, a PDF writer or a preview's printer up for the table's paper: A4 in the
// paper's orientation, the whole sheet for the layout.
void PrepareTablePage(QPagedPaintDevice& device, TablePaper paper);
void PrepareTablePrinter(QPrinter& printer, TablePaper paper);

// Paints every page of the table, `copies` times over, on a prepared device. False when the
// device cannot be painted on (a file that cannot be written).
bool PaintTable(QPagedPaintDevice& device, const ConversionTable& table, int copies,
                bool bandColours);

// Prints on a printer the print dialog returned: the copies it asked for, each a whole table.
bool PrintTable(QPrinter& printer, const ConversionTable& table);

// Writes the table as a PDF file. False when the file cannot be written.
bool WriteTablePdf(const ConversionTable& table, const QString& path);

// The name offered for a table's PDF file: the category, without characters that file
// systems refuse.
QString TablePdfFileName(const ConversionTable& table);

// The hourglass while a table is built or printed; the normal cursor comes back however the
// work ends.
class TableWaitCursor {
public:
    TableWaitCursor();
    ~TableWaitCursor();
    TableWaitCursor(const TableWaitCursor&) = delete;
    TableWaitCursor& operator=(const TableWaitCursor&) = delete;
};

} // namespace quantora
