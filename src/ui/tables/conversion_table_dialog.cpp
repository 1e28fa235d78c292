/*
 * Builds the Conversion Tables dialog and turns its choices into a table for preview, printing or
 * a PDF file. The constructor creates the lists, the choice groups and the buttons, lays them out,
 * applies the stored choices and only then connects the signals. Each control writes its choice
 * straight into the settings record, which `Choice` later reads. The category box and unit lists
 * are filled by walking the database's category and unit cursors, so opening the dialog or
 * changing category moves those cursors. Every command rebuilds the table from the current
 * selection through `BuildTable`.
 */
#include "ui/tables/conversion_table_dialog.h"

#include "core/database/units_database.h"
#include "core/engine/category_kind.h"
#include "core/settings/settings_record.h"
#include "ui/common/text_boundary.h"
#include "ui/tables/direction_example.h"
#include "ui/tables/limited_list_widget.h"
#include "ui/tables/table_commands.h"
#include "ui/tables/table_preview_dialog.h"
#include "ui/tables/table_printout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quantora {
namespace {

// Limit handed to the row list's `SetMaximum`; the column list's limit comes from the paper layout
// instead.
constexpr int kRowLimit = 65535;

// The lists show names in the fixed font the program's lists were designed with, or the
// desktop's fixed font where it is not installed.
QFont ListFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The first family is tried first and the desktop's fixed family is the fallback, so the font
    // resolves even where the named one is missing.
    font.setFamilies({QStringLiteral("DOR Machine Font"), font.family()});
    font.setPixelSize(12);
    return font;
}

// A stored choice of two outside 0 and 1 counts as the first.
int Normalised(int32_t& setting) {
    // The setting is written back as well as returned, so the record itself holds 0 afterwards.
    // For example, a stored 7 becomes 0 and selects General, Horizontal or Right and Up.
    if (setting != 0 && setting != 1) {
        setting = 0;
    }
    return setting;
}

} // namespace

ConversionTableDialog::ConversionTableDialog(UnitsDatabase& database, SettingsRecord& settings,
                                             Prompts& prompts, char decimalSeparator,
                                             QWidget* parent)
    : QDialog(parent), database_(database), settings_(settings), prompts_(prompts),
      decimalSeparator_(decimalSeparator) {
    setObjectName(QStringLiteral("ConversionTables"));
    setWindowTitle(QStringLiteral("Conversion Tables"));

    // Steps run in this order because `ApplyStoredChoices` needs every control to exist.
    // `ConnectControls` comes last so the initial `setChecked` and `setCurrentIndex` calls fire no
    // handlers. Otherwise `PaperClick` would run during setup and `CategoryBoxChange` would fill
    // the lists a second time.
    CreateLists();
    CreateChoices();
    ArrangeControls(CreateButtons());
    ApplyStoredChoices();
    ConnectControls();

    // Centred on the screen.
    adjustSize();
    // Centres on the parent's screen when there is a parent, otherwise on the dialog's own screen;
    // with no screen the position is left alone.
    if (const QScreen* display = parent != nullptr ? parent->screen() : screen()) {
        move(display->availableGeometry().center() - rect().center());
    }
}

