#pragma once

#include "core/database/units_database.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/conversion_view.h"
#include "core/window/input_row_layout.h"
#include "core/window/kept_selection.h"
#include "platform/program_folder.h"
#include "settings/category_memory.h"
#include "settings/ini_store.h"
#include "settings/settings_record.h"
#include "settings/tfont2.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;

namespace quantora {

class CalculatorCommand;
class CategoryMenu;
class EditCommands;
class HelpCommands;
class Prompts;
class RecordingBar;
class StartupEntry;
struct PreferencesChanges;
class ToolbarDocking;
class TrayIcon;
struct FindEntry;
class UnitListWidget;

// The conversion window. It owns the settings store, the units database, the engine, the fonts
// and every control through which a quantity is typed, units are chosen and the result is read;
// it is the engine's view of the window. Every action that can change the answer ends in one
// conversion. The window is built when constructed, filled when first shown and saves the
// database and the settings when destroyed (only if it was ever shown).
class TForm1 : public QMainWindow, public ConversionView {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name.
    TForm1(const ProgramFolder& folder, Prompts& prompts, const QStringList& arguments,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // Neither database could be read: the program ends at once, saving nothing.
    bool EndRequested() const { return endRequested_; }

    // The conversion window as the engine reads and writes it.
    std::string QuantityText() const override;
    void ShowResult(std::string_view text) override;
    int UnitCount() const override;
    std::string InputUnitText(int row) const override;
    std::string OutputUnitText(int row) const override;
    int InputItemIndex() const override;
    int OutputItemIndex() const override;
    void SetInputItemIndex(int row) override;
    int FirstSelectedInput() const override;
    int FirstSelectedOutput() const override;
    int InputSelectedCount() const override;
    int OutputSelectedCount() const override;
    bool InputSelected(int row) const override;
    bool OutputSelected(int row) const override;
    void SetInputSelected(int row, bool selected) override;
    void SetOutputSelected(int row, bool selected) override;
    void ClearUnitLists() override;
    void AppendUnit(const std::string& name) override;
    void SetSingleSelection(bool single) override;
    void ClearResultValues() override;
    void AppendResultValue(std::string value) override;
    void RedrawOutputList() override;

    // What the dialogs and the commands ask of the window.
    void Convert();
    void SwitchCategory(bool fromTabs = false);
    void RebuildAllLists();
    void RebuildCategoryLists();
    void RebuildUnitLists(const std::string& category, const KeptSelection& selection);
    CategoryMemory CaptureSelection() const;
    void ApplySelection(const CategoryMemory& selection);
    // The selection by unit, carried across a rebuild of the lists.
    KeptSelection KeepSelection() const;
    void RestoreSelection(const KeptSelection& selection);
    void ReadCategoryMemory();
    void WriteCategoryMemory();
    void SelectInputRow(int row);
    void SelectOutputRow(int row);
    void ArrangeLayout();
    void ApplyFonts();
    void ArrangeCategoryMenu();
    void SizeCategoryButton();
    // The toolbars as the settings record shows them, and the Sort Units button from GeSoUnit.
    void ApplyToolbarVisibility();
    void ApplySortButton();

    // Chooses a category by its name as the tabs and the category menu do.
    void ChooseCategory(const QString& name, bool fromTabs = false);

    SettingsRecord& Settings() { return settings_; }
    UnitsDatabase& Database() { return database_; }
    ConversionEngine& Engine() { return engine_; }
    ConversionController& Controller() { return controller_; }
    IniStore& Store() { return *store_; }
    bool WindowShown() const { return windowShown_; }
    bool CategoryReady() const { return categoryReady_; }
    bool StartedToTray() const { return startedToTray_; }
    void SetStartedToTray(bool started) { startedToTray_ = started; }
    int LayoutHold() const { return layoutHold_; }
    void SetLayoutHold(int hold) { layoutHold_ = hold; }
    const std::vector<QString>& ResultValues() const;
    tfont2& Font1() { return f1_; }
    tfont2& Font2() { return f2_; }
    ToolbarDocking& Docking() { return *docking_; }
    TrayIcon& Tray() { return *tray_; }
    CalculatorCommand& Calculator() { return *calculator_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void FormShow();
    void FormDestroy();
    void StoreNormalGeometryWhileMaximized();
    void CreateControls();
    void CreateMenusAndToolbar();
    void FillCategorySelectors();
    bool FillUnitLists(const std::string& category);
    void SelectCategoryControls(bool selectTab);
    void ArrangeListsForCategory();
    void ScrollSelectionIntoView();
    void ApplyLayout(const InputRowLayout& layout);
    void SetOutputTwoColumns(bool on);
    void FlushNames() const;
    void SetQuantity(const std::string& text);

    void Edit1Change();
    void Edit1Enter();
    void ListBox1Click();
    void ListBox2Click();
    void ComboBox1Change(int index);
    void ComboBox2Change(int index);
    void TabControl1Change(int index);
    void PopupMenu1Popup();
    void ShowAllResults1Click(bool on);
    void SortUnitsClick(bool on);
    void ShowHidden1Click(bool on);
    void Panel2ContextMenu(const QPoint& position);
    void Calculator1Click();
    void Units1Click();
    void Categories1Click();
    void ManageUnitsandCategories1Click();
    void Find1Click();
    void Preferences1Click();
    void ApplyPreferences(const PreferencesChanges& changes, const StartupEntry& startup);
    void GoToFindEntry(const FindEntry& entry);
    void StepCategory(int step);
    void ExportDatabasePalm1Click();
    void CreateConversionTable1Click();
    // The menu shortcuts win over the keys the text fields bind themselves.
    bool IsMenuShortcut(const QKeySequence& keys) const;

    ProgramFolder folder_;
    Prompts& prompts_;
    std::unique_ptr<IniStore> store_;
    SettingsRecord settings_;
    UnitsDatabase database_;
    // The window converts through the controller the command line shares; the engine is its.
    ConversionController controller_;
    ConversionEngine& engine_;
    tfont2 f1_;
    tfont2 f2_;
    std::unique_ptr<CalculatorCommand> calculator_;

    // Window state.
    bool windowShown_ = false;
    bool categoryReady_ = false;
    bool startedToTray_ = false;
    bool endRequested_ = false;
    int layoutHold_ = 0;
    int checkedCategoryItem_ = 0;
    std::vector<std::string> unitNames_;
    // Names the engine listed that the widgets do not show yet: they are added in one go.
    mutable QStringList pendingNames_;
    std::vector<std::string> categoryNames_;
    InputRowMetrics metrics_;
    InputRowLayout layout_;

    // Controls, named as the tests and the other parts of the program know them.
    QFrame* Panel1 = nullptr;
    QWidget* TabControl1 = nullptr;
    QFrame* tabPane_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Image1 = nullptr;
    UnitListWidget* ListBox1 = nullptr;
    UnitListWidget* ListBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QToolBar* Toolbar971 = nullptr;
    QToolBar* Toolbar972 = nullptr;
    QToolButton* ToolbarButton973 = nullptr;
    CategoryMenu* PopupMenu1 = nullptr;
    QAction* ShowAllResults1 = nullptr;
    QAction* SortUnits1 = nullptr;
    QAction* ShowHidden1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Units1 = nullptr;
    QAction* Categories1 = nullptr;
    QAction* ManageUnitsandCategories1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* Preferences1 = nullptr;
    QAction* Calculator1 = nullptr;
    EditCommands* editCommands_ = nullptr;
    RecordingBar* recordingBar_ = nullptr;
    ToolbarDocking* docking_ = nullptr;
    TrayIcon* tray_ = nullptr;
    HelpCommands* helpCommands_ = nullptr;
    QAction* ExportDatabasePalm1 = nullptr;
    QAction* CreateConversionTable1 = nullptr;
};

} // namespace quantora
