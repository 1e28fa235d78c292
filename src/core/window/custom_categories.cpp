/*
 * Applies the naming rules of user-created categories before the UnitsDatabase is changed. A typed
 * name is first cut to UnitsDatabase::kMaxNameLength, then refused when it is the reserved word or
 * already taken, and only an accepted name reaches AddCategory or RenameCategory. A refusal comes
 * back as the message to show.
 */
#include "core/window/custom_categories.h"

#include "core/database/units_database.h"
#include "core/text/name_folding.h"

namespace quantora {
namespace {

// The name as the database will keep it: the rules judge what is stored, not what was typed.
std::string StoredName(std::string_view name) {
    return std::string(name.substr(0, UnitsDatabase::kMaxNameLength));
}

std::optional<std::string> NameRefusal(UnitsDatabase& database, const std::string& name,
                                       bool checkTaken) {
    // Exact comparison: only this spelling is reserved; "category" is not refused here.
    if (name == "Category") {
        return std::string(kCategoryNameReservedText);
    }
    // checkTaken is false only for a rename whose stored name matches the old name ignoring ASCII
    // case, so changing just the case of a name is never refused as taken.
    if (checkTaken && database.CategoryExists(name)) {
        return std::string(kCategoryNameTakenText);
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> CustomCategoryNames(UnitsDatabase& database) {
    std::vector<std::string> names;
    for (database.FirstCategory(); database.HasCategory(); database.NextCategory()) {
        if (database.CurrentCategoryCustom() != 0) {
            names.push_back(database.CurrentCategoryName());
        }
    }
    return names;
}

std::string CategoryContentsText(UnitsDatabase& database, std::string_view category) {
    return "The selected category contains " + std::to_string(database.UnitCount(category)) +
           " units.";
}

std::optional<std::string> AddCustomCategory(UnitsDatabase& database, std::string_view name) {
    const std::string stored = StoredName(name);
    if (auto refusal = NameRefusal(database, stored, true)) {
        return refusal;
    }
    database.AddCategory(stored, 1);
    return std::nullopt;
}

std::optional<std::string> RenameCustomCategory(UnitsDatabase& database, std::string_view oldName,
                                                std::string_view name) {
    const std::string stored = StoredName(name);
    if (auto refusal = NameRefusal(database, stored, !SameNameIgnoringCase(stored, oldName))) {
        return refusal;
    }
    database.RenameCategory(oldName, stored);
    return std::nullopt;
}

} // namespace quantora