// The category box, the row and column lists and their context menus.
void ConversionTableDialog::CreateLists() {
    CategoryBox = new QComboBox(this);
    CategoryBox->setObjectName(QStringLiteral("CategoryBox"));
    CategoryBox->setMinimumContentsLength(24);

    // Both lists share font, fixed size and names. The height is 16 × 16 = 256 pixels plus the
    // frame at top and bottom, for example 258 with a frame width of 1.
    const auto list = [this](const char* name, const QString& caption) {
        auto* created = new LimitedListWidget(this);
        created->setObjectName(QLatin1String(name));
        created->setAccessibleName(caption);
        created->setFont(ListFont());
        created->setFixedSize(250, 16 * 16 + 2 * created->frameWidth());
        return created;
    };
    RowList = list("RowList", QStringLiteral("Rows"));
    // Only the row limit is fixed here; the column limit depends on the paper and is set in
    // `ApplyStoredChoices` and `PaperClick`.
    RowList->SetMaximum(kRowLimit);
    ColumnList = list("ColumnList", QStringLiteral("Columns"));
    ColumnCounter = new QLabel(this);
    ColumnCounter->setObjectName(QStringLiteral("ColumnCounter"));
    ColumnCounter->setAlignment(Qt::AlignRight);

    RowMenu = new QMenu(this);
    RowMenu->setObjectName(QStringLiteral("RowMenu"));
    connect(RowMenu->addAction(QStringLiteral("Select All")), &QAction::triggered, RowList,
            &LimitedListWidget::SelectAllRows);
    connect(RowMenu->addAction(QStringLiteral("Deselect All")), &QAction::triggered, RowList,
            &QListWidget::clearSelection);
    RowMenu->addSeparator();
    connect(RowMenu->addAction(QStringLiteral("Invert Selection")), &QAction::triggered, RowList,
            &LimitedListWidget::InvertSelection);
    ColumnMenu = new QMenu(this);
    ColumnMenu->setObjectName(QStringLiteral("ColumnMenu"));
    // Created without text, because `ColumnMenuPopup` writes the current column limit into it each
    // time the menu is about to show.
    SelectNextUnits1 = ColumnMenu->addAction(QString());
    SelectNextUnits1->setObjectName(QStringLiteral("SelectNextUnits1"));
    // The limit is read when the action fires, so it follows any paper change made after the menu
    // was built.
    connect(SelectNextUnits1, &QAction::triggered, this,
            [this] { ColumnList->SelectNext(ColumnList->Maximum()); });
    connect(ColumnMenu->addAction(QStringLiteral("Deselect All")), &QAction::triggered, ColumnList,
            &QListWidget::clearSelection);
    connect(ColumnMenu, &QMenu::aboutToShow, this, &ConversionTableDialog::ColumnMenuPopup);
    // The requested point is in viewport coordinates and is mapped to global coordinates before
    // the menu pops up there.
    connect(RowList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { RowMenu->popup(RowList->viewport()->mapToGlobal(at)); });
    connect(ColumnList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ColumnMenu->popup(ColumnList->viewport()->mapToGlobal(at));
    });
}

// The groups of choices: result format, paper orientation, direction with its example.
void ConversionTableDialog::CreateChoices() {
    const auto group = [this](const QString& title, const char* name) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        // The layout is parented to the box, so the radio lambda and the stretch loop below can
        // reach it through `box->layout()`.
        new QVBoxLayout(box);
        return box;
    };
    const auto radio = [](QGroupBox* box, const QString& caption, const char* name) {
        auto* button = new QRadioButton(caption, box);
        button->setObjectName(QLatin1String(name));
        box->layout()->addWidget(button);
        return button;
    };
    ResultFormat1 = group(QStringLiteral("Result Format"), "ResultFormat1");
    General1 = radio(ResultFormat1, QStringLiteral("&General"), "General1");
    Scientific1 = radio(ResultFormat1, QStringLiteral("&Scientific"), "Scientific1");
    PaperOrientation1 = group(QStringLiteral("Paper Orientation"), "PaperOrientation1");
    Horizontal1 =
        radio(PaperOrientation1, QStringLiteral("&Horizontal (max 10 columns)"), "Horizontal1");
    // "&Vertical" would share its key with "Pre&view".
    Vertical1 = radio(PaperOrientation1, QStringLiteral("V&ertical (max 6 columns)"), "Vertical1");
    Direction1 = group(QStringLiteral("Direction of Unit Conversion"), "Direction1");
    RightAndUp1 = radio(Direction1, QStringLiteral("&Right and Up"), "RightAndUp1");
    DownAndLeft1 = radio(Direction1, QStringLiteral("&Down and Left"), "DownAndLeft1");
    Example1 = new DirectionExample(Direction1);
    Example1->setObjectName(QStringLiteral("DirectionExample"));
    Direction1->layout()->addWidget(Example1);
    // A stretch after the buttons keeps them at the top when the three groups differ in height.
    for (QGroupBox* box : {ResultFormat1, PaperOrientation1, Direction1}) {
        static_cast<QVBoxLayout*>(box->layout())->addStretch();
    }
}

// The row of command buttons at the bottom.
QBoxLayout* ConversionTableDialog::CreateButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Preview1 = AddTableButton(*buttons, this, QStringLiteral("Pre&view"), "Preview1");
    Print1 = AddTableButton(*buttons, this, QStringLiteral("&Print"), "Print1");
    // "P&DF" would share its key with "&Down and Left" here.
    SavePdf1 = AddTableButton(*buttons, this, QStringLiteral("Save as PD&F..."), "SavePdf1");
    Close1 = AddTableButton(*buttons, this, QStringLiteral("Close"), "Close1");
    return buttons;
}

