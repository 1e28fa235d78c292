/*
 * Keeps a QListWidget's selection mirrored in a per-row flag vector and a count. Both are updated
 * from the selection model's selectionChanged signal, so Selected and SelectedCount answer without
 * asking the model. Each change the program makes runs inside a ProgramChange guard, which sets
 * `programChange_` for its scope. SelectionChanged still updates the flags during such a change,
 * but emits UserSelectionChanged only while the flag is clear. The flags grow in AppendNames and
 * empty in ClearNames; rows added any other way stay unmarked, because Mark skips rows beyond the
 * vector.
 */
#include "ui/main/unit_list_widget.h"

#include "ui/main/unit_list_delegate.h"

#include <QFontMetrics>
#include <QItemSelectionModel>

namespace quantora {
namespace {

// Marks a change of the selection as the program's own while it lasts.
class ProgramChange {
public:
    // Restores the previous value instead of clearing it, so a guard nested inside another leaves
    // the flag set until the outer one ends.
    explicit ProgramChange(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~ProgramChange() { flag_ = previous_; }
    // Not copyable, so each guard restores the flag exactly once.
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace

UnitListWidget::UnitListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows are measured once for the whole list; this is why SetRowHeight has to lay the items out
    // again.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delegate_ = new UnitListDelegate(this);
    setItemDelegate(delegate_);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UnitListWidget::SelectionChanged);
}

void UnitListWidget::SetSingleSelection(bool single) {
    // Setting the mode the list already has does nothing and keeps the selection.
    if (single == single_) {
        return;
    }
    ProgramChange change(programChange_);
    single_ = single;
    // The selection is cleared inside the guard, so the flags drop to zero without the change
    // being reported as the user's.
    clearSelection();
    setSelectionMode(single ? QAbstractItemView::SingleSelection
                            : QAbstractItemView::ExtendedSelection);
}

void UnitListWidget::AppendNames(const QStringList& names) {
    ProgramChange change(programChange_);
    // The flags are grown before the items are added, so any selection signal raised while adding
    // finds its rows. New rows start unselected.
    selected_.resize(selected_.size() + static_cast<std::size_t>(names.size()), 0);
    addItems(names);
}

void UnitListWidget::ClearNames() {
    ProgramChange change(programChange_);
    // clear() runs first so its deselection still marks existing flags; the vector and count are
    // then reset regardless.
    clear();
    selected_.clear();
    selectedCount_ = 0;
}

bool UnitListWidget::Selected(int row) const {
    // Any row outside the flags, including -1 from a list with no current row, reads as
    // unselected.
    return row >= 0 && static_cast<std::size_t>(row) < selected_.size() &&
           selected_[static_cast<std::size_t>(row)] != 0;
}

void UnitListWidget::SetSelected(int row, bool on) {
    // Rows outside the list are ignored rather than passed to the model.
    if (row < 0 || row >= count()) {
        return;
    }
    ProgramChange change(programChange_);
    const QModelIndex index = model()->index(row, 0);
    // In single selection, selecting goes through the current index with ClearAndSelect, so focus
    // and the one selected row move together; deselecting, or any change in extended mode, toggles
    // only this row.
    if (single_ && on) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->select(index,
                                 on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
}

void UnitListWidget::SetFocusedRow(int row) {
    ProgramChange change(programChange_);
    // NoUpdate moves only the current index; -1 gives an invalid index, which leaves no current
    // row.
    selectionModel()->setCurrentIndex(row >= 0 ? model()->index(row, 0) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}

int UnitListWidget::LowestSelectedRow() const {
    // Linear scan from the top; returns -1 when no flag is set.
    for (std::size_t row = 0; row < selected_.size(); ++row) {
        if (selected_[row] != 0) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void UnitListWidget::SetRowHeight(int height) {
    delegate_->SetRowHeight(height);
    // Uniform rows are measured once; a new height must be measured again.
    doItemsLayout();
}

void UnitListWidget::paintEvent(QPaintEvent* event) {
    if (delegate_->TwoColumns()) {
        // The values are measured once per paint event, and every row painted in that event uses
        // the result.
        delegate_->SetWidestValue(delegate_->MeasureValues(QFontMetrics(font())));
    }
    QListWidget::paintEvent(event);
}

void UnitListWidget::mousePressEvent(QMouseEvent* event) {
    // The base class handles the press first; the signal then fires for any press on a list with
    // no rows.
    QListWidget::mousePressEvent(event);
    if (count() == 0) {
        Q_EMIT EmptyListClicked();
    }
}

void UnitListWidget::SetTwoColumns(bool on) {
    delegate_->SetTwoColumns(on);
    // Only a redraw is needed, because the row height does not change with the mode.
    viewport()->update();
}

int UnitListWidget::RowHeight() const {
    return delegate_->RowHeight();
}

bool UnitListWidget::TwoColumns() const {
    return delegate_->TwoColumns();
}

std::vector<QString>& UnitListWidget::Values() {
    return delegate_->Values();
}

void UnitListWidget::SelectionChanged(const QItemSelection& selected,
                                      const QItemSelection& deselected) {
    Mark(deselected, false);
    Mark(selected, true);
    // Flags are updated for every change, but only changes outside a ProgramChange are reported.
    if (!programChange_) {
        Q_EMIT UserSelectionChanged();
    }
}

void UnitListWidget::Mark(const QItemSelection& range, bool on) {
    for (const QItemSelectionRange& part : range) {
        for (int row = part.top(); row <= part.bottom(); ++row) {
            if (row < 0 || static_cast<std::size_t>(row) >= selected_.size()) {
                continue;
            }
            char& flag = selected_[static_cast<std::size_t>(row)];
            // The count changes only when a flag actually flips, so a row reported again in the
            // same state leaves the count unchanged.
            if ((flag != 0) != on) {
                flag = on ? 1 : 0;
                selectedCount_ += on ? 1 : -1;
            }
        }
    }
}

} // namespace quantora
