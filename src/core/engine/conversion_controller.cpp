#include "core/engine/conversion_controller.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_view.h"
#include "core/settings/settings_record.h"
#include "core/text/name_folding.h"

#include <algorithm>

namespace quantora {

std::vector<std::string> ShownCategoryNames(UnitsDatabase& database) {
    std::vector<std::string> names;
    database.FirstVisibleCategory();
    while (database.SkipHiddenCategories()) {
        names.push_back(database.CurrentCategoryName());
        database.NextVisibleCategory();
    }
    return names;
}

ConversionController::ConversionController(UnitsDatabase& database, SettingsRecord& settings,
                                           ConversionView& view, NumberLocale locale)
    : database_(database), settings_(settings), view_(view),
      engine_(database, settings, view, locale) {}

std::optional<std::string> ConversionController::FindCategory(std::string_view typed) const {
    std::vector<std::string> names = ShownCategoryNames(database_);
    const int index = FindName(names, typed);
    if (index < 0) {
        return std::nullopt;
    }
    return std::move(names[static_cast<std::size_t>(index)]);
}

bool ConversionController::ChooseCategory(std::string_view category) {
    settings_.AktualCate.assign(category);
    selectedOutputs_.clear();
    return engine_.FillUnitLists(category);
}

int ConversionController::FindUnit(std::string_view typed) const {
    const auto& rows = engine_.Rows().UnitRows();
    const auto& listOrder = engine_.Rows().ListOrder();
    return FindName(static_cast<int>(listOrder.size()), typed, [&](int row) -> const std::string& {
        return rows[listOrder[static_cast<std::size_t>(row)]].unit.Name;
    });
}

std::vector<LookupAlias> ConversionController::ListedAliases() const {
    const auto& rows = engine_.Rows().UnitRows();
    std::vector<LookupAlias> aliases;
    for (const UnitAliasIndex::Entry& entry : engine_.Aliases().Entries()) {
        aliases.push_back({entry.Text, entry.Symbol, rows[entry.Row].RowIndex});
    }
    return aliases;
}

UnitLookup ConversionController::LookUpUnit(std::string_view typed) const {
    const auto& rows = engine_.Rows().UnitRows();
    const auto& listOrder = engine_.Rows().ListOrder();
    // A name found as it is needs no aliases gathered.
    if (const int row = FindUnit(typed); row >= 0) {
        const bool exact = rows[listOrder[static_cast<std::size_t>(row)]].unit.Name == typed;
        return {exact ? LookupRule::ExactName : LookupRule::NameIgnoringCase, {row}};
    }
    // Symbols, then aliases, as LookUpName tries them, found through the index of the
    // category's aliases rather than by a walk over all of them.
    std::vector<std::size_t> entries;
    engine_.Aliases().EntriesLike(typed, entries);
    const auto& aliasEntries = engine_.Aliases().Entries();
    for (const bool symbols : {true, false}) {
        UnitLookup lookup;
        for (const std::size_t index : entries) {
            const UnitAliasIndex::Entry& entry = aliasEntries[index];
            if (entry.Symbol == symbols && (!symbols || entry.Text == typed)) {
                const int row = rows[entry.Row].RowIndex;
                if (std::find(lookup.Units.begin(), lookup.Units.end(), row) ==
                    lookup.Units.end()) {
                    lookup.Units.push_back(row);
                }
            }
        }
        if (!lookup.Units.empty()) {
            std::sort(lookup.Units.begin(), lookup.Units.end());
            lookup.Rule = symbols ? LookupRule::Symbol : LookupRule::Alias;
            return lookup;
        }
    }
    // No symbol or alias: the names ignoring accents, then the names and aliases with or
    // without the parentheses of a qualifier, then the names' beginnings. Only this slower
    // path gathers the category's aliases.
    std::vector<std::string_view> names;
    names.reserve(listOrder.size());
    for (const std::size_t row : listOrder) {
        names.push_back(rows[row].unit.Name);
    }
    return LookUpName(typed, names, ListedAliases());
}

void ConversionController::ResetSelection() {
    // The output rows selected here last time go first, which usually leaves nothing to search
    // for. Then each step takes away the selected row the view names first, which a view finds
    // faster than a walk over the rows through this interface; a view that named an unselected
    // row would still end after as many steps as there are rows.
    for (const int row : selectedOutputs_) {
        if (view_.OutputSelected(row)) {
            view_.SetOutputSelected(row, false);
        }
    }
    selectedOutputs_.clear();
    for (int left = view_.UnitCount(); left > 0 && view_.InputSelectedCount() > 0; --left) {
        view_.SetInputSelected(view_.FirstSelectedInput(), false);
    }
    for (int left = view_.UnitCount(); left > 0 && view_.OutputSelectedCount() > 0; --left) {
        view_.SetOutputSelected(view_.FirstSelectedOutput(), false);
    }
    view_.SetInputItemIndex(-1);
}

void ConversionController::SelectUnits(int inputRow, const std::vector<int>& outputRows) {
    const int count = view_.UnitCount();
    if (inputRow >= 0 && inputRow < count) {
        view_.SetInputSelected(inputRow, true);
        view_.SetInputItemIndex(inputRow);
    }
    for (const int row : outputRows) {
        if (row >= 0 && row < count) {
            view_.SetOutputSelected(row, true);
            selectedOutputs_.push_back(row);
        }
    }
}

ConversionOutcome ConversionController::Convert() {
    engine_.Convert();
    return {engine_.ResultText(), engine_.LastConversion().ResultValid, engine_.ResultTooLarge()};
}

ConversionOutcome ConversionController::ConvertWith(int inputRow,
                                                    const std::vector<int>& outputRows) {
    ResetSelection();
    SelectUnits(inputRow, outputRows);
    return Convert();
}

} // namespace quantora
