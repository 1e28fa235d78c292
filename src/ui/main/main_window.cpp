#include "ui/main/main_window.h"

#include "core/database/database_storage.h"
#include "core/engine/category_kind.h"
#include "core/text/name_folding.h"
#include "core/window/category_selection.h"
#include "platform/prompts.h"
#include "settings/settings_file.h"
#include "tables/conversion_table_dialog.h"
#include "ui/main/access_key_guard.h"
#include "ui/main/calculator_command.h"
#include "ui/main/category_menu.h"
#include "ui/main/edit_commands.h"
#include "ui/main/help_commands.h"
#include "ui/main/palm_export_command.h"
#include "ui/main/recording_bar.h"
#include "ui/main/text_boundary.h"
#include "ui/main/toolbar_docking.h"
#include "ui/main/toolbar_glyphs.h"
#include "ui/main/tray_icon.h"
#include "ui/main/unit_list_widget.h"
#include "ui/manage/custom_categories_dialog.h"
#include "ui/manage/custom_units_dialog.h"
#include "ui/manage/find_dialog.h"
#include "ui/manage/manage_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace quantora {
namespace {

constexpr int kDesignWidth = 561;
constexpr int kDesignHeight = 385;
constexpr int kCategoryButtonMargin = 25;
constexpr int kCategoryButtonMinimum = 111;

std::int32_t ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<std::int32_t>(screen->logicalDotsPerInch()) : 96;
}

// A name shown where an ampersand would mark an access key.
QString Literal(const std::string& name) {
    return FromCp1252(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The picture between the quantity and the result: an arrow pointing at the result.
QPixmap ArrowPicture(const QPalette& palette) {
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSize(24, 19) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 7);
    arrow.lineTo(13, 7);
    arrow.lineTo(13, 2);
    arrow.lineTo(22, 9.5);
    arrow.lineTo(13, 17);
    arrow.lineTo(13, 12);
    arrow.lineTo(2, 12);
    arrow.closeSubpath();
    painter.fillPath(arrow, palette.color(QPalette::Highlight));
    painter.setPen(QPen(palette.color(QPalette::Text), 1));
    painter.drawPath(arrow);
    return picture;
}

// The character test of the database's names through a real list of this toolkit.
class ListBoxNameList : public SampleNameList {
public:
    explicit ListBoxNameList(QListWidget* list) : list_(list) {}
    std::vector<std::string> RoundTrip(const std::vector<std::string>& names) override {
        list_->clear();
        for (const std::string& name : names) {
            list_->addItem(FromCp1252(name));
        }
        std::vector<std::string> back;
        for (int row = 0; row < list_->count(); ++row) {
            back.push_back(ToCp1252(list_->item(row)->text()));
        }
        list_->clear();
        return back;
    }

private:
    QListWidget* list_;
};

bool PressureCategory(std::string_view category) {
    return category == "Pressure";
}

} // namespace

TForm1::TForm1(const ProgramFolder& folder, Prompts& prompts, const QStringList& arguments,
               QWidget* parent)
    : QMainWindow(parent), folder_(folder), prompts_(prompts),
      controller_(database_, settings_, *this, NumberLocaleOf(QLocale::system())),
      engine_(controller_.Engine()), f1_(ScreenPixelsPerInch()), f2_(ScreenPixelsPerInch()),
      calculator_(std::make_unique<CalculatorCommand>(prompts)) {
    FormCreate(arguments);
}

