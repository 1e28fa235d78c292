#pragma once

#include "core/window/find_entries.h"

#include <optional>

class QWidget;

namespace quantora {

class Prompts;
class UnitsDatabase;
struct SettingsRecord;

// The dialogs of the window's menus that change the units database or read it whole: the custom
// units and categories, Manage Units and Categories, Find, the conversion table and the export
// for handhelds. Each runs modal over the window with the database and the settings record and
// returns once closed; the window then fills its lists again from what they changed.
class DatabaseDialogs {
public:
    DatabaseDialogs(QWidget& window, UnitsDatabase& database, SettingsRecord& settings,
                    Prompts& prompts);

    // The custom units of the current category, then of any.
    void EditCustomUnits();
    void EditCustomCategories();
    // May also turn Show Hidden on or off in the settings record.
    void ManageUnitsAndCategories();
    // The unit or category the user chose to go to; none when cancelled.
    std::optional<FindEntry> Find();
    void CreateConversionTable();
    void ExportForHandhelds();

private:
    QWidget& window_;
    UnitsDatabase& database_;
    SettingsRecord& settings_;
    Prompts& prompts_;
};

} // namespace quantora
