/*
 * Opens the dialogs that change the units database or read it whole, each modal over the window.
 * Each is built on the stack with the shared database, settings record and prompts, and is
 * destroyed as soon as its exec() returns.
 */
#include "ui/main/database_dialogs.h"

#include "core/settings/settings_record.h"
#include "export/palm/palm_export.h"
#include "ui/common/text_boundary.h"
#include "ui/main/palm_export_command.h"
#include "ui/manage/custom_categories_dialog.h"
#include "ui/manage/custom_units_dialog.h"
#include "ui/manage/find_dialog.h"
#include "ui/manage/manage_dialog.h"
#include "ui/tables/conversion_table_dialog.h"

#include <QLocale>

namespace quantora {

DatabaseDialogs::DatabaseDialogs(QWidget& window, UnitsDatabase& database, SettingsRecord& settings,
                                 Prompts& prompts)
    : window_(window), database_(database), settings_(settings), prompts_(prompts) {}

void DatabaseDialogs::EditCustomUnits() {
    // The locale is read from the system at each call, so a change made while the program runs
    // reaches the next dialog; the dialog is also given the current category.
    CustomUnitsDialog(database_, prompts_, NumberLocaleOf(QLocale::system()), settings_.AktualCate,
                      &window_)
        .exec();
}

void DatabaseDialogs::EditCustomCategories() {
    CustomCategoriesDialog(database_, prompts_, NumberLocaleOf(QLocale::system()), &window_).exec();
}

void DatabaseDialogs::ManageUnitsAndCategories() {
    ManageDialog(database_, settings_, prompts_, NumberLocaleOf(QLocale::system()), &window_)
        .exec();
}

std::optional<FindEntry> DatabaseDialogs::Find() {
    FindDialog dialog(database_, settings_, &window_);
    // Any other result, such as closing the dialog, gives no target.
    if (dialog.exec() == QDialog::Accepted) {
        return dialog.Target();
    }
    return std::nullopt;
}

void DatabaseDialogs::CreateConversionTable() {
    ConversionTableDialog dialog(database_, settings_, prompts_,
                                 NumberLocaleOf(QLocale::system()).decimalSeparator, &window_);
    dialog.exec();
}

void DatabaseDialogs::ExportForHandhelds() {
    // The export gets a file dialog to ask where to write and a random source seeded from the
    // clock.
    ExportDatabasePalm(database_, settings_, prompts_, PalmSaveDialog(&window_),
                       ClockSeededRandom());
}

} // namespace quantora