TForm1::~TForm1() {
    FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Creation, first showing, closing and destruction

void TForm1::FormCreate(const QStringList& arguments) {
    windowShown_ = false;
    startedToTray_ = !arguments.isEmpty() && arguments.front().toLower() == QLatin1String("tray");
    engine_.SetRefreshResultList(true);
    engine_.SetCollectResults(false);
    checkedCategoryItem_ = 0;
    layoutHold_ = 0;

    store_ = std::make_unique<IniStore>(folder_.SettingsPath());

    setWindowTitle(QStringLiteral("Quantora"));
    resize(kDesignWidth, kDesignHeight);
    CreateControls();
    CreateMenusAndToolbar();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ToolbarGlyphs::Apply({Toolbar971, Toolbar972}, screen != nullptr ? screen->depth() : 24);

    LoadSettings(*store_, settings_);
    f1_.readfromini(*store_, "f1");
    f2_.readfromini(*store_, "f2");
    endRequested_ = LoadDatabase(database_, folder_, settings_.showhidden, prompts_) ==
                    DatabaseLoad::EndProgram;
    tray_->ApplySetting();
    qApp->installEventFilter(new AccessKeyGuard(this));
}

void TForm1::CreateControls() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Panel1->installEventFilter(this);
    setCentralWidget(Panel1);

    TabControl1 = new QWidget(Panel1);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    tabPane_ = new QFrame(TabControl1);
    tabPane_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    tabs_ = new QTabBar(TabControl1);
    tabs_->setObjectName(QStringLiteral("TabControl1Tabs"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setFocusPolicy(Qt::TabFocus);
    connect(tabs_, &QTabBar::currentChanged, this, &TForm1::TabControl1Change);

    Panel3 = new QWidget(tabPane_);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel2 = new QWidget(tabPane_);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel2, &QWidget::customContextMenuRequested, this, &TForm1::Panel2ContextMenu);

    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Quantity of conversion"));
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);

    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->setPixmap(ArrowPicture(palette()));
    Image1->resize(24, 19);

    Edit2 = new QLineEdit(Panel3);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("Result"));
    Edit2->setReadOnly(true);
    Edit2->installEventFilter(this);
    // The result field stands out from the quantity in the window's own tone.
    QPalette resultPalette = Edit2->palette();
    resultPalette.setColor(QPalette::Base, resultPalette.color(QPalette::Window));
    Edit2->setPalette(resultPalette);

    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (QComboBox* box : {ComboBox1, ComboBox2}) {
        box->addItems({QStringLiteral("Absolute Pressure"), QStringLiteral("Gauge Pressure")});
        box->hide();
    }
    ComboBox1->setAccessibleName(QStringLiteral("Input pressure"));
    ComboBox2->setAccessibleName(QStringLiteral("Output pressure"));
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);

    ListBox1 = new UnitListWidget(Panel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Input units"));
    ListBox1->installEventFilter(this);
    connect(ListBox1, &UnitListWidget::UserSelectionChanged, this, &TForm1::ListBox1Click);

    Label1 = new QLabel(QStringLiteral("Enter a decimal number or a fraction"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMargin(4);
    Label1->hide();

    ListBox2 = new UnitListWidget(Panel2);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setAccessibleName(QStringLiteral("Output units"));
    ListBox2->installEventFilter(this);
    connect(ListBox2, &UnitListWidget::UserSelectionChanged, this, &TForm1::ListBox2Click);
    // A category whose units are all hidden lists nothing; a click there says so.
    connect(ListBox2, &UnitListWidget::EmptyListClicked, this, &TForm1::ListBox2Click);

    ListBox3 = new QListWidget(this);
    ListBox3->setObjectName(QStringLiteral("ListBox3"));
    ListBox3->hide();

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, ComboBox1);
    setTabOrder(ComboBox1, ListBox1);
    setTabOrder(ListBox1, ComboBox2);
    setTabOrder(ComboBox2, ListBox2);
}

void TForm1::CreateMenusAndToolbar() {
    PopupMenu1 = new CategoryMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);
    connect(PopupMenu1, &CategoryMenu::CategoryChosen, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < categoryNames_.size()) {
            ChooseCategory(FromCp1252(categoryNames_[static_cast<std::size_t>(index)]));
        }
    });

    editCommands_ = new EditCommands(*this, Edit1, Edit2);
    recordingBar_ = new RecordingBar(*this, Edit2, {ListBox1, ListBox2});
    tray_ = new TrayIcon(*this);

    QMenu* action = menuBar()->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("Action1"));
    action->addAction(editCommands_->InvertConversion1);
    action->addAction(editCommands_->ClearInputField1);
    action->addAction(editCommands_->ClearConversionMemory1);
    action->addSeparator();
    CreateConversionTable1 = action->addAction(QStringLiteral("Create Conversion &Table"));
    CreateConversionTable1->setObjectName(QStringLiteral("CreateConversionTable1"));
    CreateConversionTable1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    CreateConversionTable1->setToolTip(QStringLiteral("Create Convesion Table"));
    connect(CreateConversionTable1, &QAction::triggered, this,
            &TForm1::CreateConversionTable1Click);
    ManageUnitsandCategories1 =
        action->addAction(QStringLiteral("Mana&ge Units and Categories..."));
    ManageUnitsandCategories1->setObjectName(QStringLiteral("ManageUnitsandCategories1"));
    ManageUnitsandCategories1->setShortcut(QKeySequence(Qt::Key_F4));
    connect(ManageUnitsandCategories1, &QAction::triggered, this,
            &TForm1::ManageUnitsandCategories1Click);
    action->addSeparator();
    Preferences1 = action->addAction(QStringLiteral("&Preferences..."));
    Preferences1->setObjectName(QStringLiteral("Preferences1"));
    Preferences1->setToolTip(QStringLiteral("Preferences"));
    connect(Preferences1, &QAction::triggered, this, &TForm1::Preferences1Click);
    Find1 = action->addAction(QStringLiteral("&Find..."));
    Find1->setObjectName(QStringLiteral("Find1"));
    Find1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Find1->setToolTip(QStringLiteral("Find dialog"));
    connect(Find1, &QAction::triggered, this, &TForm1::Find1Click);
    action->addSeparator();
    ExportDatabasePalm1 = action->addAction(QStringLiteral("&Export Database (Palm) ..."));
    ExportDatabasePalm1->setObjectName(QStringLiteral("ExportDatabasePalm1"));
    connect(ExportDatabasePalm1, &QAction::triggered, this, &TForm1::ExportDatabasePalm1Click);
    action->addSeparator();
    Exit1 = action->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu1"));
    edit->addAction(editCommands_->Cut1);
    edit->addAction(editCommands_->Copy1);
    edit->addAction(editCommands_->Paste1);
    edit->addSeparator();
    edit->addAction(editCommands_->SelectAll1);

    QMenu* record = menuBar()->addMenu(QStringLiteral("&Record"));
    record->setObjectName(QStringLiteral("RecordMenu1"));
    record->addAction(recordingBar_->Record1);
    record->addSeparator();
    record->addAction(recordingBar_->AddItem1);
    record->addAction(recordingBar_->RemoveLastItem1);
    record->addAction(recordingBar_->DeleteAllItems1);
    record->addSeparator();
    record->addAction(recordingBar_->CopyConversion1);
    record->addAction(recordingBar_->CopyAllConversions1);
    record->addAction(recordingBar_->CopyRecord1);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    Units1 = view->addAction(QStringLiteral("&Units..."));
    Units1->setObjectName(QStringLiteral("Units1"));
    Units1->setToolTip(QStringLiteral("Custom Units"));
    connect(Units1, &QAction::triggered, this, &TForm1::Units1Click);
    Categories1 = view->addAction(QStringLiteral("&Categories..."));
    Categories1->setObjectName(QStringLiteral("Categories1"));
    Categories1->setToolTip(QStringLiteral("Custom Categories"));
    connect(Categories1, &QAction::triggered, this, &TForm1::Categories1Click);
    view->addSeparator();
    ShowAllResults1 = view->addAction(QStringLiteral("&Show All Results"));
    ShowAllResults1->setObjectName(QStringLiteral("ShowAllResults1"));
    ShowAllResults1->setShortcut(QKeySequence(Qt::Key_F6));
    ShowAllResults1->setToolTip(QStringLiteral("Show All Results"));
    ShowAllResults1->setCheckable(true);
    connect(ShowAllResults1, &QAction::triggered, this, &TForm1::ShowAllResults1Click);
    ShowHidden1 = view->addAction(QStringLiteral("Show &Hidden"));
    ShowHidden1->setObjectName(QStringLiteral("ShowHidden1"));
    ShowHidden1->setShortcut(QKeySequence(Qt::Key_F3));
    ShowHidden1->setCheckable(true);
    connect(ShowHidden1, &QAction::triggered, this, &TForm1::ShowHidden1Click);
    view->addSeparator();
    view->addAction(tray_->MinimizetoTray1);
    // Toolbar1 and Recordbar1 join once the toolbars exist, below.

    helpCommands_ = new HelpCommands(*this, settings_, prompts_, folder_);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addAction(helpCommands_->TipoftheDay1);
    help->addSeparator();
    help->addAction(helpCommands_->HelpTopics1);
    help->addSeparator();
    Calculator1 = help->addAction(QStringLiteral("&Calculator"));
    Calculator1->setObjectName(QStringLiteral("Calculator1"));
    Calculator1->setShortcut(QKeySequence(Qt::Key_F12));
    Calculator1->setToolTip(QStringLiteral("Calculator"));
    connect(Calculator1, &QAction::triggered, this, &TForm1::Calculator1Click);
    help->addAction(helpCommands_->MetricPrefixes1);
    help->addSeparator();
    help->addAction(helpCommands_->About1);

    SortUnits1 = new QAction(QStringLiteral("Sort Units"), this);
    SortUnits1->setObjectName(QStringLiteral("SortUnits1"));
    SortUnits1->setToolTip(QStringLiteral("Sort Units"));
    SortUnits1->setCheckable(true);
    connect(SortUnits1, &QAction::triggered, this, &TForm1::SortUnitsClick);

    Toolbar971 = addToolBar(QStringLiteral("Toolbar"));
    Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
    ToolbarButton973 = new QToolButton(Toolbar971);
    ToolbarButton973->setObjectName(QStringLiteral("ToolbarButton973"));
    ToolbarButton973->setPopupMode(QToolButton::InstantPopup);
    ToolbarButton973->setMenu(PopupMenu1);
    ToolbarButton973->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolbarButton973->setAccessibleName(QStringLiteral("Category"));
    Toolbar971->addWidget(ToolbarButton973);
    ComboBox3 = new QComboBox(Toolbar971);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setToolTip(QStringLiteral("Choose Unit Category"));
    ComboBox3->hide();
    Toolbar971->addSeparator();
    Toolbar971->addAction(editCommands_->InvertConversion1);
    Toolbar971->addAction(Units1);
    Toolbar971->addAction(Categories1);
    Toolbar971->addAction(CreateConversionTable1);
    Toolbar971->addSeparator();
    Toolbar971->addAction(editCommands_->Cut1);
    Toolbar971->addAction(editCommands_->Copy1);
    Toolbar971->addAction(editCommands_->Paste1);
    Toolbar971->addSeparator();
    Toolbar971->addAction(Find1);
    Toolbar971->addAction(Preferences1);
    Toolbar971->addAction(ShowAllResults1);
    Toolbar971->addAction(SortUnits1);
    Toolbar971->addSeparator();
    Toolbar971->addAction(Calculator1);
    Toolbar971->addAction(helpCommands_->HelpTopics1);

    // The record bar stands in the second row of the top dock.
    Toolbar972 = recordingBar_->Toolbar();
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, Toolbar972);
    docking_ = new ToolbarDocking(*this, Toolbar971, Toolbar972, ListBox2);
    view->addSeparator();
    view->addAction(docking_->Toolbar1);
    view->addAction(docking_->Recordbar1);

    // Moving through the categories from the keyboard, as tabbed windows do.
    const auto addStep = [this](const QList<QKeySequence>& keys, int step, const char* name) {
        auto* stepAction = new QAction(this);
        stepAction->setObjectName(QLatin1String(name));
        stepAction->setShortcuts(keys);
        stepAction->setShortcutContext(Qt::WindowShortcut);
        connect(stepAction, &QAction::triggered, this, [this, step] { StepCategory(step); });
        addAction(stepAction);
    };
    addStep({QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1,
            "NextCategory1");
    addStep({QKeySequence(Qt::CTRL | Qt::Key_PageUp),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
            -1, "PreviousCategory1");
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    if (windowShown_) {
        return;
    }
    windowShown_ = true;

    ListBoxNameList sampleList(ListBox3);
    CheckNameCharacters(database_, sampleList);

    SetOutputTwoColumns(settings_.split);
    ShowAllResults1->setChecked(settings_.split);
    ShowHidden1->setChecked(settings_.showhidden);

    // The remembered category, or the first one when it is no longer shown.
    FillCategorySelectors();
    std::string current;
    if (!settings_.AktualCate.empty() && database_.CategoryShown(settings_.AktualCate)) {
        current = database_.CurrentCategoryName();
    } else if (!categoryNames_.empty()) {
        current = categoryNames_.front();
    }
    settings_.AktualCate = current;
    categoryReady_ = FillUnitLists(current);
    SelectCategoryControls(true);

    ApplyFonts();
    ReadCategoryMemory();
    ArrangeCategoryMenu();
    SizeCategoryButton();

    docking_->RestoreLayout();
    ApplySortButton();
    ComboBox1->setCurrentIndex(settings_.com1abs ? 0 : 1);
    ComboBox2->setCurrentIndex(settings_.com2abs ? 0 : 1);

    if (settings_.maximized) {
        // Un-maximising returns to the size the user had set.
        if (settings_.save) {
            resize(settings_.width, settings_.height);
            move(settings_.left, settings_.top);
        }
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (settings_.save) {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        resize(settings_.width, settings_.height);
        move(settings_.left, settings_.top);
    } else {
        settings_.save = true;
    }

    ArrangeLayout();
    Edit1->setFocus(Qt::OtherFocusReason);
    if (!Edit1->hasFocus() && categoryReady_) {
        // The window is not active yet, so the focus arrives later: show a result now.
        Convert();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (windowShown_) {
        WriteCategoryMemory();
        settings_.left = x();
        settings_.top = y();
        settings_.height = height();
        settings_.width = width();
        settings_.maximized = isMaximized();
        StoreNormalGeometryWhileMaximized();
        docking_->CaptureLayout();
    }
    event->accept();
}

// A maximised window's size is the screen's, not the user's: the size and place it returns to
// are stored instead, beside maximized=1.
void TForm1::StoreNormalGeometryWhileMaximized() {
    const QRect normal = normalGeometry();
    if (!isMaximized() || !normal.isValid()) {
        return;
    }
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    settings_.left = normal.x() - (client.x() - frame.x());
    settings_.top = normal.y() - (client.y() - frame.y());
    settings_.width = normal.width();
    settings_.height = normal.height();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        tray_->Minimized();
    }
}

void TForm1::FormDestroy() {
    SaveDatabaseAtExit(database_, folder_, windowShown_, prompts_);
    if (windowShown_) {
        // Everything the window keeps goes into the settings file in one replacement.
        const IniStore::Batch batch(*store_);
        SaveSettings(*store_, settings_);
        docking_->SaveLayout();
    }
}

// ---------------------------------------------------------------------------------------------
// The engine's view of the window

void TForm1::FlushNames() const {
    if (!pendingNames_.isEmpty()) {
        ListBox1->AppendNames(pendingNames_);
        ListBox2->AppendNames(pendingNames_);
        pendingNames_.clear();
    }
}

std::string TForm1::QuantityText() const {
    return ToCp1252(Edit1->text());
}

void TForm1::ShowResult(std::string_view text) {
    Edit2->setText(FromCp1252(text));
}

int TForm1::UnitCount() const {
    return static_cast<int>(unitNames_.size());
}

std::string TForm1::InputUnitText(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < unitNames_.size()
               ? unitNames_[static_cast<std::size_t>(row)]
               : std::string();
}

std::string TForm1::OutputUnitText(int row) const {
    return InputUnitText(row);
}

int TForm1::InputItemIndex() const {
    FlushNames();
    return ListBox1->currentRow();
}

int TForm1::OutputItemIndex() const {
    FlushNames();
    return ListBox2->currentRow();
}

void TForm1::SetInputItemIndex(int row) {
    FlushNames();
    ListBox1->SetFocusedRow(row);
}

int TForm1::FirstSelectedInput() const {
    FlushNames();
    const int focused = ListBox1->currentRow();
    if (ListBox1->Selected(focused)) {
        return focused;
    }
    return std::max(ListBox1->LowestSelectedRow(), 0);
}

int TForm1::FirstSelectedOutput() const {
    FlushNames();
    const int focused = ListBox2->currentRow();
    if (ListBox2->Selected(focused)) {
        return focused;
    }
    return std::max(ListBox2->LowestSelectedRow(), 0);
}

int TForm1::InputSelectedCount() const {
    FlushNames();
    return ListBox1->SelectedCount();
}

int TForm1::OutputSelectedCount() const {
    FlushNames();
    return ListBox2->SelectedCount();
}

bool TForm1::InputSelected(int row) const {
    FlushNames();
    return ListBox1->Selected(row);
}

bool TForm1::OutputSelected(int row) const {
    FlushNames();
    return ListBox2->Selected(row);
}

void TForm1::SetInputSelected(int row, bool selected) {
    FlushNames();
    ListBox1->SetSelected(row, selected);
}

void TForm1::SetOutputSelected(int row, bool selected) {
    FlushNames();
    ListBox2->SetSelected(row, selected);
}

void TForm1::ClearUnitLists() {
    pendingNames_.clear();
    unitNames_.clear();
    ListBox1->ClearNames();
    ListBox2->ClearNames();
    ListBox2->Values().clear();
}

void TForm1::AppendUnit(const std::string& name) {
    unitNames_.push_back(name);
    pendingNames_.push_back(FromCp1252(name));
}

void TForm1::SetSingleSelection(bool single) {
    FlushNames();
    ListBox1->SetSingleSelection(single);
    ListBox2->SetSingleSelection(single);
}

void TForm1::ClearResultValues() {
    ListBox2->Values().clear();
}

void TForm1::AppendResultValue(std::string value) {
    ListBox2->Values().push_back(FromCp1252(value));
}

void TForm1::RedrawOutputList() {
    ListBox2->viewport()->update();
}

const std::vector<QString>& TForm1::ResultValues() const {
    return ListBox2->Values();
}

void TForm1::SetQuantity(const std::string& text) {
    Edit1->setText(FromCp1252(text));
}

// ---------------------------------------------------------------------------------------------
// Conversion and the events that run it

void TForm1::Convert() {
    FlushNames();
    engine_.Convert();
}

void TForm1::Edit1Change() {
    if (categoryReady_) {
        Convert();
    }
}

void TForm1::Edit1Enter() {
    Edit1->selectAll();
    recordingBar_->QuantityEnter();
}

void TForm1::ListBox1Click() {
    if (SingleSelectionKind(KindOfCategoryName(settings_.AktualCate))) {
        Convert();
        return;
    }
    const std::string kept = engine_.DropDeselectedTerms(QuantityText());
    if (ListBox1->SelectedCount() < 2) {
        SetQuantity(kept);
        Convert();
    } else {
        SetQuantity(engine_.AddSelectedTerms(kept));
    }
}

void TForm1::ListBox2Click() {
    Convert();
}

void TForm1::ComboBox1Change(int index) {
    settings_.com1abs = index == 0;
    if (categoryReady_) {
        Convert();
    }
}

void TForm1::ComboBox2Change(int index) {
    settings_.com2abs = index == 0;
    if (categoryReady_) {
        Convert();
    }
}

bool TForm1::IsMenuShortcut(const QKeySequence& keys) const {
    QList<QAction*> pending = menuBar()->actions();
    pending += actions();
    while (!pending.isEmpty()) {
        QAction* action = pending.takeLast();
        if (action->menu() != nullptr) {
            pending += action->menu()->actions();
        }
        if (action->isEnabled() && action->shortcuts().contains(keys)) {
            return true;
        }
    }
    return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == Panel1) {
            if (layoutHold_ <= 0) {
                ArrangeLayout();
            } else {
                --layoutHold_;
            }
        }
        break;
    case QEvent::ShortcutOverride: {
        // A field would keep Ctrl+A, Ctrl+Del and the like for itself; the menus come first.
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsMenuShortcut(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == Edit1) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Coming back to the window or from a menu changes nothing to convert.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                categoryReady_) {
                Convert();
            }
        }
        break;
    case QEvent::KeyPress:
        if (watched == Edit1) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Edit1Enter();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Categories and unit lists

void TForm1::FillCategorySelectors() {
    categoryNames_ = ShownCategoryNames(database_);
    QStringList names;
    for (const std::string& name : categoryNames_) {
        names.push_back(FromCp1252(name));
    }
    ComboBox3->clear();
    ComboBox3->addItems(names);
    PopupMenu1->SetCategories(names);
    const QSignalBlocker blocker(tabs_);
    while (tabs_->count() > 0) {
        tabs_->removeTab(tabs_->count() - 1);
    }
    if (settings_.GeDiCate) {
        for (const std::string& name : categoryNames_) {
            tabs_->addTab(Literal(name));
        }
    }
    checkedCategoryItem_ = 0;
}

bool TForm1::FillUnitLists(const std::string& category) {
    const bool ready = controller_.ChooseCategory(category);
    FlushNames();
    return ready;
}

void TForm1::SelectCategoryControls(bool selectTab) {
    const int index = FindName(categoryNames_, settings_.AktualCate);
    ComboBox3->setCurrentIndex(index);
    ToolbarButton973->setText(Literal(settings_.AktualCate));
    if (selectTab && settings_.GeDiCate) {
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(index);
    }
}

void TForm1::ChooseCategory(const QString& name, bool fromTabs) {
    const int index = ComboBox3->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        return;
    }
    ComboBox3->setCurrentIndex(index);
    SwitchCategory(fromTabs);
}

