#pragma once

#include "core/tables/conversion_table.h"

#include <QDialog>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace quantora {

class DirectionExample;
class LimitedListWidget;
class Prompts;
class UnitsDatabase;
struct SettingsRecord;

// The dialog "Conversion Tables": a linear category, its row units and up to ten (landscape)
// or six (portrait) column units, the notation, the paper and the direction of the cells;
// then a preview, a print or a PDF file of the table. Every choice is written into the
// settings record at once. The dialog reads the database and never changes it (its cursors
// move).
class ConversionTableDialog : public QDialog {
    Q_OBJECT
public:
    ConversionTableDialog(UnitsDatabase& database, SettingsRecord& settings, Prompts& prompts,
                          char decimalSeparator, QWidget* parent = nullptr);

    // The table of the present choice, as the preview, printing and PDF build it.
    ConversionTable BuildTable();

private:
    void CreateLists();
    void CreateChoices();
    QBoxLayout* CreateButtons();
    void ArrangeControls(QBoxLayout* buttons);
    void ApplyStoredChoices();
    void ConnectControls();
    void FillCategoryBox();
    void FillUnitLists();
    void UpdateCounter();
    void UpdateButtons();
    TablePaper Paper() const;
    TableChoice Choice() const;

    void CategoryBoxChange(int index);
    void PaperClick(TablePaper paper);
    void ColumnMenuPopup();
    void PreviewClick();
    void PrintClick();
    void SavePdfClick();

    UnitsDatabase& database_;
    SettingsRecord& settings_;
    Prompts& prompts_;
    char decimalSeparator_;

    QComboBox* CategoryBox = nullptr;
    LimitedListWidget* RowList = nullptr;
    LimitedListWidget* ColumnList = nullptr;
    QMenu* RowMenu = nullptr;
    QMenu* ColumnMenu = nullptr;
    QAction* SelectNextUnits1 = nullptr;
    QLabel* ColumnCounter = nullptr;
    QGroupBox* ResultFormat1 = nullptr;
    QGroupBox* PaperOrientation1 = nullptr;
    QGroupBox* Direction1 = nullptr;
    QRadioButton* General1 = nullptr;
    QRadioButton* Scientific1 = nullptr;
    QRadioButton* Horizontal1 = nullptr;
    QRadioButton* Vertical1 = nullptr;
    QRadioButton* RightAndUp1 = nullptr;
    QRadioButton* DownAndLeft1 = nullptr;
    DirectionExample* Example1 = nullptr;
    QPushButton* Preview1 = nullptr;
    QPushButton* Print1 = nullptr;
    QPushButton* SavePdf1 = nullptr;
    QPushButton* Close1 = nullptr;
};

} // namespace quantora
