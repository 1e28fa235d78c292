/*
 * Provides the two output commands of the table windows and their button helper. Each command
 * shows its own dialog first and calls the TableBuilder only after that dialog is accepted. It
 * then produces the output under a wait cursor and reports any failure through Prompts. The
 * printing and PDF work itself is done by table_printout.
 */
#include "ui/tables/table_commands.h"

#include "platform/prompts.h"
#include "ui/common/text_boundary.h"
#include "ui/tables/table_printout.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

namespace quantora {

void PrintTableCommand(QWidget* parent, TablePaper paper, const TableBuilder& build,
                       Prompts& prompts) {
    // High resolution gives the printer's real DPI, from which PaintTable scales the 96-per-inch
    // layout.
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens on the table's own paper; the layout is drawn for A4 whatever is chosen.
    PrepareTablePrinter(printer, paper);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // On cancel the builder is never called, so no table is built.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    bool printed = false;
    {
        // The wait cursor is scoped so that it is restored before any warning appears.
        TableWaitCursor wait;
        // PrintTable reads the copy count chosen in the dialog and sets the page layout again.
        printed = PrintTable(printer, build());
    }
    if (!printed) {
        prompts.Warning("The table could not be printed.");
    }
}

void SaveTablePdfCommand(QWidget* parent, const std::string& category, const TableBuilder& build,
                         Prompts& prompts) {
    ConversionTable named;
    named.Category = category;
    // Starts in the Documents folder, or in the home folder when the platform reports none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    QFileDialog dialog(parent, QStringLiteral("Save as PDF"), folder,
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setObjectName(QStringLiteral("SavePdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Only Category is filled in, because TablePdfFileName uses nothing else of the table.
    dialog.selectFile(TablePdfFileName(named));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().front();
    bool written = false;
    {
        TableWaitCursor wait;
        written = WriteTablePdf(build(), path);
    }
    if (!written) {
        // The path is shown with native separators and converted to code page 1252 for the prompt.
        prompts.Warning("Unable to write the file " + ToCp1252(QDir::toNativeSeparators(path)) +
                        ".");
    }
}

QPushButton* AddTableButton(QBoxLayout& row, QWidget* parent, const QString& caption,
                            const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Without this, a push button in a dialog could become the default button and respond to
    // Enter.
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

} // namespace quantora