void TForm1::TabControl1Change(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < categoryNames_.size()) {
        ChooseCategory(FromCp1252(categoryNames_[static_cast<std::size_t>(index)]), true);
    }
}

void TForm1::StepCategory(int step) {
    const int count = ComboBox3->count();
    if (count == 0) {
        return;
    }
    const int index = (std::max(ComboBox3->currentIndex(), 0) + step + count) % count;
    ChooseCategory(ComboBox3->itemText(index));
}

void TForm1::ExportDatabasePalm1Click() {
    ExportDatabasePalm(database_, settings_, prompts_, PalmSaveDialog(this), ClockSeededRandom());
}

void TForm1::SwitchCategory(bool fromTabs) {
    WriteCategoryMemory();
    ClearUnitLists();
    engine_.Rows().Clear();
    Edit2->clear();
    categoryReady_ = false;

    const int index = ComboBox3->currentIndex();
    const std::string category =
        index >= 0 && static_cast<std::size_t>(index) < categoryNames_.size()
            ? categoryNames_[static_cast<std::size_t>(index)]
            : std::string();
    categoryReady_ = FillUnitLists(category);
    settings_.AktualCate = category;
    ReadCategoryMemory();
    ArrangeListsForCategory();
    // The lists may have changed size with the category: their selection is shown again.
    ScrollSelectionIntoView();
    SelectCategoryControls(!fromTabs);
    if (categoryReady_) {
        Convert();
    }
    ListBox1->viewport()->update();
}