void ConversionTableDialog::ArrangeControls(QBoxLayout* buttons) {
    auto* categoryLabel = new QLabel(QStringLiteral("Conversion Table of Category:"), this);
    categoryLabel->setBuddy(CategoryBox);
    auto* layout = new QVBoxLayout(this);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(categoryLabel);
    categoryRow->addWidget(CategoryBox, 1);
    layout->addLayout(categoryRow);
    auto* lists = new QHBoxLayout;
    auto* rowsColumn = new QVBoxLayout;
    rowsColumn->addWidget(new QLabel(QStringLiteral("Rows"), this));
    rowsColumn->addWidget(RowList);
    rowsColumn->addStretch();
    auto* columnsColumn = new QVBoxLayout;
    columnsColumn->addWidget(new QLabel(QStringLiteral("Columns"), this));
    columnsColumn->addWidget(ColumnList);
    columnsColumn->addWidget(ColumnCounter);
    lists->addLayout(rowsColumn);
    lists->addLayout(columnsColumn);
    layout->addLayout(lists);
    auto* groups = new QHBoxLayout;
    groups->addWidget(ResultFormat1);
    groups->addWidget(PaperOrientation1);
    groups->addWidget(Direction1);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // With a fixed size constraint the dialog always takes its size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The stored choices, normalised, then the lists of the remembered category.
void ConversionTableDialog::ApplyStoredChoices() {
    (Normalised(settings_.tableresultformat) == 1 ? Scientific1 : General1)->setChecked(true);
    (Normalised(settings_.tablepaper) == 1 ? Vertical1 : Horizontal1)->setChecked(true);
    (Normalised(settings_.tableconversionstyle) == 1 ? DownAndLeft1 : RightAndUp1)
        ->setChecked(true);
    // The cast is valid only because `Normalised` has already reduced the style to 0 or 1.
    Example1->SetStyle(static_cast<TableConversionStyle>(settings_.tableconversionstyle));
    // The column limit follows the stored paper before the lists are filled.
    ColumnList->SetMaximum(LayoutOf(Paper()).MaximumColumns());
    FillCategoryBox();
    FillUnitLists();
    UpdateCounter();
    UpdateButtons();
}

void ConversionTableDialog::ConnectControls() {
    connect(CategoryBox, &QComboBox::currentIndexChanged, this,
            &ConversionTableDialog::CategoryBoxChange);
    for (LimitedListWidget* each : {RowList, ColumnList}) {
        // Any selection change in either list refreshes the column counter and re-enables or
        // disables the commands.
        connect(each, &QListWidget::itemSelectionChanged, this, [this] {
            UpdateCounter();
            UpdateButtons();
        });
    }
    // `toggled` fires for the button being unchecked as well as the one being checked. The `on`
    // test lets only the newly checked button write the setting.
    connect(General1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            settings_.tableresultformat = 0;
        }
    });
    connect(Scientific1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            settings_.tableresultformat = 1;
        }
    });
    connect(Horizontal1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            PaperClick(TablePaper::Horizontal);
        }
    });
    connect(Vertical1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            PaperClick(TablePaper::Vertical);
        }
    });
    connect(RightAndUp1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            settings_.tableconversionstyle = 0;
            Example1->SetStyle(TableConversionStyle::RightAndUp);
        }
    });
    connect(DownAndLeft1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            settings_.tableconversionstyle = 1;
            Example1->SetStyle(TableConversionStyle::DownAndLeft);
        }
    });
    connect(Preview1, &QPushButton::clicked, this, &ConversionTableDialog::PreviewClick);
    connect(Print1, &QPushButton::clicked, this, &ConversionTableDialog::PrintClick);
    connect(SavePdf1, &QPushButton::clicked, this, &ConversionTableDialog::SavePdfClick);
    connect(Close1, &QPushButton::clicked, this, &QDialog::reject);
}

void ConversionTableDialog::FillCategoryBox() {
    QStringList names;
    // Only linear categories are offered. Skipped categories still move the database cursor.
    for (database_.FirstCategory(); database_.HasCategory(); database_.NextCategory()) {
        const std::string name = database_.CurrentCategoryName();
        // Temperature, the reciprocal and number categories convert in ways a table of
        // factors cannot show.
        if (KindOfCategoryName(name) == KindLinear) {
            names.append(FromCp1252(name));
        }
    }
    CategoryBox->addItems(names);
    // Looks for the remembered category with an exact, case-sensitive match. If it is absent, the
    // first entry is chosen; with no entries at all the box stays at -1.
    const int remembered = CategoryBox->findText(FromCp1252(settings_.tablecategory),
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive);
    CategoryBox->setCurrentIndex(remembered >= 0 ? remembered : (names.isEmpty() ? -1 : 0));
}

