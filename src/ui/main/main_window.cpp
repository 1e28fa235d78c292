/*
 * Runs the conversion window. Construction builds the controls, the commands and their helpers,
 * then loads the settings and the database; the first showing fills the category selectors and
 * unit lists from them. After that, user events lead to Convert, which has the engine convert the
 * current quantity and selections and then refreshes the explanation line. Switching category or
 * rebuilding writes the old category's memory, clears the lists and rows, refills them, and reads
 * or restores the selection. Closing captures memory, placement and toolbar layout; destruction
 * saves the database and, after a first showing, the settings.
 */
#include "ui/main/main_window.h"

#include "core/database/database_storage.h"
#include "core/engine/category_kind.h"
#include "core/settings/settings_file.h"
#include "core/window/category_selection.h"
#include "core/window/category_switching.h"
#include "platform/prompts.h"
#include "platform/startup_entry.h"
#include "ui/common/text_boundary.h"
#include "ui/main/access_key_guard.h"
#include "ui/main/calculator_command.h"
#include "ui/main/category_menu.h"
#include "ui/main/category_selectors.h"
#include "ui/main/conversion_controls.h"
#include "ui/main/convert_list_dialog.h"
#include "ui/main/database_dialogs.h"
#include "ui/main/edit_commands.h"
#include "ui/main/explanation_line.h"
#include "ui/main/help_commands.h"
#include "ui/main/list_selections.h"
#include "ui/main/main_menus.h"
#include "ui/main/menu_shortcuts_first.h"
#include "ui/main/recording_bar.h"
#include "ui/main/toolbar_docking.h"
#include "ui/main/toolbar_glyphs.h"
#include "ui/main/tray_icon.h"
#include "ui/main/unit_list_widget.h"
#include "ui/main/window_placement.h"
#include "ui/settings/preferences_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <cstdint>

namespace quantora {
namespace {

std::int32_t ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 96 when there is no primary screen.
    return screen != nullptr ? static_cast<std::int32_t>(screen->logicalDotsPerInch()) : 96;
}

} // namespace

TForm1::TForm1(const ProgramFolder& folder, Prompts& prompts, const QStringList& arguments,
               QWidget* parent)
    : QMainWindow(parent), folder_(folder), prompts_(prompts),
      controller_(database_, settings_, view_, NumberLocaleOf(QLocale::system())),
      engine_(controller_.Engine()), f1_(ScreenPixelsPerInch()), f2_(ScreenPixelsPerInch()),
      calculator_(std::make_unique<CalculatorCommand>(prompts)) {
    // All building happens in FormCreate. A database load that asks to end only sets the end
    // request, which main checks before it shows the window.
    FormCreate(arguments);
}

TForm1::~TForm1() {
    FormDestroy();
}

// ---------------------------------------------------------------------------------------------
// Creation, first showing, closing and destruction

void TForm1::FormCreate(const QStringList& arguments) {
    windowShown_ = false;
    // Only the first argument counts. "tray" in any letter case, for example "TRAY", starts the
    // program in the tray.
    const bool startedToTray =
        !arguments.isEmpty() && arguments.front().toLower() == QLatin1String("tray");
    engine_.SetRefreshResultList(true);
    engine_.SetCollectResults(false);
    layoutHold_ = 0;

    // The store must exist before CreateControls, because the ListSelections made there keeps a
    // reference to it.
    store_ = std::make_unique<IniStore>(folder_.SettingsPath());
    dialogs_ = std::make_unique<DatabaseDialogs>(*this, database_, settings_, prompts_);

    setWindowTitle(QStringLiteral("Quantora"));
    resize(kDesignWidth, kDesignHeight);
    // Controls come before the menus and toolbar because the helpers made there take the edit
    // fields and lists.
    CreateControls();
    CreateMenusAndToolbar(startedToTray);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The toolbar glyphs are chosen by the screen's colour depth, using 24 bits when there is no
    // primary screen.
    ToolbarGlyphs::Apply({Toolbar971, Toolbar972}, screen != nullptr ? screen->depth() : 24);

    LoadSettings(*store_, settings_);
    f1_.readfromini(*store_, "f1");
    f2_.readfromini(*store_, "f2");
    // A load that asks to end the program is remembered for EndRequested, and main then returns
    // without showing the window.
    endRequested_ = LoadDatabase(database_, folder_, settings_.showhidden, prompts_) ==
                    DatabaseLoad::EndProgram;
    // The tray and explanation helpers apply their settings only after LoadSettings has filled the
    // record.
    tray_->ApplySetting();
    explanation_->ApplySetting();
    // Installed on the application, the guard sees the events of every object, not only those of
    // this window.
    qApp->installEventFilter(new AccessKeyGuard(this));
}