void TForm1::RebuildAllLists() {
    if (settings_.GeSoCate) {
        database_.SortCategoriesByName();
    }
    const std::string old = settings_.AktualCate;
    const KeptSelection selection = KeepSelection();

    ClearUnitLists();
    engine_.Rows().Clear();
    categoryReady_ = false;
    FillCategorySelectors();

    std::string current;
    if (!old.empty() && database_.CategoryShown(old)) {
        current = database_.CurrentCategoryName();
    } else if (!categoryNames_.empty()) {
        current = categoryNames_.front();
    }
    categoryReady_ = FillUnitLists(current);
    settings_.AktualCate = current;
    SelectCategoryControls(true);
    if (current != old) {
        ReadCategoryMemory();
    } else {
        RestoreSelection(selection);
    }
    ArrangeCategoryMenu();
    SizeCategoryButton();
    ArrangeLayout();
    if (categoryReady_) {
        Convert();
    }
}

void TForm1::RebuildCategoryLists() {
    FillCategorySelectors();
    SelectCategoryControls(true);
    ArrangeCategoryMenu();
}

void TForm1::RebuildUnitLists(const std::string& category, const KeptSelection& selection) {
    ClearUnitLists();
    engine_.Rows().Clear();
    categoryReady_ = FillUnitLists(settings_.AktualCate);
    if (settings_.AktualCate != category) {
        ReadCategoryMemory();
    } else {
        RestoreSelection(selection);
    }
}

