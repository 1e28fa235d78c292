#pragma once

#include "core/database/units_database.h"
#include "core/settings/settings_record.h"
#include "core/settings/tfont2.h"
#include "ui/main/calculator_command.h"
#include "ui/main/main_window.h"

#include <QString>

#include <vector>

namespace quantora::testing {

// What the window keeps and no widget shows, for the tests that check what a command kept or
// set up what the user would have chosen earlier.
struct WindowProbe {
    static SettingsRecord& Settings(TForm1& window) { return window.settings_; }
    static UnitsDatabase& Database(TForm1& window) { return window.database_; }
    static tfont2& Font1(TForm1& window) { return window.f1_; }
    static const std::vector<QString>& ResultValues(const TForm1& window) {
        return window.view_.ResultValues();
    }
    static CalculatorCommand& Calculator(TForm1& window) { return *window.calculator_; }
};

} // namespace quantora::testing
