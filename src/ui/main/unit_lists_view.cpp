/*
 * Connects the conversion window's controls to the engine's ConversionView interface. The engine
 * adds unit names one at a time through AppendUnit. Each name is kept as an engine string in
 * `unitNames_` and as a QString in `pendingNames_`. Every method that reads or changes the list
 * widgets calls FlushNames first, which adds the pending names to each list in a single call. Unit
 * texts are answered from `unitNames_` without touching the widgets, and all text passes between
 * engine and Qt through ToCp1252 and FromCp1252.
 */
#include "ui/main/unit_lists_view.h"

#include "ui/common/text_boundary.h"
#include "ui/main/unit_list_widget.h"

#include <QLineEdit>

namespace quantora {

// Only stores the pointers; every other method dereferences them unchecked, so this must come
// first.
void UnitListsView::Attach(QLineEdit* quantity, QLineEdit* result, UnitListWidget* input,
                           UnitListWidget* output) {
    quantity_ = quantity;
    result_ = result;
    input_ = input;
    output_ = output;
}

// Const so that the engine's const queries can flush; this is why `pendingNames_` is mutable. Both
// lists receive the same names, which keeps their rows aligned.
void UnitListsView::FlushNames() const {
    if (!pendingNames_.isEmpty()) {
        input_->AppendNames(pendingNames_);
        output_->AppendNames(pendingNames_);
        pendingNames_.clear();
    }
}

std::string UnitListsView::QuantityText() const {
    return ToCp1252(quantity_->text());
}

void UnitListsView::ShowResult(std::string_view text) {
    result_->setText(FromCp1252(text));
}

int UnitListsView::UnitCount() const {
    return static_cast<int>(unitNames_.size());
}

std::string UnitListsView::InputUnitText(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < unitNames_.size()
               ? unitNames_[static_cast<std::size_t>(row)]
               : std::string();
}

std::string UnitListsView::OutputUnitText(int row) const {
    // Both lists are filled from the same names, so a row's text is the same in either list.
    return InputUnitText(row);
}

int UnitListsView::InputItemIndex() const {
    FlushNames();
    return input_->currentRow();
}

int UnitListsView::OutputItemIndex() const {
    FlushNames();
    return output_->currentRow();
}

void UnitListsView::SetInputItemIndex(int row) {
    FlushNames();
    input_->SetFocusedRow(row);
}

int UnitListsView::FirstSelectedInput() const {
    FlushNames();
    // Prefers the focused row when it is selected; otherwise takes the lowest selected row. For
    // example, focus on unselected row 5 with rows 2 and 7 selected gives 2. With nothing selected
    // the result is 0, the same as for row 0, so a caller has to check the count to tell the two
    // apart.
    const int focused = input_->currentRow();
    if (input_->Selected(focused)) {
        return focused;
    }
    return std::max(input_->LowestSelectedRow(), 0);
}

int UnitListsView::FirstSelectedOutput() const {
    FlushNames();
    const int focused = output_->currentRow();
    if (output_->Selected(focused)) {
        return focused;
    }
    return std::max(output_->LowestSelectedRow(), 0);
}

int UnitListsView::InputSelectedCount() const {
    FlushNames();
    return input_->SelectedCount();
}

int UnitListsView::OutputSelectedCount() const {
    FlushNames();
    return output_->SelectedCount();
}

bool UnitListsView::InputSelected(int row) const {
    FlushNames();
    return input_->Selected(row);
}

bool UnitListsView::OutputSelected(int row) const {
    FlushNames();
    return output_->Selected(row);
}

void UnitListsView::SetInputSelected(int row, bool selected) {
    FlushNames();
    input_->SetSelected(row, selected);
}

void UnitListsView::SetOutputSelected(int row, bool selected) {
    FlushNames();
    output_->SetSelected(row, selected);
}

void UnitListsView::ClearUnitLists() {
    // Pending names are dropped first, so names from the old list can never be flushed into the
    // emptied widgets.
    pendingNames_.clear();
    unitNames_.clear();
    input_->ClearNames();
    output_->ClearNames();
    // The result values belong to the output list's rows, so they go with them.
    output_->Values().clear();
}

void UnitListsView::AppendUnit(const std::string& name) {
    unitNames_.push_back(name);
    pendingNames_.push_back(FromCp1252(name));
}

void UnitListsView::SetSingleSelection(bool single) {
    FlushNames();
    input_->SetSingleSelection(single);
    output_->SetSingleSelection(single);
}

void UnitListsView::ClearResultValues() {
    output_->Values().clear();
}

void UnitListsView::AppendResultValue(std::string value) {
    // Values are pushed in row order; the Nth value pushed is drawn beside the Nth row.
    output_->Values().push_back(FromCp1252(value));
}

void UnitListsView::RedrawOutputList() {
    // Values live in the delegate, not in the items, so nothing repaints the list on its own when
    // they change.
    output_->viewport()->update();
}

const std::vector<QString>& UnitListsView::ResultValues() const {
    return output_->Values();
}

} // namespace quantora