KeptSelection TForm1::KeepSelection() const {
    FlushNames();
    return quantora::KeepSelection(*this);
}

void TForm1::RestoreSelection(const KeptSelection& selection) {
    FlushNames();
    const int lowest = quantora::RestoreSelection(*this, settings_.AktualCate, selection);
    if (lowest >= 0) {
        ListBox2->scrollToItem(ListBox2->item(lowest));
    }
    if (const int input = ListBox1->LowestSelectedRow(); input >= 0) {
        ListBox1->scrollToItem(ListBox1->item(input));
    }
}

CategoryMemory TForm1::CaptureSelection() const {
    FlushNames();
    return quantora::CaptureSelection(*this, engine_.Rows(), settings_.AktualCate);
}

void TForm1::ApplySelection(const CategoryMemory& selection) {
    FlushNames();
    const int lowest =
        quantora::ApplySelection(*this, engine_.Rows(), settings_.AktualCate, selection);
    if (lowest >= 0) {
        ListBox2->scrollToItem(ListBox2->item(lowest));
    }
    if (const int input = ListBox1->LowestSelectedRow(); input >= 0) {
        ListBox1->scrollToItem(ListBox1->item(input));
    }
}

void TForm1::ScrollSelectionIntoView() {
    for (UnitListWidget* list : {ListBox1, ListBox2}) {
        const int focused = list->currentRow();
        const int row = list->Selected(focused) ? focused : list->LowestSelectedRow();
        if (row >= 0) {
            list->scrollToItem(list->item(row));
        }
    }
}

