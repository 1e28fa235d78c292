#pragma once

#include "core/engine/number_locale.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ArithmeticReader;
class UnitsDatabase;

// The rules of the user's own units, apart from the dialogs that show them.

inline constexpr const char* kBaseUnitText = "(Base Unit)";
inline constexpr const char* kNoCustomUnitsText = "You cannot add custom units to this category.";
inline constexpr const char* kInvalidUnitValueText =
    "The value you have entered for this unit is not a valid number or expression.";
inline constexpr const char* kZeroUnitValueText = "The value for a unit cannot be zero.";
inline constexpr const char* kUnitNameTakenText =
    "The unit name you have chosen already belongs to another unit in this category. You must "
    "choose a unique name for this unit.";
inline constexpr const char* kRemoveUnitQuestion =
    "Are you sure you want to remove the selected unit?";

// False for the seven categories that convert by their own rules (by exact name).
bool CustomUnitsAllowed(std::string_view category);

// The names of the category's custom units, hidden ones included, in database order.
std::vector<std::string> CustomUnitNames(UnitsDatabase& database, std::string_view category);

// The names of all units of the category, hidden ones included, in database order.
std::vector<std::string> AllUnitNames(UnitsDatabase& database, std::string_view category);

// The line under the unit list: "1 furlong = 220 yard", measured against the unit's reference
// when the category still holds it, else against the first other unit; "furlong is the base
// unit." when the unit stands alone.
std::string DescribeCustomUnit(UnitsDatabase& database, std::string_view category,
                               std::string_view unit, const NumberLocale& locale);

// The reference to offer when a unit is modified: its own when the category holds it (under the
// name the category spells it with), else none.
std::optional<std::string> HeldReference(UnitsDatabase& database, std::string_view category,
                                         std::string_view unit);

// The value typed for a unit: commas read as points, a plain number, else an arithmetic
// expression. No value when neither reads (or the arithmetic fails).
std::optional<long double> ReadUnitValue(std::string_view text, ArithmeticReader& reader);

// What the editor's OK asks for. A base unit gets the factor 1 and no reference; any other
// unit is `valueText` times `reference`, the unit chosen under the value.
struct UnitEdit {
    std::string category;
    std::string oldName; // the unit being modified
    std::string name;
    bool baseUnit = false;
    std::string valueText;
    std::string reference;
};

// Adds or modifies the unit, or gives the message that refuses it (and changes nothing).
// Modifying renames the references of the units defined against the old name.
std::optional<std::string> AddCustomUnit(UnitsDatabase& database, const UnitEdit& edit,
                                         ArithmeticReader& reader);
std::optional<std::string> ModifyCustomUnit(UnitsDatabase& database, const UnitEdit& edit,
                                            ArithmeticReader& reader);

} // namespace quantora
