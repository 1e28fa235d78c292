#include "core/engine/conversion_controller.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_view.h"
#include "core/text/name_folding.h"
#include "settings/settings_record.h"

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
    return engine_.FillUnitLists(category);
}

int ConversionController::FindUnit(std::string_view typed) const {
    const auto& rows = engine_.Rows().UnitRows();
    const auto& listOrder = engine_.Rows().ListOrder();
    return FindName(static_cast<int>(listOrder.size()), typed, [&](int row) -> const std::string& {
        return rows[listOrder[static_cast<std::size_t>(row)]].unit.Name;
    });
}

void ConversionController::ResetSelection() {
    // The counts end each walk at the last selected row, which in a batch of conversions is
    // usually near the top of the list.
    const int count = view_.UnitCount();
    for (int row = 0; row < count && view_.InputSelectedCount() > 0; ++row) {
        if (view_.InputSelected(row)) {
            view_.SetInputSelected(row, false);
        }
    }
    for (int row = 0; row < count && view_.OutputSelectedCount() > 0; ++row) {
        if (view_.OutputSelected(row)) {
            view_.SetOutputSelected(row, false);
        }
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