void TForm1::ReadCategoryMemory() {
    const CategoryMemory memory = ReadCategoryMemoryKeys(*store_, settings_.AktualCate);
    ApplySelection(memory);
    SetQuantity(memory.hodnota);
}

void TForm1::WriteCategoryMemory() {
    if (settings_.AktualCate.empty()) {
        return;
    }
    quantora::WriteCategoryMemory(*store_, settings_.AktualCate, QuantityText(),
                                  CaptureSelection());
}

void TForm1::SelectInputRow(int row) {
    FlushNames();
    quantora::SelectInputRow(*this, settings_.AktualCate, row);
}

void TForm1::SelectOutputRow(int row) {
    FlushNames();
    quantora::SelectOutputRow(*this, settings_.AktualCate, row);
}

void TForm1::PopupMenu1Popup() {
    PopupMenu1->SetChecked(checkedCategoryItem_, false);
    PopupMenu1->SetChecked(ComboBox3->currentIndex(), true);
    checkedCategoryItem_ = ComboBox3->currentIndex();
}

void TForm1::Panel2ContextMenu(const QPoint& position) {
    PopupMenu1->popup(Panel2->mapToGlobal(position));
}

void TForm1::ArrangeCategoryMenu() {
    PopupMenu1->ArrangeColumns(CategoryMenuColumnBreaks(categoryNames_.size()));
}

