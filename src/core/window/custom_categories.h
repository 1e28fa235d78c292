#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class UnitsDatabase;

// The rules of the user's own categories, apart from the dialogs that show them.

inline constexpr const char* kCategoryNameTakenText =
    "The category name you have chosen already belongs to another category. You must choose a "
    "unique name for this category.";
// "Category" marks a category record in the database file; a category of that name would read
// back as something else.
inline constexpr const char* kCategoryNameReservedText =
    "The name Category is reserved. You must choose another name for this category.";
inline constexpr const char* kRemoveCategoryQuestion =
    "Are you sure you want to remove the selected category and all of its units?";

// The names of the custom categories, hidden ones included, in database order.
std::vector<std::string> CustomCategoryNames(UnitsDatabase& database);

// "The selected category contains 3 units."
std::string CategoryContentsText(UnitsDatabase& database, std::string_view category);

// Adds a custom category, or renames `oldName` (when given) to `name`, or gives the message that
// refuses the name and changes nothing. Names are unique among all categories ignoring letter
// case; a rename that only changes the case of its own name is accepted.
std::optional<std::string> AddCustomCategory(UnitsDatabase& database, std::string_view name);
std::optional<std::string> RenameCustomCategory(UnitsDatabase& database, std::string_view oldName,
                                                std::string_view name);

} // namespace quantora