void TForm1::CreateControls() {
    controls_ = std::make_unique<ConversionControls>(*this);
    connect(controls_->Panel2, &QWidget::customContextMenuRequested, this,
            &TForm1::Panel2ContextMenu);
    connect(controls_->Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    // activated fires only on a user's choice. The setCurrentIndex calls in FormShow therefore do
    // not run these slots.
    connect(controls_->ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(controls_->ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
    connect(controls_->ListBox1, &UnitListWidget::UserSelectionChanged, this,
            &TForm1::ListBox1Click);
    connect(controls_->ListBox2, &UnitListWidget::UserSelectionChanged, this,
            &TForm1::ListBox2Click);
    // A category whose units are all hidden lists nothing; a click there says so.
    connect(controls_->ListBox2, &UnitListWidget::EmptyListClicked, this, &TForm1::ListBox2Click);
    auto* shortcuts = new MenuShortcutsFirst(*this);
    // One filter object watches the two edit fields and the two lists.
    for (QWidget* control : std::initializer_list<QWidget*>{
             controls_->Edit1, controls_->Edit2, controls_->ListBox1, controls_->ListBox2}) {
        control->installEventFilter(shortcuts);
    }
    // The view must have its controls before ListSelections is built on it.
    view_.Attach(controls_->Edit1, controls_->Edit2, controls_->ListBox1, controls_->ListBox2);
    selections_ =
        std::make_unique<ListSelections>(view_, engine_.Rows(), *store_, settings_, *controls_);
}

void TForm1::CreateMenusAndToolbar(bool startedToTray) {
    editCommands_ = new EditCommands(*this, *this, settings_, *store_, database_, engine_, view_,
                                     controls_->Edit1, controls_->Edit2);
    recordingBar_ = new RecordingBar(*this, *this, settings_, engine_, view_, controls_->Edit2,
                                     {controls_->ListBox1, controls_->ListBox2});
    helpCommands_ = new HelpCommands(*this, settings_, prompts_, folder_);
    CommandActions actions = CreateWindowCommands(*this);
    // at throws when a name is missing, so these three rows must stay in the window's command
    // table. The window keeps them to set their check marks from the settings.
    ShowAllResults1 = actions.at("ShowAllResults1");
    ShowHidden1 = actions.at("ShowHidden1");
    SortUnits1 = actions.at("SortUnits1");
    AddCommands(actions, editCommands_->Commands());
    AddCommands(actions, recordingBar_->Commands());
    AddCommands(actions, helpCommands_->Commands());

    Toolbar971 = addToolBar(QStringLiteral("Toolbar"));
    Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
    // The selectors put the category button on the first toolbar before FillToolbar adds the
    // commands after it.
    selectors_ = new CategorySelectors(*this, *controls_->Tabs, *Toolbar971);
    connect(selectors_, &CategorySelectors::CategoryChosen, this, &TForm1::ChooseCategory);
    FillToolbar(*Toolbar971, actions);

    // The record bar stands in the second row of the top dock.
    Toolbar972 = recordingBar_->Toolbar();
    // The break starts a new row in the top area, so the record bar sits under the main toolbar.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, Toolbar972);
    // Docking needs both toolbars, and the second exists only once the record bar has made it.
    docking_ = new ToolbarDocking(*this, *this, settings_, *store_, Toolbar971, Toolbar972,
                                  controls_->ListBox2);
    tray_ = new TrayIcon(*this, settings_, *docking_, startedToTray);
    explanation_ = new ExplanationLine(*this, settings_, engine_, view_, *controls_);
    // These commands come from helpers that need the docking object. They join the map only now,
    // just before the menus are built from it.
    AddCommands(actions, {docking_->Toolbar1, docking_->Recordbar1, tray_->MinimizetoTray1,
                          explanation_->Explanation1});
    BuildMenus(*menuBar(), actions);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    // A show event comes on every showing, for instance after the window was hidden; the setup
    // runs only the first time.
    if (windowShown_) {
        return;
    }
    windowShown_ = true;

    CheckNameCharacters(database_, controls_->NameTest());

    controls_->SetOutputTwoColumns(settings_.split);
    ShowAllResults1->setChecked(settings_.split);
    ShowHidden1->setChecked(settings_.showhidden);

    FillCategorySelectors();
    // The remembered category and the names the selectors now hold decide the category to show.
    const std::string current =
        CategoryAfterRebuild(database_, settings_.AktualCate, selectors_->Names());
    settings_.AktualCate = current;
    // categoryReady_ gates every conversion. It stays false when the controller cannot choose the
    // category.
    categoryReady_ = FillUnitLists(current);
    SelectCategoryControls(true);

    controls_->ApplyFonts(f1_, f2_);
    ReadCategoryMemory();
    selectors_->ArrangeMenu();
    selectors_->SizeButton();

    docking_->RestoreLayout();
    ApplySortButton();
    // Index 0 stands for the setting being on, matching what ComboBox1Change and ComboBox2Change
    // store.
    controls_->ComboBox1->setCurrentIndex(settings_.com1abs ? 0 : 1);
    controls_->ComboBox2->setCurrentIndex(settings_.com2abs ? 0 : 1);

    // Placement comes before ArrangeLayout, so the controls are arranged for the restored size.
    RestoreWindowPlacement(*this, settings_);

    ArrangeLayout();
    controls_->ScrollSelectionIntoView(); // the lists have their size only now
    controls_->Edit1->setFocus(Qt::OtherFocusReason);
    // On a window that is not yet active, setFocus only records the focus. The FocusIn, and with
    // it the conversion in eventFilter, arrives later.
    if (!controls_->Edit1->hasFocus()) {
        // The window is not active yet, so the focus arrives later: show a result now.
        ConvertIfReady();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A window that was never shown has no filled lists, so nothing of it is captured.
    if (windowShown_) {
        WriteCategoryMemory();
        CaptureWindowPlacement(*this, settings_);
        docking_->CaptureLayout();
    }
    event->accept();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only a change into the minimized state is passed to the tray.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        tray_->Minimized();
    }
}

bool TForm1::StartedToTray() const {
    return tray_->StartedToTray();
}

void TForm1::FormDestroy() {
    // The database is saved whether or not the window was shown; the flag is passed along.
    SaveDatabaseAtExit(database_, folder_, windowShown_, prompts_);
    if (windowShown_) {
        // Everything the window keeps goes into the settings file in one replacement.
        const IniStore::Batch batch(*store_);
        SaveSettings(*store_, settings_);
        // SaveLayout runs inside the batch's block, so the layout is part of the same replacement
        // as the settings.
        docking_->SaveLayout();
    }
}

// ---------------------------------------------------------------------------------------------
// Conversion and the events that run it

void TForm1::Convert() {
    // The view is flushed before the engine converts from it.
    view_.FlushNames();
    engine_.Convert();
    explanation_->Refresh();
}

void TForm1::ConvertIfReady() {
    // Before a category is ready, for example in the middle of a switch or a rebuild, text changes
    // and focus convert nothing.
    if (categoryReady_) {
        Convert();
    }
}

void TForm1::Edit1Change() {
    ConvertIfReady();
}

void TForm1::Edit1Enter() {
    controls_->Edit1->selectAll();
    recordingBar_->QuantityEnter();
}

void TForm1::ListBox1Click() {
    // A single-selection kind converts directly. Other kinds keep the quantity text in step with
    // the selected input units.
    if (SingleSelectionKind(KindOfCategoryName(settings_.AktualCate))) {
        Convert();
        return;
    }
    // Terms of units that are no longer selected are dropped first. With zero or one unit
    // selected, the kept text becomes the quantity and a conversion runs. With two or more, the
    // terms of the selected units are added and Convert is not called here.
    const std::string kept = engine_.DropDeselectedTerms(view_.QuantityText());
    if (controls_->ListBox1->SelectedCount() < 2) {
        controls_->SetQuantity(kept);
        Convert();
    } else {
        controls_->SetQuantity(engine_.AddSelectedTerms(kept));
    }
}

void TForm1::ListBox2Click() {
    Convert();
}

void TForm1::ComboBox1Change(int index) {
    // Index 0 means the setting is on, the same order FormShow uses when it sets the index.
    settings_.com1abs = index == 0;
    ConvertIfReady();
}

void TForm1::ComboBox2Change(int index) {
    settings_.com2abs = index == 0;
    ConvertIfReady();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (controls_ == nullptr) {
        // The controls report to the window while they are still being built.
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == controls_->Panel1) {
            // layoutHold_ counts the Panel1 resizes to let pass without arranging, and each one
            // skipped lowers it by one. At 0 or below, every resize arranges.
            if (layoutHold_ <= 0) {
                ArrangeLayout();
            } else {
                --layoutHold_;
            }
        }
        break;
    case QEvent::FocusIn:
        if (watched == controls_->Edit1) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Coming back to the window or from a menu changes nothing to convert.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                ConvertIfReady();
            }
        }
        break;
    case QEvent::KeyPress:
        if (watched == controls_->Edit1) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and the keypad's Enter both run Edit1Enter. Returning true keeps the key from
            // reaching the line edit.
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
    selectors_->Fill(database_, settings_.GeDiCate);
}

bool TForm1::FillUnitLists(const std::string& category) {
    // The view is flushed after the controller fills it. The result tells whether the category is
    // ready for conversions.
    const bool ready = controller_.ChooseCategory(category);
    view_.FlushNames();
    return ready;
}

void TForm1::SelectCategoryControls(bool selectTab) {
    selectors_->Select(settings_.AktualCate, selectTab, settings_.GeDiCate);
}

void TForm1::ChooseCategory(const QString& name, bool fromTabs) {
    // Nothing happens when SetCurrent returns false for the name.
    if (selectors_->SetCurrent(name)) {
        SwitchCategory(fromTabs);
    }
}

void TForm1::ChooseFirstCategory() {
    // With no categories, nothing is chosen.
    if (!selectors_->Names().empty()) {
        ChooseCategory(FromCp1252(selectors_->Names().front()));
    }
}

void TForm1::ExportDatabasePalm1Click() {
    dialogs_->ExportForHandhelds();
}

void TForm1::SwitchCategory(bool fromTabs) {
    // The old category's memory is written while AktualCate still names that category. The new
    // name is stored only after the lists are filled.
    WriteCategoryMemory();
    view_.ClearUnitLists();
    engine_.Rows().Clear();
    controls_->Edit2->clear();
    // Conversions stay off while the lists are empty.
    categoryReady_ = false;

    const std::string category = selectors_->Current();
    categoryReady_ = FillUnitLists(category);
    settings_.AktualCate = category;
    // ReadCategoryMemory reads the memory of the category named in AktualCate, which was just set
    // above.
    ReadCategoryMemory();
    controls_->ArrangeLists(settings_.AktualCate);
    // The lists may have changed size with the category: their selection is shown again.
    controls_->ScrollSelectionIntoView();
    // A switch that came from the tabs leaves the tab selection alone.
    SelectCategoryControls(!fromTabs);
    ConvertIfReady();
    controls_->ListBox1->viewport()->update();
}

void TForm1::Rebuild(RebuildScope what, const CapturedSelection& captured) {
    // Only the category selectors change; the unit lists and the current category stay as they
    // are.
    if (what == RebuildScope::CategoryLists) {
        FillCategorySelectors();
        SelectCategoryControls(true);
        selectors_->ArrangeMenu();
        return;
    }
    view_.ClearUnitLists();
    engine_.Rows().Clear();
    categoryReady_ = false;
    // AllLists also sorts the categories when GeSoCate is set, refills the selectors and picks the
    // current category again from the captured one.
    if (what == RebuildScope::AllLists) {
        if (settings_.GeSoCate) {
            database_.SortCategoriesByName();
        }
        FillCategorySelectors();
        settings_.AktualCate =
            CategoryAfterRebuild(database_, captured.category, selectors_->Names());
    }
    // UnitLists skips the category steps and refills only the current category's lists.
    categoryReady_ = FillUnitLists(settings_.AktualCate);
    if (what == RebuildScope::AllLists) {
        SelectCategoryControls(true);
    }
    // Restore compares the captured category with the current one, so a category that changed
    // reads its memory instead.
    RestoreSelection(captured);
    if (what == RebuildScope::AllLists) {
        selectors_->ArrangeMenu();
        selectors_->SizeButton();
        ArrangeLayout();
        ConvertIfReady();
    }
}

void TForm1::Rebuild(RebuildScope what) {
    // The selection is captured before any list is cleared. Callers that must capture earlier, as
    // ApplyPreferences does, pass their own capture.
    Rebuild(what, CaptureSelection());
}

CapturedSelection TForm1::CaptureSelection() const {
    return selections_->Capture();
}

void TForm1::RestoreSelection(const CapturedSelection& captured) {
    selections_->Restore(captured);
}

void TForm1::ReadCategoryMemory() {
    selections_->ReadMemory();
}

void TForm1::WriteCategoryMemory() {
    selections_->WriteMemory();
}

void TForm1::SelectInputRow(int row) {
    selections_->SelectInputRow(row);
}

void TForm1::SelectOutputRow(int row) {
    selections_->SelectOutputRow(row);
}

void TForm1::Panel2ContextMenu(const QPoint& position) {
    selectors_->PopupMenu1->popup(controls_->Panel2->mapToGlobal(position));
}

// ---------------------------------------------------------------------------------------------
// The view commands of the lists

void TForm1::ShowAllResults1Click(bool on) {
    settings_.split = on;
    ShowAllResults1->setChecked(on);
    // The output codes are taken before the layout changes and applied afterwards, so the same
    // output units stay selected in one column or two.
    const std::string codes = selections_->OutputCodes();
    if (on) {
        // With the setting on, the engine's refresh of the result list is switched off before the
        // conversion that fills the two columns.
        engine_.SetRefreshResultList(false);
        ConvertIfReady();
        controls_->SetOutputTwoColumns(true);
    } else {
        controls_->SetOutputTwoColumns(false);
    }
    selections_->ApplyOutputCodes(codes);
    ConvertIfReady();
}

void TForm1::SortUnitsClick(bool on) {
    settings_.GeSoUnit = on;
    // Sorting changes only the order of the units, so only the unit lists are rebuilt, with the
    // selection kept.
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
    // The database's flag is the inverse of the setting. AllLists rebuilds everything because the
    // set of visible categories can change.
    database_.SetHideHidden(!on);
    Rebuild(RebuildScope::AllLists);
}

// ---------------------------------------------------------------------------------------------
// The management dialogs: they change the database; the lists are rebuilt from it afterwards.

void TForm1::Units1Click() {
    dialogs_->EditCustomUnits();
    Rebuild(RebuildScope::AllLists);
}

void TForm1::Categories1Click() {
    dialogs_->EditCustomCategories();
    Rebuild(RebuildScope::AllLists);
}

void TForm1::ManageUnitsandCategories1Click() {
    dialogs_->ManageUnitsAndCategories();
    // The dialog may change the Show Hidden setting, so the item's check mark is set from it
    // again.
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
        // Only an accepted dialog reports which groups of settings changed.
        ApplyPreferences(dialog.Changes(), startup);
    }
}

