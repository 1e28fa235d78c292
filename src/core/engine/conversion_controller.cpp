/*
 * Runs conversions for callers that work with typed names rather than list rows. Category names
 * come from the database's walk over visible categories, and unit names are matched against the
 * engine's rows in list order, so every index handed back is a list row. Conversion happens by
 * setting the view's selections and calling the engine. The controller keeps one piece of state,
 * selectedOutputs_: the output rows SelectUnits selected, so that the next ResetSelection clears
 * them first. ConvertWith fixes the order as reset, then select, then convert.
 */
#include "core/engine/conversion_controller.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_view.h"
#include "core/settings/settings_record.h"
#include "core/text/name_folding.h"

#include <algorithm>

namespace quantora {

// The walk moves the database's current-category cursor: FirstVisibleCategory starts it,
// NextVisibleCategory advances it, and the loop ends when SkipHiddenCategories returns false.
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
    // FindName gives an index into names, or a negative value when nothing matches.
    const int index = FindName(names, typed);
    if (index < 0) {
        return std::nullopt;
    }
    // The name is moved out because the local vector is discarded on return.
    return std::move(names[static_cast<std::size_t>(index)]);
}

bool ConversionController::ChooseCategory(std::string_view category) {
    settings_.AktualCate.assign(category);
    // Recorded output rows are row numbers of the old category's lists, so they are dropped before
    // the lists are refilled.
    selectedOutputs_.clear();
    return engine_.FillUnitLists(category);
}

int ConversionController::FindUnit(std::string_view typed) const {
    const auto& rows = engine_.Rows().UnitRows();
    const auto& listOrder = engine_.Rows().ListOrder();
    // Search position n is the n-th row as shown, mapped through ListOrder to its unit row, so the
    // index returned is a list row and not an index into UnitRows.
    return FindName(static_cast<int>(listOrder.size()), typed, [&](int row) -> const std::string& {
        return rows[listOrder[static_cast<std::size_t>(row)]].unit.Name;
    });
}

std::vector<LookupAlias> ConversionController::ListedAliases() const {
    const auto& rows = engine_.Rows().UnitRows();
    std::vector<LookupAlias> aliases;
    for (const UnitAliasIndex::Entry& entry : engine_.Aliases().Entries()) {
        // entry.Row indexes UnitRows; that row's RowIndex is the list row the alias belongs to.
        aliases.push_back({entry.Text, entry.Symbol, rows[entry.Row].RowIndex});
    }
    return aliases;
}

namespace {

// The aliases of the listed rows, found through the index of the category's aliases; all of
// them are gathered only when a rule compares them otherwise.
class ListedAliasFinder final : public AliasFinder {
public:
    explicit ListedAliasFinder(const ConversionController& controller) : controller_(controller) {}

    void Like(std::string_view typed, std::vector<LookupAlias>& out) const override {
        const ConversionEngine& engine = controller_.Engine();
        const auto& rows = engine.Rows().UnitRows();
        const auto& entries = engine.Aliases().Entries();
        std::vector<std::size_t> like;
        engine.Aliases().EntriesLike(typed, like);
        // The vector is cleared first so that one reused across lookups holds only this lookup's
        // matches.
        out.clear();
        for (const std::size_t index : like) {
            const UnitAliasIndex::Entry& entry = entries[index];
            out.push_back({entry.Text, entry.Symbol, rows[entry.Row].RowIndex});
        }
    }
    const std::vector<LookupAlias>& All() const override {
        // The full list is gathered on the first request and cached in the mutable all_. The
        // finder is a temporary inside one LookUpUnit call, so the cache never outlives the rows
        // it was built from.
        if (!all_) {
            all_ = controller_.ListedAliases();
        }
        return *all_;
    }

private:
    const ConversionController& controller_;
    mutable std::optional<std::vector<LookupAlias>> all_;
};

} // namespace

UnitLookup ConversionController::LookUpUnit(std::string_view typed) const {
    const auto& rows = engine_.Rows().UnitRows();
    const auto& listOrder = engine_.Rows().ListOrder();
    // Rows are named in list order, as in FindUnit; the finder gives the lookup the symbols and
    // aliases of those rows.
    return LookUpName(
        typed, static_cast<int>(listOrder.size()),
        [&](int row) -> std::string_view {
            return rows[listOrder[static_cast<std::size_t>(row)]].unit.Name;
        },
        ListedAliasFinder(*this));
}

void ConversionController::ResetSelection() {
    // The output rows selected here last time go first, which usually leaves nothing to search
    // for. Then each step takes away the selected row the view names first, which a view finds
    // faster than a walk over the rows through this interface; a view that named an unselected
    // row would still end after as many steps as there are rows.
    for (const int row : selectedOutputs_) {
        // Only rows still selected are touched, because the view or the user may have deselected
        // them since.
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
    // -1 leaves the input list with no focused row.
    view_.SetInputItemIndex(-1);
}

void ConversionController::SelectUnits(int inputRow, const std::vector<int>& outputRows) {
    const int count = view_.UnitCount();
    // A row outside 0..count-1, including -1, leaves the input list as the reset left it.
    if (inputRow >= 0 && inputRow < count) {
        view_.SetInputSelected(inputRow, true);
        view_.SetInputItemIndex(inputRow);
    }
    for (const int row : outputRows) {
        if (row >= 0 && row < count) {
            view_.SetOutputSelected(row, true);
            // Only rows actually selected are recorded, so the next reset clears exactly these.
            selectedOutputs_.push_back(row);
        }
    }
}

ConversionOutcome ConversionController::Convert() {
    engine_.Convert();
    // All three fields are read from engine state after Convert: the shown text, LastConversion's
    // validity flag and the too-large flag.
    return {engine_.ResultText(), engine_.LastConversion().ResultValid, engine_.ResultTooLarge()};
}

ConversionOutcome ConversionController::ConvertWith(int inputRow,
                                                    const std::vector<int>& outputRows) {
    // The reset must come first, or rows selected earlier would be added to this conversion's
    // inputs and outputs.
    ResetSelection();
    SelectUnits(inputRow, outputRows);
    return Convert();
}

} // namespace quantora
