#include "ui/main/main_window.h"

#include "core/database/database_storage.h"
#include "core/engine/category_kind.h"
#include "core/settings/settings_file.h"
#include "core/text/name_folding.h"
#include "core/window/category_selection.h"
#include "core/window/category_switching.h"
#include "core/window/window_geometry.h"
#include "platform/prompts.h"
#include "platform/startup_entry.h"
#include "ui/common/text_boundary.h"
#include "ui/main/access_key_guard.h"
#include "ui/main/calculator_command.h"
#include "ui/main/category_menu.h"
#include "ui/main/category_tab_bar.h"
#include "ui/main/edit_commands.h"
#include "ui/main/help_commands.h"
#include "ui/main/main_menus.h"
#include "ui/main/palm_export_command.h"
#include "ui/main/recording_bar.h"
#include "ui/main/toolbar_docking.h"
#include "ui/main/toolbar_glyphs.h"
#include "ui/main/tray_icon.h"
#include "ui/main/unit_list_widget.h"
#include "ui/manage/custom_categories_dialog.h"
#include "ui/manage/custom_units_dialog.h"
#include "ui/manage/find_dialog.h"
#include "ui/manage/manage_dialog.h"
#include "ui/settings/preferences_dialog.h"
#include "ui/tables/conversion_table_dialog.h"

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
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cstdint>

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

// Puts the window where it was at the last exit, as far as the screen allows: the settings file
// may hold any size and place, and a window too large or off every screen cannot be used.
void RestoreStoredGeometry(QWidget& window, int left, int top, int width, int height) {
    const std::int64_t middleX = std::int64_t{left} + std::max(width, 0) / 2;
    const std::int64_t middleY = std::int64_t{top} + std::max(height, 0) / 2;
    const auto toInt = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    };
    const QScreen* screen = QGuiApplication::screenAt(QPoint(toInt(middleX), toInt(middleY)));
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area =
        screen != nullptr ? screen->availableGeometry() : QRect(0, 0, kDesignWidth, kDesignHeight);
    const WindowRect placed = PlaceStoredWindow({left, top, width, height},
                                                {area.x(), area.y(), area.width(), area.height()},
                                                kDesignWidth, kDesignHeight);
    window.resize(placed.width, placed.height);
    window.move(placed.left, placed.top);
}

bool PressureCategory(std::string_view category) {
    return category == "Pressure";
}

} // namespace

TForm1::TForm1(const ProgramFolder& folder, Prompts& prompts, const QStringList& arguments,
               QWidget* parent)
    : QMainWindow(parent), folder_(folder), prompts_(prompts),
      controller_(database_, settings_, view_, NumberLocaleOf(QLocale::system())),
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
    tabs_ = new CategoryTabBar(TabControl1);
    tabs_->setObjectName(QStringLiteral("TabControl1Tabs"));
    tabs_->setFocusPolicy(Qt::TabFocus);
    connect(tabs_, &CategoryTabBar::currentChanged, this, &TForm1::TabControl1Change);

    Panel3 = new QWidget(tabPane_);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel2 = new QWidget(tabPane_);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel2, &QWidget::customContextMenuRequested, this, &TForm1::Panel2ContextMenu);

    CreateInputRow();
    CreateUnitLists();

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, ComboBox1);
    setTabOrder(ComboBox1, ListBox1);
    setTabOrder(ListBox1, ComboBox2);
    setTabOrder(ComboBox2, ListBox2);
    view_.Attach(Edit1, Edit2, ListBox1, ListBox2);
}

// The quantity, the arrow and the result.
void TForm1::CreateInputRow() {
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
}

