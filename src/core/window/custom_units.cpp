/*
 * Applies the rules for a user's own units on top of the units database: listing a category's
 * units, describing a unit against its reference, reading a typed value, and adding or modifying a
 * unit. The listing and look-up helpers move the database's category and unit cursors, and
 * HeldReference reads the name from wherever UnitExists leaves the unit cursor. Adding and
 * modifying read the value first, then check that the name is free, and only then write to the
 * database. So a refused edit changes nothing, and a stored factor is always the typed value times
 * the reference's own factor.
 */
#include "core/window/custom_units.h"

#include "core/database/units_database.h"
#include "core/engine/arithmetic_reader.h"
#include "core/engine/category_kind.h"
#include "core/engine/factor_ratio_text.h"
#include "core/engine/last_conversion_record.h"
#include "core/engine/number_syntax.h"
#include "core/text/name_folding.h"

#include <algorithm>

namespace quantora {
namespace {

// Selects the category and walks its unit cursor, so the category stays selected afterwards. An
// unknown category gives an empty list.
std::vector<std::string> UnitNames(UnitsDatabase& database, std::string_view category,
                                   bool customOnly) {
    std::vector<std::string> names;
    if (!database.SelectCategory(category)) {
        return names;
    }
    for (database.FirstUnit(); database.HasUnit(); database.NextUnit()) {
        // A non-zero custom flag marks a user's unit; with `customOnly` false every unit passes.
        if (!customOnly || database.CurrentUnitCustom() != 0) {
            names.push_back(database.CurrentUnitName());
        }
    }
    return names;
}

// The value of a unit that is not a base unit, or the message that refuses it.
std::optional<std::string> ValueRefusal(const std::optional<long double>& value) {
    // No value means neither plain number syntax nor arithmetic could read the text. An empty
    // result means the value is accepted.
    if (!value) {
        return std::string(kInvalidUnitValueText);
    }
    // Zero is refused because the stored factor, value times the reference's factor, would be
    // zero.
    if (*value == 0) {
        return std::string(kZeroUnitValueText);
    }
    return std::nullopt;
}

} // namespace

bool CustomUnitsAllowed(std::string_view category) {
    // Only linear categories take custom units.
    return KindOfCategoryName(category) == KindLinear;
}

std::vector<std::string> CustomUnitNames(UnitsDatabase& database, std::string_view category) {
    return UnitNames(database, category, true);
}

std::vector<std::string> AllUnitNames(UnitsDatabase& database, std::string_view category) {
    return UnitNames(database, category, false);
}

std::optional<std::string> HeldReference(UnitsDatabase& database, std::string_view category,
                                         std::string_view unit) {
    // An empty or removed reference fails the existence check, so a unit whose reference is gone
    // offers none.
    const std::string reference = database.FindReferenceUnit(category, unit);
    if (!database.UnitExists(category, reference)) {
        return std::nullopt;
    }
    // Found ignoring case; the factor look-up needs the name as the category spells it.
    return database.CurrentUnitName();
}

std::string DescribeCustomUnit(UnitsDatabase& database, std::string_view category,
                               std::string_view unit, const NumberLocale& locale) {
    std::optional<std::string> reference = HeldReference(database, category, unit);
    if (!reference) {
        const std::vector<std::string> names = AllUnitNames(database, category);
        // Fallback reference: the first unit in database order that is not this one, e.g. "yard"
        // for "furlong" in a category holding only furlong and yard.
        const auto other = std::find_if(names.begin(), names.end(),
                                        [&](const std::string& name) { return name != unit; });
        if (other != names.end()) {
            reference = *other;
        }
    }
    if (!reference) {
        return std::string(unit) + " is the base unit.";
    }
    // FactorRatioText needs a record to write to; a throwaway one keeps this description out of
    // the window's last conversion.
    LastConversionRecord scratch;
    return "1 " + std::string(unit) + " = " +
           FactorRatioText(database, category, unit, *reference, locale, scratch) + " " +
           *reference;
}

std::optional<long double> ReadUnitValue(std::string_view text, ArithmeticReader& reader) {
    std::string points(text);
    // "1,5" becomes "1.5", so a comma can stand for the decimal point.
    std::replace(points.begin(), points.end(), ',', '.');
    if (const std::optional<long double> number = NumberSyntax(points)) {
        return number;
    }
    return reader.Read(points);
}

std::optional<std::string> AddCustomUnit(UnitsDatabase& database, const UnitEdit& edit,
                                         ArithmeticReader& reader) {
    std::optional<long double> value;
    // A base unit ignores the value text, so an empty value field is not refused.
    if (!edit.baseUnit) {
        value = ReadUnitValue(edit.valueText, reader);
        if (auto refusal = ValueRefusal(value)) {
            return refusal;
        }
    }
    // The value is checked before the name, so a bad value is reported even when the name is also
    // taken.
    if (database.UnitNameTaken(edit.category, edit.name)) {
        return std::string(kUnitNameTakenText);
    }
    if (edit.baseUnit) {
        database.AddUnit(edit.category, edit.name, "", 1, 1);
    } else {
        // Stored against the base: "220" against yard, whose factor is 0.9144, stores 201.168.
        const long double factor = *value * database.FindFactor(edit.category, edit.reference);
        database.AddUnit(edit.category, edit.name, edit.reference, factor, 1);
    }
    return std::nullopt;
}

std::optional<std::string> ModifyCustomUnit(UnitsDatabase& database, const UnitEdit& edit,
                                            ArithmeticReader& reader) {
    if (edit.baseUnit) {
        // The only unit of its category: no other name to collide with.
        database.ModifyUnit(edit.category, edit.oldName, edit.name, "", 1, 1);
        return std::nullopt;
    }
    const std::optional<long double> value = ReadUnitValue(edit.valueText, reader);
    if (auto refusal = ValueRefusal(value)) {
        return refusal;
    }
    // A rename that only changes case ("Furlong" to "furlong") skips the check, because the unit's
    // old name would count as taken.
    if (!SameNameIgnoringCase(edit.name, edit.oldName) &&
        database.UnitNameTaken(edit.category, edit.name)) {
        return std::string(kUnitNameTakenText);
    }
    const long double factor = *value * database.FindFactor(edit.category, edit.reference);
    database.ModifyUnit(edit.category, edit.oldName, edit.name, edit.reference, factor, 1);
    return std::nullopt;
}

} // namespace quantora
