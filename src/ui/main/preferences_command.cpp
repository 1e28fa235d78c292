// The Preferences command of the conversion window: the dialog edits the settings record and
// the fonts, and the window then re-applies the groups the user touched, in an order where
// each step finds what the one before it set up.

#include "platform/program_folder.h"
#include "platform/startup_entry.h"
#include "settings/preferences_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/recording_bar.h"
#include "ui/main/text_boundary.h"

#include <QAction>
#include <QLocale>
#include <QToolBar>

namespace quantora {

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
    // Rebuilt lists come back with the selection they had.
    std::string rememberedCategory;
    CategoryMemory selection;
    if (changes.unitSorting || changes.font) {
        rememberedCategory = settings_.AktualCate;
        selection = CaptureSelection();
    }
    if (changes.categoryTabs) {
        RebuildCategoryLists();
    }
    if (changes.toolbars) {
        Toolbar971->setVisible(settings_.Toolbar971.Visible);
        Toolbar972->setVisible(settings_.Toolbar972.Visible);
        recordingBar_->Recordbar1->setChecked(settings_.Toolbar972.Visible);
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
        SortUnits1->setChecked(settings_.GeSoUnit);
        RebuildUnitLists(rememberedCategory, selection);
    } else if (changes.font) {
        if (settings_.AktualCate == rememberedCategory) {
            ApplySelection(selection);
        } else {
            ReadCategoryMemory();
        }
    }
    if (changes.showAllResults) {
        ShowAllResults1->setChecked(settings_.split);
        SetOutputTwoColumns(settings_.split);
    }
    if (categoryReady_) {
        Convert();
    }
    if (changes.startUp) {
        startup.Apply(changes.runOnStartUp, prompts_);
    }
    if (changes.tray) {
        // The dialog has set `tray`; from now on it alone decides about the tray.
        startedToTray_ = false;
    }
}

} // namespace quantora