// The pressure choices, the input and output lists, the numbers hint and the hidden list that
// tests the characters of the database's names.
void TForm1::CreateUnitLists() {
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

    editCommands_ = new EditCommands(*this, view_, Edit1, Edit2);
    recordingBar_ = new RecordingBar(*this, view_, Edit2, {ListBox1, ListBox2});
    tray_ = new TrayIcon(*this);
    helpCommands_ = new HelpCommands(*this, settings_, prompts_, folder_);
    CommandActions actions = CreateWindowCommands(*this);
    ShowAllResults1 = actions.at("ShowAllResults1");
    ShowHidden1 = actions.at("ShowHidden1");
    SortUnits1 = actions.at("SortUnits1");
    AddCommands(actions,
                {editCommands_->InvertConversion1, editCommands_->ClearInputField1,
                 editCommands_->ClearConversionMemory1, editCommands_->Cut1, editCommands_->Copy1,
                 editCommands_->Paste1, editCommands_->SelectAll1, recordingBar_->Record1,
                 recordingBar_->AddItem1, recordingBar_->RemoveLastItem1,
                 recordingBar_->DeleteAllItems1, recordingBar_->CopyConversion1,
                 recordingBar_->CopyAllConversions1, recordingBar_->CopyRecord1,
                 tray_->MinimizetoTray1, helpCommands_->TipoftheDay1, helpCommands_->HelpTopics1,
                 helpCommands_->MetricPrefixes1, helpCommands_->About1});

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
    FillToolbar(*Toolbar971, actions);

    // The record bar stands in the second row of the top dock.
    Toolbar972 = recordingBar_->Toolbar();
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, Toolbar972);
    docking_ = new ToolbarDocking(*this, Toolbar971, Toolbar972, ListBox2);
    AddCommands(actions, {docking_->Toolbar1, docking_->Recordbar1});
    BuildMenus(*menuBar(), actions);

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

    FillCategorySelectors();
    const std::string current =
        CategoryAfterRebuild(database_, settings_.AktualCate, categoryNames_);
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
        RestoreStoredGeometry(*this, settings_.left, settings_.top, settings_.width,
                              settings_.height);
    } else {
        settings_.save = true;
    }

    ArrangeLayout();
    Edit1->setFocus(Qt::OtherFocusReason);
    if (!Edit1->hasFocus()) {
        // The window is not active yet, so the focus arrives later: show a result now.
        ConvertIfReady();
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
// The quantity and the lists

const std::vector<QString>& TForm1::ResultValues() const {
    return view_.ResultValues();
}

void TForm1::SetQuantity(const std::string& text) {
    Edit1->setText(FromCp1252(text));
}

// ---------------------------------------------------------------------------------------------
// Conversion and the events that run it

void TForm1::Convert() {
    view_.FlushNames();
    engine_.Convert();
}

void TForm1::ConvertIfReady() {
    if (categoryReady_) {
        Convert();
    }
}

void TForm1::Edit1Change() {
    ConvertIfReady();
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
    const std::string kept = engine_.DropDeselectedTerms(view_.QuantityText());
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
    ConvertIfReady();
}

void TForm1::ComboBox2Change(int index) {
    settings_.com2abs = index == 0;
    ConvertIfReady();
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
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                ConvertIfReady();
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
    FillCategoryTabs();
    checkedCategoryItem_ = 0;
}

void TForm1::FillCategoryTabs() {
    // All tabs in one go: a tab bar that takes its tabs one by one lays them all out again for
    // each, which a database of thousands of categories cannot afford.
    QStringList captions;
    if (settings_.GeDiCate) {
        captions.reserve(static_cast<qsizetype>(categoryNames_.size()));
        for (const std::string& name : categoryNames_) {
            captions.push_back(Literal(name));
        }
    }
    const QSignalBlocker blocker(tabs_);
    tabs_->SetTabs(captions);
}

bool TForm1::FillUnitLists(const std::string& category) {
    const bool ready = controller_.ChooseCategory(category);
    view_.FlushNames();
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

void TForm1::ChooseFirstCategory() {
    if (!categoryNames_.empty()) {
        ChooseCategory(FromCp1252(categoryNames_.front()));
    }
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
    view_.ClearUnitLists();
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
    ConvertIfReady();
    ListBox1->viewport()->update();
}

void TForm1::Rebuild(RebuildScope what, const CapturedSelection& captured) {
    if (what == RebuildScope::CategoryLists) {
        FillCategorySelectors();
        SelectCategoryControls(true);
        ArrangeCategoryMenu();
        return;
    }
    view_.ClearUnitLists();
    engine_.Rows().Clear();
    categoryReady_ = false;
    if (what == RebuildScope::AllLists) {
        if (settings_.GeSoCate) {
            database_.SortCategoriesByName();
        }
        FillCategorySelectors();
        settings_.AktualCate = CategoryAfterRebuild(database_, captured.category, categoryNames_);
    }
    categoryReady_ = FillUnitLists(settings_.AktualCate);
    if (what == RebuildScope::AllLists) {
        SelectCategoryControls(true);
    }
    RestoreSelection(captured);
    if (what == RebuildScope::AllLists) {
        ArrangeCategoryMenu();
        SizeCategoryButton();
        ArrangeLayout();
        ConvertIfReady();
    }
}

void TForm1::Rebuild(RebuildScope what) {
    Rebuild(what, CaptureSelection());
}

CapturedSelection TForm1::CaptureSelection() const {
    view_.FlushNames();
    return {settings_.AktualCate, quantora::KeepSelection(view_)};
}

void TForm1::RestoreSelection(const CapturedSelection& captured) {
    view_.FlushNames();
    const RestoredSelection restored =
        quantora::RestoreSelection(view_, engine_.Rows(), *store_, settings_.AktualCate,
                                   captured.category, captured.selection);
    ScrollToSelection(restored.lowestOutput);
    if (restored.quantity) {
        SetQuantity(*restored.quantity);
    }
}

void TForm1::ScrollToSelection(int lowestOutput) {
    if (lowestOutput >= 0) {
        ListBox2->scrollToItem(ListBox2->item(lowestOutput));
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
    view_.FlushNames();
    const CategoryMemory memory = ReadCategoryMemoryKeys(*store_, settings_.AktualCate);
    ScrollToSelection(
        quantora::ApplySelection(view_, engine_.Rows(), settings_.AktualCate, memory));
    SetQuantity(memory.hodnota);
}

void TForm1::WriteCategoryMemory() {
    if (settings_.AktualCate.empty()) {
        return;
    }
    view_.FlushNames();
    quantora::WriteCategoryMemory(
        *store_, settings_.AktualCate, view_.QuantityText(),
        quantora::CaptureSelection(view_, engine_.Rows(), settings_.AktualCate));
}

void TForm1::SelectInputRow(int row) {
    view_.FlushNames();
    quantora::SelectInputRow(view_, settings_.AktualCate, row);
}

void TForm1::SelectOutputRow(int row) {
    view_.FlushNames();
    quantora::SelectOutputRow(view_, settings_.AktualCate, row);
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
    view_.FlushNames();
    const std::string codes =
        single ? std::string()
               : quantora::CaptureSelection(view_, engine_.Rows(), settings_.AktualCate).list2m;
    if (on) {
        engine_.SetRefreshResultList(false);
        ConvertIfReady();
        SetOutputTwoColumns(true);
    } else {
        SetOutputTwoColumns(false);
    }
    if (!single) {
        ApplyOutputCodes(view_, engine_.Rows(), codes);
    }
    ConvertIfReady();
}

void TForm1::SortUnitsClick(bool on) {
    settings_.GeSoUnit = on;
    Rebuild(RebuildScope::UnitLists);
    ConvertIfReady();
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
    Rebuild(RebuildScope::AllLists);
}

// ---------------------------------------------------------------------------------------------
// The management dialogs: they change the database; the lists are rebuilt from it afterwards.

void TForm1::Units1Click() {
    CustomUnitsDialog(database_, prompts_, NumberLocaleOf(QLocale::system()), settings_.AktualCate,
                      this)
        .exec();
    Rebuild(RebuildScope::AllLists);
}

void TForm1::Categories1Click() {
    CustomCategoriesDialog(database_, prompts_, NumberLocaleOf(QLocale::system()), this).exec();
    Rebuild(RebuildScope::AllLists);
}

void TForm1::ManageUnitsandCategories1Click() {
    ManageDialog(database_, settings_, prompts_, NumberLocaleOf(QLocale::system()), this).exec();
    ShowHidden1->setChecked(settings_.showhidden);
    Rebuild(RebuildScope::AllLists);
}

// The Preferences dialog edits the settings record and the fonts; the window then re-applies
// the groups the user touched, in an order where each step finds what the one before set up.
void TForm1::Preferences1Click() {
    const StartupEntry startup(StartupEntry::AutostartFolder(UserFolders::FromEnvironment()),
                               ProgramFolder::RunningProgram(nullptr));
    PreferencesDialog dialog(settings_, f1_, f2_, *store_, startup,
                             NumberLocaleOf(QLocale::system()), this);
    // Cancel has put the result format back; the window shows what it showed before.
    if (dialog.exec() == QDialog::Accepted) {
        ApplyPreferences(dialog.Changes(), startup);
    }
}

void TForm1::ApplyPreferences(const PreferencesChanges& changes, const StartupEntry& startup) {
    // Rebuilt lists come back with the selection they had before the fonts changed.
    CapturedSelection captured;
    if (changes.unitSorting || changes.font) {
        captured = CaptureSelection();
    }
    if (changes.categoryTabs) {
        Rebuild(RebuildScope::CategoryLists);
    }
    if (changes.toolbars) {
        ApplyToolbarVisibility();
    }
    if (changes.font) {
        ApplyFonts();
    }
    if (changes.categoryTabs || changes.toolbars || changes.font) {
        // Shown or hidden toolbars change the client area once the window's layout runs; the
        // resize that follows arranges the controls again for the final size.
        ArrangeLayout();
    }
    if (changes.unitSorting) {
        ApplySortButton();
        Rebuild(RebuildScope::UnitLists, captured);
    } else if (changes.font) {
        RestoreSelection(captured);
    }
    if (changes.showAllResults) {
        ShowAllResults1->setChecked(settings_.split);
        SetOutputTwoColumns(settings_.split);
    }
    ConvertIfReady();
    if (changes.startUp) {
        startup.Apply(changes.runOnStartUp, prompts_);
    }
    if (changes.tray) {
        // The menu item, the icon and the end of a start in the tray, as the item's own click.
        tray_->MinimizetoTray1Click(settings_.tray);
    }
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
    if (FindTargetNeedsShowHidden(database_, entry, categoryNames_, settings_.showhidden)) {
        showHidden();
    }
    ChooseCategory(FromCp1252(entry.Category));
    if (entry.IsCategory) {
        return;
    }
    for (int row = 0; row < view_.UnitCount(); ++row) {
        if (view_.InputUnitText(row) == entry.Name) {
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

    const int tabsHeight = tabs_->count() > 0 ? tabs_->TabHeight() : 0;
    const int paneHeight = std::max(place.height - tabsHeight, 0);
    tabPane_->setGeometry(0, 0, std::max(place.width, 0), paneHeight);
    if (tabsHeight > 0) {
        // The tabs hang from the pane's lower edge.
        tabs_->setGeometry(2, paneHeight - 1, std::max(place.width - 4, 0), tabsHeight);
        tabs_->raise();
    }
    // Shown once placed: a widget shown before it has a size is first sized to its size hint,
    // which for the tabs measures the caption of every category.
    tabs_->setVisible(tabs_->count() > 0);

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