void ConversionTableDialog::FillUnitLists() {
    std::vector<std::string> units;
    const std::string category = ToCp1252(CategoryBox->currentText());
    // With no current category, or one the database cannot select, both lists are filled from an
    // empty vector and so show no units.
    if (CategoryBox->currentIndex() >= 0 && database_.SelectCategory(category)) {
        for (database_.FirstUnit(); database_.HasUnit(); database_.NextUnit()) {
            units.push_back(database_.CurrentUnitName());
        }
    }
    RowList->SetNames(units);
    ColumnList->SetNames(units);
}

void ConversionTableDialog::UpdateCounter() {
    // Shows, for example, "3 of 10" for three columns chosen on horizontal paper.
    ColumnCounter->setText(
        QStringLiteral("%1 of %2").arg(ColumnList->SelectedCount()).arg(ColumnList->Maximum()));
}

void ConversionTableDialog::UpdateButtons() {
    // A table needs at least one row and one column; otherwise Preview, Print and Save as PDF are
    // all disabled.
    const bool ready = RowList->SelectedCount() > 0 && ColumnList->SelectedCount() > 0;
    for (QPushButton* each : {Preview1, Print1, SavePdf1}) {
        each->setEnabled(ready);
    }
}

TablePaper ConversionTableDialog::Paper() const {
    // Any value other than 1 counts as horizontal, matching `Normalised`.
    return settings_.tablepaper == 1 ? TablePaper::Vertical : TablePaper::Horizontal;
}

TableChoice ConversionTableDialog::Choice() const {
    TableChoice choice;
    choice.Category = ToCp1252(CategoryBox->currentText());
    choice.Rows = RowList->SelectedNames();
    choice.Columns = ColumnList->SelectedNames();
    choice.Format = settings_.tableresultformat == 1 ? TableResultFormat::Scientific
                                                     : TableResultFormat::General;
    choice.Paper = Paper();
    choice.Style = settings_.tableconversionstyle == 1 ? TableConversionStyle::DownAndLeft
                                                       : TableConversionStyle::RightAndUp;
    choice.DecimalSeparator = decimalSeparator_;
    return choice;
}

ConversionTable ConversionTableDialog::BuildTable() {
    // The wait cursor lasts only as long as the build, ending when `wait` goes out of scope.
    TableWaitCursor wait;
    return BuildConversionTable(database_, Choice(), TableHeaderFont());
}

void ConversionTableDialog::CategoryBoxChange(int index) {
    // The box reports -1 when it has no current item; the lists and the remembered category are
    // then left as they were.
    if (index < 0) {
        return;
    }
    // Remembers the category in the settings encoding so `FillCategoryBox` can find it again next
    // time.
    settings_.tablecategory = ToCp1252(CategoryBox->itemText(index));
    FillUnitLists();
    UpdateCounter();
    UpdateButtons();
}

void ConversionTableDialog::PaperClick(TablePaper paper) {
    settings_.tablepaper = static_cast<int32_t>(paper);
    // The selection is cleared so none made under the old limit survives. For example, eight
    // columns chosen for horizontal paper would exceed vertical's six.
    ColumnList->SetMaximum(LayoutOf(paper).MaximumColumns());
    ColumnList->clearSelection();
    UpdateCounter();
    UpdateButtons();
}

void ConversionTableDialog::ColumnMenuPopup() {
    // Uses the present limit, so the caption reads "Select next 6 Units" on vertical paper.
    SelectNextUnits1->setText(QStringLiteral("Select next %1 Units").arg(ColumnList->Maximum()));
}

void ConversionTableDialog::PreviewClick() {
    // Repeats the buttons' enable rule so `BuildTable` is only reached with at least one row and
    // one column.
    if (RowList->SelectedCount() == 0 || ColumnList->SelectedCount() == 0) {
        return;
    }
    // The table is built before the modal preview opens and is handed to it whole.
    TablePreview preview(BuildTable(), settings_, prompts_, this);
    preview.exec();
}

void ConversionTableDialog::PrintClick() {
    if (RowList->SelectedCount() == 0 || ColumnList->SelectedCount() == 0) {
        return;
    }
    // Passes a builder rather than a finished table, so `PrintTableCommand` decides when the table
    // is built.
    PrintTableCommand(
        this, Paper(), [this] { return BuildTable(); }, prompts_);
}

void ConversionTableDialog::SavePdfClick() {
    if (RowList->SelectedCount() == 0 || ColumnList->SelectedCount() == 0) {
        return;
    }
    // Passes the current category name in the settings encoding together with a builder for the
    // table.
    SaveTablePdfCommand(
        this, ToCp1252(CategoryBox->currentText()), [this] { return BuildTable(); }, prompts_);
}

} // namespace quantora
