#pragma once

#include "core/database/units_database.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/conversion_engine.h"
#include "core/settings/ini_store.h"
#include "core/settings/settings_record.h"
#include "core/settings/tfont2.h"
#include "platform/program_folder.h"
#include "ui/main/list_selections.h"
#include "ui/main/tip_dialog.h"
#include "ui/main/unit_lists_view.h"
#include "ui/main/window_operations.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QToolBar;

namespace quantora {

class CalculatorCommand;
class CategorySelectors;
class ConversionControls;
class DatabaseDialogs;
class EditCommands;
class HelpCommands;
class Prompts;
class RecordingBar;
class StartupEntry;
class ToolbarDocking;
class TrayIcon;
class ExplanationLine;
struct FindEntry;
struct PreferencesChanges;
struct WindowCommand;
namespace testing {
struct WindowProbe;
}

// What a rebuild of the window's lists fills again.
enum class RebuildScope { CategoryLists, UnitLists, AllLists };

// The conversion window. It owns the settings store, the units database, the engine, the fonts
// and every control through which a quantity is typed, units are chosen and the result is read;
// the engine sees those controls through a UnitListsView. Every action that can change the answer
// ends in one conversion. The window is built when constructed, filled when first shown and saves
// the database and the settings when destroyed (only if it was ever shown).
class TForm1 : public QMainWindow, public WindowOperations {
    Q_OBJECT
public:
    // `arguments` are the command-line arguments after the program name.
    TForm1(const ProgramFolder& folder, Prompts& prompts, const QStringList& arguments,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // Neither database could be read: the program ends at once, saving nothing.
    bool EndRequested() const { return endRequested_; }

    // What the command helpers ask of the window.
    void ConvertIfReady() override;
    bool CategoryReady() const override { return categoryReady_; }
    void SelectInputRow(int row) override;
    void SelectOutputRow(int row) override;
    void ArrangeLayout() override;
    void SetLayoutHold(int resizes) override { layoutHold_ = resizes; }

    // Fills lists again from the database and the settings. The unit lists come back with
    // the units selected before (by default: now) while the category stays; a category
    // that changed reads its memory. AllLists also picks the category again (the remembered
    // one while shown), arranges the window and converts.
    void Rebuild(RebuildScope what);
    // The toolbars as the settings record shows them.
    void ApplyToolbarVisibility();

    // Chooses a category by its name as the tabs and the category menu do.
    void ChooseCategory(const QString& name, bool fromTabs = false);
    void ChooseFirstCategory() override;

    // Started with the argument "tray", and Minimize to Tray not used since.
    bool StartedToTray() const;
    // The tip of the day, shown once the window is first painted, as the settings ask.
    void ShowTipAtFirstPaint() { quantora::ShowTipAtFirstPaint(*this, settings_); }

protected:
    // The table of the window's commands runs the handlers below.
    friend const std::vector<WindowCommand>& WindowCommands();
    // The tests read what a command kept where no widget shows it.
    friend struct testing::WindowProbe;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Convert();
    void SwitchCategory(bool fromTabs = false);
    void Rebuild(RebuildScope what, const CapturedSelection& captured);
    CapturedSelection CaptureSelection() const;
    void RestoreSelection(const CapturedSelection& captured);
    void ReadCategoryMemory();
    void WriteCategoryMemory();
    // The Sort Units button from GeSoUnit.
    void ApplySortButton();
    void FormCreate(const QStringList& arguments);
    void FormShow();
    void FormDestroy();
    void CreateControls();
    void CreateMenusAndToolbar(bool startedToTray);
    void FillCategorySelectors();
    bool FillUnitLists(const std::string& category);
    void SelectCategoryControls(bool selectTab);

    void Edit1Change();
    void Edit1Enter();
    void ListBox1Click();
    void ListBox2Click();
    void ComboBox1Change(int index);
    void ComboBox2Change(int index);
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
    void ExportDatabasePalm1Click();
    void CreateConversionTable1Click();
    void ConvertList1Click();

    ProgramFolder folder_;
    Prompts& prompts_;
    std::unique_ptr<IniStore> store_;
    SettingsRecord settings_;
    UnitsDatabase database_;
    UnitListsView view_;
    // The window converts through the controller the command line shares; the engine is its.
    ConversionController controller_;
    ConversionEngine& engine_;
    tfont2 f1_;
    tfont2 f2_;
    std::unique_ptr<CalculatorCommand> calculator_;
    std::unique_ptr<DatabaseDialogs> dialogs_;

    // Window state.
    bool windowShown_ = false;
    bool categoryReady_ = false;
    bool endRequested_ = false;
    int layoutHold_ = 0;

    // The controls and the helpers that run them; the controls carry the names the tests and
    // the other parts of the program know them by.
    std::unique_ptr<ConversionControls> controls_;
    std::unique_ptr<ListSelections> selections_;
    CategorySelectors* selectors_ = nullptr;
    QToolBar* Toolbar971 = nullptr;
    QToolBar* Toolbar972 = nullptr;
    QAction* ShowAllResults1 = nullptr;
    QAction* SortUnits1 = nullptr;
    QAction* ShowHidden1 = nullptr;
    EditCommands* editCommands_ = nullptr;
    RecordingBar* recordingBar_ = nullptr;
    ToolbarDocking* docking_ = nullptr;
    TrayIcon* tray_ = nullptr;
    ExplanationLine* explanation_ = nullptr;
    HelpCommands* helpCommands_ = nullptr;
};

} // namespace quantora
