/*
 * Keeps the unit lists' selections through refills, category switches and the per-category memory.
 * It does this by calling the free selection functions with the view, the row tables, the store
 * and the current category name. Most methods flush the view's names before they touch the view.
 * Restoring and reading the memory also scroll the selection into view and may put a quantity into
 * the quantity field.
 */
#include "ui/main/list_selections.h"

#include "core/engine/category_kind.h"
#include "core/settings/settings_record.h"
#include "core/window/category_selection.h"
#include "core/window/category_switching.h"
#include "ui/main/conversion_controls.h"
#include "ui/main/unit_lists_view.h"

namespace quantora {

ListSelections::ListSelections(UnitListsView& view, const UnitRowTables& rows, IniStore& store,
                               const SettingsRecord& settings, ConversionControls& controls)
    : view_(view), rows_(rows), store_(store), settings_(settings), controls_(controls) {}

CapturedSelection ListSelections::Capture() const {
    view_.FlushNames();
    // The category is taken now so that Restore can tell whether the lists were refilled for the
    // same category or for another one.
    return {settings_.AktualCate, KeepSelection(view_)};
}

void ListSelections::Restore(const CapturedSelection& captured) {
    view_.FlushNames();
    const RestoredSelection restored = RestoreSelection(view_, rows_, store_, settings_.AktualCate,
                                                        captured.category, captured.selection);
    controls_.ScrollToSelection(restored.lowestOutput);
    // The quantity is set only when the restore gives one back; otherwise the field keeps its
    // text.
    if (restored.quantity) {
        controls_.SetQuantity(*restored.quantity);
    }
}

void ListSelections::ReadMemory() {
    view_.FlushNames();
    const CategoryMemory memory = ReadCategoryMemoryKeys(store_, settings_.AktualCate);
    controls_.ScrollToSelection(ApplySelection(view_, rows_, settings_.AktualCate, memory));
    controls_.SetQuantity(memory.hodnota);
}

void ListSelections::WriteMemory() {
    // With no current category, nothing is written, so no memory is stored under an empty name.
    if (settings_.AktualCate.empty()) {
        return;
    }
    view_.FlushNames();
    WriteCategoryMemory(store_, settings_.AktualCate, view_.QuantityText(),
                        CaptureSelection(view_, rows_, settings_.AktualCate));
}

void ListSelections::SelectInputRow(int row) {
    view_.FlushNames();
    quantora::SelectInputRow(view_, settings_.AktualCate, row);
}

void ListSelections::SelectOutputRow(int row) {
    view_.FlushNames();
    quantora::SelectOutputRow(view_, settings_.AktualCate, row);
}

std::string ListSelections::OutputCodes() const {
    view_.FlushNames();
    // A single-selection kind gives an empty string here, and ApplyOutputCodes ignores codes for
    // such a kind in the same way.
    if (SingleSelectionKind(KindOfCategoryName(settings_.AktualCate))) {
        return std::string();
    }
    return CaptureSelection(view_, rows_, settings_.AktualCate).list2m;
}

void ListSelections::ApplyOutputCodes(const std::string& codes) {
    if (!SingleSelectionKind(KindOfCategoryName(settings_.AktualCate))) {
        // Only multi-selection kinds get their output units selected again from the codes.
        quantora::ApplyOutputCodes(view_, rows_, codes);
    }
}

} // namespace quantora
