#pragma once

#include "core/tables/conversion_table.h"

#include <functional>

class QBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace quantora {

class Prompts;

// Builds the table when the command goes ahead; the commands call it only after their own
// dialog was confirmed.
using TableBuilder = std::function<ConversionTable()>;

// Print: the system's print dialog (its printers and a PDF file printer) with the number of
// copies; on OK the table is built and printed that many times. Cancel does nothing.
void PrintTableCommand(QWidget* parent, TablePaper paper, const TableBuilder& build,
                       Prompts& prompts);

// Save as PDF: a file dialog offering "<category>.pdf", then the table written as a PDF file
// without any print dialog. A file that cannot be written is reported.
void SaveTablePdfCommand(QWidget* parent, const std::string& category, const TableBuilder& build,
                         Prompts& prompts);

// A button of the table windows, added to `row`: named for tests and accessibility tools, and
// never the default button, so that Enter in a list does not start a print.
QPushButton* AddTableButton(QBoxLayout& row, QWidget* parent, const QString& caption,
                            const char* name);

} // namespace quantora