void TForm1::SizeCategoryButton() {
    const QFontMetrics metrics(QApplication::font());
    int widest = 0;
    for (const QString& caption : PopupMenu1->Captions()) {
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    }
    ToolbarButton973->setFixedWidth(
        std::max(widest + kCategoryButtonMargin, kCategoryButtonMinimum));
}

// ---------------------------------------------------------------------------------------------
// The view commands of the lists

void TForm1::SetOutputTwoColumns(bool on) {
    ListBox2->SetTwoColumns(on);
    if (!on) {
        ListBox2->Values().clear();
    }
}

void TForm1::ShowAllResults1Click(bool on) {
    settings_.split = on;
    ShowAllResults1->setChecked(on);
    const bool single = SingleSelectionKind(KindOfCategoryName(settings_.AktualCate));
    const std::string codes = single ? std::string() : CaptureSelection().list2m;
    if (on) {
        engine_.SetRefreshResultList(false);
        if (categoryReady_) {
            Convert();
        }
        SetOutputTwoColumns(true);
    } else {
        SetOutputTwoColumns(false);
    }
    if (!single) {
        ApplyOutputCodes(*this, engine_.Rows(), codes);
    }
    if (categoryReady_) {
        Convert();
    }
}

void TForm1::SortUnitsClick(bool on) {
    settings_.GeSoUnit = on;
    const KeptSelection selection = KeepSelection();
    RebuildUnitLists(settings_.AktualCate, selection);
    if (categoryReady_) {
        Convert();
    }
}

void TForm1::ApplySortButton() {
    SortUnits1->setChecked(settings_.GeSoUnit);
}

void TForm1::ApplyToolbarVisibility() {
    docking_->ApplyToolbarVisibility();
}

void TForm1::Calculator1Click() {
    calculator_->Run(settings_);
}

void TForm1::ShowHidden1Click(bool on) {
    settings_.showhidden = on;
    database_.SetHideHidden(!on);
    RebuildAllLists();
}

// ---------------------------------------------------------------------------------------------
// The management dialogs: they change the database; the lists are rebuilt from it afterwards.

void TForm1::Units1Click() {
    CustomUnitsDialog(database_, prompts_, NumberLocaleOf(QLocale::system()), settings_.AktualCate,
                      this)
        .exec();
    RebuildAllLists();
}

void TForm1::Categories1Click() {
    CustomCategoriesDialog(database_, prompts_, NumberLocaleOf(QLocale::system()), this).exec();
    RebuildAllLists();
}

void TForm1::ManageUnitsandCategories1Click() {
    ManageDialog(database_, settings_, prompts_, NumberLocaleOf(QLocale::system()), this).exec();
    ShowHidden1->setChecked(settings_.showhidden);
    RebuildAllLists();
}

void TForm1::Find1Click() {
    FindDialog dialog(database_, settings_, this);
    if (dialog.exec() == QDialog::Accepted && dialog.Target()) {
        GoToFindEntry(*dialog.Target());
    }
}

