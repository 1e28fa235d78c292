/*
 * Keeps a copy of CheckRows in rows_, and that copy, not the list items, holds the names, the
 * check states and the order. SetRows rebuilds the items and ShowRows writes names and checks into
 * them. ItemChanged copies the user's checks back, but showing_ mutes it while the code writes the
 * items itself. A left-button press records the row under the pointer, each later move shifts that
 * row to the row now under the pointer through MoveCheckRow, and release ends the drag. A double
 * click and Enter both emit RowActivated.
 */
#include "ui/manage/check_list_widget.h"

#include "ui/common/text_boundary.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace quantora {

CheckListWidget::CheckListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemChanged, this, &CheckListWidget::ItemChanged);
}

void CheckListWidget::SetRows(const CheckRows& rows) {
    // Set before the items are created, so any itemChanged they raise is not copied back into
    // rows_.
    showing_ = true;
    clear();
    rows_ = rows;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto* item = new QListWidgetItem(this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    showing_ = false;
    if (!rows_.empty()) {
        // Guarded because rows_.size() - 1 on zero rows would wrap to the largest size_t.
        ShowRows(0, rows_.size() - 1);
    }
    setCurrentRow(-1);
}

void CheckListWidget::ShowRows(std::size_t first, std::size_t last) {
    showing_ = true;
    // The i < rows_.size() test stops a last index that runs past the end; a first index above
    // last shows nothing.
    for (std::size_t i = first; i <= last && i < rows_.size(); ++i) {
        QListWidgetItem* row = item(static_cast<int>(i));
        row->setText(FromCp1252(rows_[i].Name));
        row->setCheckState(rows_[i].Checked ? Qt::Checked : Qt::Unchecked);
    }
    showing_ = false;
}

void CheckListWidget::ItemChanged(QListWidgetItem* changed) {
    const int index = row(changed);
    // Changes caused by ShowRows, and items outside rows_, leave rows_ as it is.
    if (showing_ || index < 0 || static_cast<std::size_t>(index) >= rows_.size()) {
        return;
    }
    rows_[static_cast<std::size_t>(index)].Checked = changed->checkState() == Qt::Checked;
}

void CheckListWidget::SelectRow(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
}

int CheckListWidget::SelectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

std::string CheckListWidget::SelectedName() const {
    const int index = SelectedRow();
    return index >= 0 && static_cast<std::size_t>(index) < rows_.size()
               ? rows_[static_cast<std::size_t>(index)].Name
               : std::string();
}

void CheckListWidget::mousePressEvent(QMouseEvent* event) {
    // dragRow_ is -1 for other buttons or for a press below the last row, which leaves
    // mouseMoveEvent to the base behaviour.
    dragRow_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()).row() : -1;
    QListWidget::mousePressEvent(event);
}

void CheckListWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!movingAllowed_ || dragRow_ < 0 || !(event->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    const int target = indexAt(event->position().toPoint()).row();
    // While a drag is active, moves are not passed to the base class, even when the pointer stays
    // on the same row.
    if (target < 0 || target == dragRow_) {
        return;
    }
    MoveCheckRow(rows_, static_cast<std::size_t>(dragRow_), static_cast<std::size_t>(target));
    // Only the span between the old and the new position is rewritten, for example rows 2 to 5 for
    // a drag from row 2 to row 5.
    ShowRows(static_cast<std::size_t>(std::min(dragRow_, target)),
             static_cast<std::size_t>(std::max(dragRow_, target)));
    // The drag now follows the moved row, so the next move starts from where that row now is.
    dragRow_ = target;
    SelectRow(target);
}

void CheckListWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragRow_ = -1;
    QListWidget::mouseReleaseEvent(event);
}

void CheckListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class runs first, so the click has already updated the selection before the row is
    // reported.
    QListWidget::mouseDoubleClickEvent(event);
    const int index = indexAt(event->position().toPoint()).row();
    if (event->button() == Qt::LeftButton && index >= 0) {
        Q_EMIT RowActivated(index);
    }
}

void CheckListWidget::keyPressEvent(QKeyEvent* event) {
    // Without a selected row, Enter goes to the base class and on to the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedRow() >= 0) {
        Q_EMIT RowActivated(SelectedRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace quantora
