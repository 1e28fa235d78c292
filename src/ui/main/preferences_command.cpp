// The Preferences command of the conversion window: the dialog edits the settings record and
// the fonts, and the window then re-applies the groups the user touched, in an order where
// each step finds what the one before it set up.

#include "platform/program_folder.h"
#include "platform/startup_entry.h"
#include "settings/preferences_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/text_boundary.h"
#include "ui/main/tray_icon.h"

#include <QLocale>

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
    KeptSelection selection;
    if (changes.unitSorting || changes.font) {
        rememberedCategory = settings_.AktualCate;
        selection = KeepSelection();
    }
    if (changes.categoryTabs) {
        RebuildCategoryLists();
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
        RebuildUnitLists(rememberedCategory, selection);
    } else if (changes.font) {
        if (settings_.AktualCate == rememberedCategory) {
            RestoreSelection(selection);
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
        // The menu item, the icon and the end of a start in the tray, as the item's own click.
        tray_->MinimizetoTray1Click(settings_.tray);
    }
}

} // namespace quantora
