#pragma once

#include "core/tables/conversion_table.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace quantora {

class Prompts;
class TablePageView;
struct SettingsRecord;

// The window "Preview": a built table page by page, with buttons to page through it, print
// it and save it as a PDF file. It opens where it was last closed (or maximised) and stores
// its place and size in the settings when it closes.
class TablePreview : public QDialog {
    Q_OBJECT
public:
    TablePreview(ConversionTable table, SettingsRecord& settings, Prompts& prompts,
                 QWidget* parent = nullptr);

    int CurrentPage() const { return current_; } // from 1
    int PageCount() const { return pageCount_; }

    void done(int result) override;

private:
    void ShowPage(int page);
    void PrevPageClick();
    void NextPageClick();
    void PrintClick();
    void SavePdfClick();

    ConversionTable table_;
    SettingsRecord& settings_;
    Prompts& prompts_;
    int current_ = 1;
    int pageCount_ = 1;

    QPushButton* PrevPage1 = nullptr;
    QPushButton* NextPage1 = nullptr;
    QPushButton* Print1 = nullptr;
    QPushButton* SavePdf1 = nullptr;
    QPushButton* Close1 = nullptr;
    TablePageView* PageView = nullptr;
    QLabel* StatusLine1 = nullptr;
};

} // namespace quantora
