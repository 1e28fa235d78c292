/*
 * Shows a built table in a dialog with its own copy of the table. A TablePageView shows the
 * current page, and buttons and PageUp/PageDown move between pages through ShowPage. ShowPage
 * clamps the page and updates the page view, the button states and the status line. Print and Save
 * as PDF hand the stored table to the shared commands. The window opens at the place and size
 * stored in SettingsRecord. done writes them back, keeping the last normal geometry while the
 * window is maximised.
 */
#include "ui/tables/table_preview_dialog.h"

#include "core/settings/settings_record.h"
#include "ui/tables/table_commands.h"
#include "ui/tables/table_page_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

namespace quantora {

TablePreview::TablePreview(ConversionTable table, SettingsRecord& settings, Prompts& prompts,
                           QWidget* parent)
    : QDialog(parent), table_(std::move(table)), settings_(settings), prompts_(prompts) {
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The page count is fixed here; the dialog's table does not change afterwards.
    pageCount_ = static_cast<int>(table_.Pages().size());

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("PreviewToolbar"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(4, 4, 4, 4);
    PrevPage1 = AddTableButton(*row, buttons, QStringLiteral("Prev. Page"), "PrevPage1");
    NextPage1 = AddTableButton(*row, buttons, QStringLiteral("Next Page"), "NextPage1");
    Print1 = AddTableButton(*row, buttons, QStringLiteral("&Print"), "Print1");
    SavePdf1 = AddTableButton(*row, buttons, QStringLiteral("Save as P&DF..."), "SavePdf1");
    Close1 = AddTableButton(*row, buttons, QStringLiteral("&Close"), "Close1");
    row->addStretch();

    PageView = new TablePageView(table_, this);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(true);
    StatusLine1 = new QLabel(status);
    StatusLine1->setObjectName(QStringLiteral("StatusLine1"));
    status->addWidget(StatusLine1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buttons);
    layout->addWidget(PageView, 1);
    layout->addWidget(status);

    connect(PrevPage1, &QPushButton::clicked, this, &TablePreview::PrevPageClick);
    connect(NextPage1, &QPushButton::clicked, this, &TablePreview::NextPageClick);
    connect(Print1, &QPushButton::clicked, this, &TablePreview::PrintClick);
    connect(SavePdf1, &QPushButton::clicked, this, &TablePreview::SavePdfClick);
    // Close rejects the dialog, which goes through done and so stores the window's place.
    connect(Close1, &QPushButton::clicked, this, &QDialog::reject);
    // Paging from the keyboard as well.
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
            &TablePreview::PrevPageClick);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
            &TablePreview::NextPageClick);

    // The stored place is also where a maximised window returns to (and what it shows where no
    // window manager maximises it).
    move(settings_.preleft, settings_.pretop);
    resize(settings_.prewidth, settings_.preheight);
    if (settings_.premaximized) {
        setWindowState(Qt::WindowMaximized);
    }
    // Also sets the button states and the status text for the first page.
    ShowPage(1);
}

void TablePreview::ShowPage(int page) {
    // Pages count from 1 here and from 0 in the view. With 3 pages, a request for 5 shows page 3.
    current_ = std::clamp(page, 1, pageCount_);
    PageView->SetPageIndex(current_ - 1);
    // With one page both buttons are disabled.
    PrevPage1->setEnabled(current_ >= 2);
    NextPage1->setEnabled(current_ < pageCount_);
    // For example, "Page  2/3".
    StatusLine1->setText(QStringLiteral("Page  %1/%2").arg(current_).arg(pageCount_));
}

void TablePreview::PrevPageClick() {
    if (current_ >= 2) {
        ShowPage(current_ - 1);
    }
}

void TablePreview::NextPageClick() {
    if (current_ < pageCount_) {
        ShowPage(current_ + 1);
    }
}

void TablePreview::PrintClick() {
    // The table is already built, so the builder only returns a copy of it.
    PrintTableCommand(
        this, table_.Paper, [this] { return table_; }, prompts_);
}

void TablePreview::SavePdfClick() {
    SaveTablePdfCommand(
        this, table_.Category, [this] { return table_; }, prompts_);
}

void TablePreview::done(int result) {
    // Called for accept, reject and Escape alike, so the place is stored however the dialog
    // closes.
    settings_.premaximized = isMaximized();
    // A maximised window keeps the stored normal geometry, so a later restore returns to it.
    if (!isMaximized()) {
        settings_.preleft = x();
        settings_.pretop = y();
        settings_.prewidth = width();
        settings_.preheight = height();
    }
    QDialog::done(result);
}

} // namespace quantora
