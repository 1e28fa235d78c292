/*
 * Keeps the conversion window's lists as vectors of equal length: unit names, and for each of the
 * input and output lists a 0/1 byte per row, a selected count and a focused row. Every per-row
 * setter goes through SetSelected, which keeps the count equal to the number of 1 bytes.
 * ClearUnitLists and AppendUnit change all three vectors together, which the row range checks rely
 * on.
 */
#include "core/engine/memory_view.h"

#include <cstring>

namespace quantora {

std::string MemoryView::InputUnitText(int row) const {
    // A row outside the list gives an empty string.
    return row >= 0 && row < UnitCount() ? units_[row] : std::string();
}

std::string MemoryView::OutputUnitText(int row) const {
    // Both lists show the same unit names.
    return InputUnitText(row);
}

int MemoryView::FirstSelected(const std::vector<char>& selected, int focus) {
    // A focused row that is selected takes precedence over any earlier selected row.
    if (focus >= 0 && focus < static_cast<int>(selected.size()) && selected[focus] != 0) {
        return focus;
    }
    // Rows hold 0 or 1: the first 1 found by a library search, which a conversion asks for
    // several times in a long list.
    const void* first = std::memchr(selected.data(), 1, selected.size());
    // With nothing selected this still answers row 0.
    return first == nullptr ? 0
                            : static_cast<int>(static_cast<const char*>(first) - selected.data());
}

int MemoryView::FirstSelectedInput() const {
    return FirstSelected(inputSelected_, inputFocus_);
}

int MemoryView::FirstSelectedOutput() const {
    return FirstSelected(outputSelected_, outputFocus_);
}

bool MemoryView::InputSelected(int row) const {
    return row >= 0 && row < UnitCount() && inputSelected_[row] != 0;
}

bool MemoryView::OutputSelected(int row) const {
    return row >= 0 && row < UnitCount() && outputSelected_[row] != 0;
}

void MemoryView::SetSelected(std::vector<char>& selected, int& count, int& focus, bool single,
                             int row, bool on) {
    // An out-of-range row changes nothing, neither byte nor count nor focus.
    if (row < 0 || row >= static_cast<int>(selected.size())) {
        return;
    }
    // Clearing every byte and zeroing the count first leaves exactly one selected row; switching a
    // row off never moves the focus.
    if (on && single) {
        for (char& s : selected) {
            s = 0;
        }
        count = 0;
        focus = row;
    }
    // Only a real change moves the count, so selecting an already selected row twice keeps the
    // count at 1.
    if ((selected[row] != 0) != on) {
        selected[row] = on ? 1 : 0;
        count += on ? 1 : -1;
    }
}

void MemoryView::SetInputSelected(int row, bool selected) {
    SetSelected(inputSelected_, inputSelectedCount_, inputFocus_, singleSelection_, row, selected);
}

void MemoryView::SetOutputSelected(int row, bool selected) {
    SetSelected(outputSelected_, outputSelectedCount_, outputFocus_, singleSelection_, row,
                selected);
}

void MemoryView::ClearUnitLists() {
    units_.clear();
    inputSelected_.clear();
    outputSelected_.clear();
    inputSelectedCount_ = 0;
    outputSelectedCount_ = 0;
    // -1 means no focused row.
    inputFocus_ = -1;
    outputFocus_ = -1;
    resultValues_.clear();
}

void MemoryView::AppendUnit(const std::string& name) {
    units_.push_back(name);
    // A new row starts unselected in both lists.
    inputSelected_.push_back(0);
    outputSelected_.push_back(0);
}

void MemoryView::SelectInputs(std::initializer_list<int> rows) {
    for (int row = 0; row < UnitCount(); ++row) {
        SetInputSelected(row, false);
    }
    for (const int row : rows) {
        SetInputSelected(row, true);
    }
    // Set after the loop, so the first listed row is focused whatever the setters did; an empty
    // list leaves no focus.
    inputFocus_ = rows.size() > 0 ? *rows.begin() : -1;
}

void MemoryView::SelectOutputs(std::initializer_list<int> rows) {
    for (int row = 0; row < UnitCount(); ++row) {
        SetOutputSelected(row, false);
    }
    for (const int row : rows) {
        SetOutputSelected(row, true);
    }
    outputFocus_ = rows.size() > 0 ? *rows.begin() : -1;
}

int MemoryView::RowOf(const std::string& name) const {
    // Linear search with an exact, case-sensitive comparison; the first matching row wins.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        if (units_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace quantora
