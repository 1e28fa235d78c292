#pragma once

#include "core/engine/conversion_engine.h"
#include "core/engine/number_locale.h"
#include "core/engine/unit_lookup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionView;
class UnitsDatabase;
struct SettingsRecord;

// The names of the categories the lists show, in database order (hidden ones left out while
// the database hides them; when every category is hidden the first is shown again).
std::vector<std::string> ShownCategoryNames(UnitsDatabase& database);

// What one conversion answered: the text of the result field, whether it is a result (false
// for a message such as "no unit selected"), and whether it, or a value of Show All Results,
// says "result too large".
struct ConversionOutcome {
    std::string Text;
    bool Valid = false;
    bool TooLarge = false;
};

// Drives the engine the way a user drives the window: choose a category, find units by the
// names typed for them, select them and convert. The command-line converter and the window
// share it, so that a typed name, a category switch and a selection mean the same in both.
// The controller owns the engine; the quantity is the view's own field.
class ConversionController {
public:
    ConversionController(UnitsDatabase& database, SettingsRecord& settings, ConversionView& view,
                         NumberLocale locale = {});

    ConversionEngine& Engine() { return engine_; }
    const ConversionEngine& Engine() const { return engine_; }

    // The shown category a typed name stands for (exact name first, then ignoring letter
    // case), or nothing.
    std::optional<std::string> FindCategory(std::string_view typed) const;

    // Makes `category` (a name as the database stores it) the current category of the settings
    // and fills both lists with its units through the engine. Returns whether a unit was
    // listed.
    bool ChooseCategory(std::string_view category);

    // The list row of a typed unit name (exact name first, then ignoring letter case), -1 when
    // the current category does not list it.
    int FindUnit(std::string_view typed) const;
    // The list rows a name typed on the command line stands for: the exact name, the name
    // ignoring case, a symbol, an alias, the name ignoring accents, the beginning of one name,
    // in this order. Several rows when that rule cannot tell them apart.
    UnitLookup LookUpUnit(std::string_view typed) const;
    // The names of the list rows, then the symbols and aliases, each with its row, for the
    // suggestions after an unknown name.
    std::vector<LookupAlias> ListedAliases() const;

    // Leaves no row of either list selected and the input list without a focused row, so that
    // nothing of an earlier conversion (units the quantity named, a focused scale) decides the
    // next one. The output list's focus moves with its selection: the engine reads it only in
    // Temperature and Numbers, whose single-selection lists focus the row they select.
    void ResetSelection();
    // Selects a row (-1: none) as the focused input unit, then the output rows. Rows outside
    // the lists are ignored.
    void SelectUnits(int inputRow, const std::vector<int>& outputRows);

    // Runs one conversion with the current selection and the view's quantity text.
    ConversionOutcome Convert();
    // ResetSelection, SelectUnits, Convert: a conversion that depends on nothing before it.
    ConversionOutcome ConvertWith(int inputRow, const std::vector<int>& outputRows);

private:
    UnitsDatabase& database_;
    SettingsRecord& settings_;
    ConversionView& view_;
    ConversionEngine engine_;
    // The output rows SelectUnits selected, for the next reset.
    std::vector<int> selectedOutputs_;
};

} // namespace quantora