void TForm1::ApplyPreferences(const PreferencesChanges& changes, const StartupEntry& startup) {
    // Rebuilt lists come back with the selection they had before the fonts changed.
    CapturedSelection captured;
    // The selection is captured only when lists will be refilled or restored, and before Rebuild
    // or new fonts can disturb it.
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
        controls_->ApplyFonts(f1_, f2_);
    }
    if (changes.categoryTabs || changes.toolbars || changes.font) {
        // Shown or hidden toolbars change the client area once the window's layout runs; the
        // resize that follows arranges the controls again for the final size.
        ArrangeLayout();
    }
    // Rebuild with the captured selection restores it. When only the font changed, the lists are
    // not refilled and the selection is restored directly.
    if (changes.unitSorting) {
        ApplySortButton();
        Rebuild(RebuildScope::UnitLists, captured);
    } else if (changes.font) {
        RestoreSelection(captured);
    }
    if (changes.showAllResults) {
        ShowAllResults1->setChecked(settings_.split);
        controls_->SetOutputTwoColumns(settings_.split);
    }
    // One conversion at the end covers every change above.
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
    if (const std::optional<FindEntry> target = dialogs_->Find()) {
        GoToFindEntry(*target);
    }
}

// A hidden target is shown first (Show Hidden on), then its category is chosen and a unit
// becomes the input unit as if clicked.
void TForm1::GoToFindEntry(const FindEntry& entry) {
    const auto showHidden = [this] {
        // setChecked does not emit triggered, so the handler is called as well.
        ShowHidden1->setChecked(true);
        ShowHidden1Click(true);
    };
    if (FindTargetNeedsShowHidden(database_, entry, selectors_->Names(), settings_.showhidden)) {
        showHidden();
    }
    ChooseCategory(FromCp1252(entry.Category));
    // A category target is reached once its category is chosen.
    if (entry.IsCategory) {
        return;
    }
    // The first row whose input unit text equals the name is selected, scrolled to and handled as
    // a click. With no match, the selection stays as it was.
    for (int row = 0; row < view_.UnitCount(); ++row) {
        if (view_.InputUnitText(row) == entry.Name) {
            SelectInputRow(row);
            controls_->ListBox1->scrollToItem(controls_->ListBox1->item(row));
            ListBox1Click();
            break;
        }
    }
}

void TForm1::CreateConversionTable1Click() {
    dialogs_->CreateConversionTable();
}

// ---------------------------------------------------------------------------------------------
// Layout

void TForm1::ArrangeLayout() {
    // Resize events can arrive before CreateControls has run; until then this does nothing.
    if (controls_ != nullptr) {
        controls_->Arrange(settings_.AktualCate);
    }
}

void TForm1::ConvertList1Click() {
    // The dialog reads the view, so the view is flushed first.
    view_.FlushNames();
    ConvertListDialog::Run(*this, database_, settings_, view_, NumberLocaleOf(QLocale::system()));
}

} // namespace quantora
