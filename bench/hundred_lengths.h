#pragma once

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/settings/settings_record.h"

#include <string>
#include <utility>

// A length category of a hundred units with symbols, foot and meter among them, as large as the
// largest shipped categories, and the settings of a window showing it.
struct HundredLengths {
    HundredLengths() {
        database.LoadCategory("Length", 0, 0);
        quantora::UnitAliases aliases;
        for (int i = 0; i < 98; ++i) {
            quantora::UnitRecord unit;
            unit.Name = "length unit " + std::to_string(i);
            unit.Factor = 1.0L + i * 0.37L;
            database.LoadUnit("Length", unit, true);
            aliases.Add("Length", unit.Name, {"lu" + std::to_string(i), true});
        }
        for (const auto& [name, factor] : {std::pair{"foot", 0.3048L}, std::pair{"meter", 1.0L}}) {
            quantora::UnitRecord unit;
            unit.Name = name;
            unit.Factor = factor;
            database.LoadUnit("Length", unit, true);
        }
        aliases.Add("Length", "foot", {"ft", true});
        database.SetAliases(std::move(aliases));
        settings.AktualCate = "Length";
    }
    quantora::UnitsDatabase database;
    quantora::SettingsRecord settings;
};
