/*
 * Decides what the window shows once its lists are rebuilt, and whether a Find target first needs
 * hidden entries shown. RestoreSelection chooses between reapplying the selection kept in memory
 * and reading the category's stored memory through ApplySelection.
 */
#include "core/window/category_switching.h"

#include "core/database/units_database.h"
#include "core/window/category_selection.h"
#include "core/window/find_entries.h"

#include <algorithm>

namespace quantora {

std::string CategoryAfterRebuild(UnitsDatabase& database, std::string_view remembered,
                                 const std::vector<std::string>& shownNames) {
    // CategoryShown ignores letter case and leaves the database on the category it found, so
    // the name comes back in the database's own spelling.
    if (!remembered.empty() && database.CategoryShown(remembered)) {
        return database.CurrentCategoryName();
    }
    return shownNames.empty() ? std::string() : shownNames.front();
}

RestoredSelection RestoreSelection(ConversionView& view, const UnitRowTables& rows,
                                   const IniStore& store, std::string_view category,
                                   std::string_view capturedIn, const KeptSelection& captured) {
    RestoredSelection restored;
    // The kept selection goes back through the other RestoreSelection overload; quantity stays
    // unset, so the typed quantity remains.
    if (category == capturedIn) {
        restored.lowestOutput = RestoreSelection(view, category, captured);
        return restored;
    }
    // The quantity comes from the stored hodnota.
    const CategoryMemory memory = ReadCategoryMemoryKeys(store, category);
    restored.lowestOutput = ApplySelection(view, rows, category, memory);
    restored.quantity = memory.hodnota;
    return restored;
}

bool FindTargetNeedsShowHidden(UnitsDatabase& database, const FindEntry& target,
                               const std::vector<std::string>& shownNames, bool showHidden) {
    if (target.IsCategory) {
        // Exact comparison: a target whose spelling is not among the shown names needs Show
        // Hidden, whatever showHidden is.
        return std::find(shownNames.begin(), shownNames.end(), target.Category) == shownNames.end();
    }
    return !showHidden && database.UnitOrCategoryHidden(target.Category, target.Name);
}

} // namespace quantora