// A hidden target is shown first (Show Hidden on), then its category is chosen and a unit
// becomes the input unit as if clicked.
void TForm1::GoToFindEntry(const FindEntry& entry) {
    const auto showHidden = [this] {
        ShowHidden1->setChecked(true);
        ShowHidden1Click(true);
    };
    const QString category = FromCp1252(entry.Category);
    if (entry.IsCategory) {
        if (ComboBox3->findText(category, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            showHidden();
        }
        ChooseCategory(category);
        return;
    }
    if (database_.UnitOrCategoryHidden(entry.Category, entry.Name) && !settings_.showhidden) {
        showHidden();
    }
    ChooseCategory(category);
    for (int row = 0; row < UnitCount(); ++row) {
        if (InputUnitText(row) == entry.Name) {
            SelectInputRow(row);
            ListBox1->scrollToItem(ListBox1->item(row));
            ListBox1Click();
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Layout and fonts

void TForm1::ArrangeLayout() {
    const QRect client = Panel1->contentsRect();
    const ControlRect place = TabControlPlace(client.width(), client.height());
    TabControl1->setGeometry(client.x() + place.left, client.y() + place.top,
                             std::max(place.width, 0), std::max(place.height, 0));

    const int tabsHeight = tabs_->count() > 0 ? tabs_->sizeHint().height() : 0;
    tabs_->setVisible(tabs_->count() > 0);
    const int paneHeight = std::max(place.height - tabsHeight, 0);
    tabPane_->setGeometry(0, 0, std::max(place.width, 0), paneHeight);
    if (tabsHeight > 0) {
        // The tabs hang from the pane's lower edge.
        tabs_->setGeometry(2, paneHeight - 1, std::max(place.width - 4, 0), tabsHeight);
        tabs_->raise();
    }

    const QRect inner = tabPane_->contentsRect();
    metrics_.width = inner.width();
    metrics_.edit1Height = Edit1->sizeHint().height();
    metrics_.pressureBoxHeight = ComboBox1->sizeHint().height();
    metrics_.pressure = PressureCategory(settings_.AktualCate);
    metrics_.fractions = KindOfCategoryName(settings_.AktualCate) == KindFractions;
    layout_ = ArrangeInputRow(metrics_);
    const int rowHeight = layout_.inputRowHeight;
    metrics_.listPanelHeight = std::max(inner.height() - rowHeight, 0);
    ArrangeLists(layout_, metrics_);

    Panel3->setGeometry(inner.x(), inner.y(), inner.width(), rowHeight);
    Panel2->setGeometry(inner.x(), inner.y() + rowHeight, inner.width(), metrics_.listPanelHeight);
    ApplyLayout(layout_);
}

void TForm1::ArrangeListsForCategory() {
    metrics_.pressure = PressureCategory(settings_.AktualCate);
    metrics_.fractions = KindOfCategoryName(settings_.AktualCate) == KindFractions;
    ArrangeLists(layout_, metrics_);
    ApplyLayout(layout_);
}

void TForm1::ApplyLayout(const InputRowLayout& layout) {
    const auto place = [](QWidget* widget, const ControlRect& rect) {
        widget->setGeometry(rect.left, rect.top, std::max(rect.width, 0), std::max(rect.height, 0));
    };
    place(Edit1, layout.edit1);
    place(Edit2, layout.edit2);
    Image1->move(layout.arrow.left, layout.arrow.top);
    Image1->setVisible(layout.arrowVisible);
    place(ComboBox1, layout.pressureBox1);
    place(ComboBox2, layout.pressureBox2);
    ComboBox1->setVisible(layout.pressureBoxesVisible);
    ComboBox2->setVisible(layout.pressureBoxesVisible);
    place(ListBox1, layout.list1);
    place(Label1, layout.list1);
    place(ListBox2, layout.list2);
    ListBox1->setVisible(layout.list1Visible);
    Label1->setVisible(layout.hintVisible);
}

void TForm1::ApplyFonts() {
    const QFont base = QApplication::font();
    const QFont fieldFont = FontOf(f1_, base);
    const std::optional<QColor> fieldColor = FontColorOf(f1_);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Edit1, Edit2, ListBox1, ListBox2, ComboBox1, ComboBox2}) {
        widget->setFont(fieldFont);
        QPalette colors = widget->palette();
        colors.setColor(QPalette::Text, fieldColor.value_or(palette().color(QPalette::Text)));
        widget->setPalette(colors);
    }
    const int rowHeight = QFontMetrics(fieldFont).height() + 2;
    ListBox1->SetRowHeight(rowHeight);
    ListBox2->SetRowHeight(rowHeight);

    tabs_->setFont(FontOf(f2_, base));
    if (const std::optional<QColor> tabColor = FontColorOf(f2_)) {
        QPalette colors = tabs_->palette();
        colors.setColor(QPalette::WindowText, *tabColor);
        colors.setColor(QPalette::ButtonText, *tabColor);
        tabs_->setPalette(colors);
    }
}

void TForm1::CreateConversionTable1Click() {
    ConversionTableDialog dialog(database_, settings_, prompts_,
                                 NumberLocaleOf(QLocale::system()).decimalSeparator, this);
    dialog.exec();
}

} // namespace quantora
