/*
 * Lists unit names with extended multiple selection and caps how many can be selected. Each row
 * shows its name converted from code page 1252 and keeps the original bytes under Qt::UserRole,
 * and SelectedNames returns those bytes unchanged. Every selection change, whether from the user
 * or from SelectAllRows, InvertSelection or SelectNext, reaches LimitSelection. LimitSelection
 * deselects newly added rows until no more than maximum_ remain. A delegate fixes the row height.
 */
#include "ui/tables/limited_list_widget.h"

#include "ui/common/text_boundary.h"

#include <QStyledItemDelegate>

#include <algorithm>

namespace quantora {
namespace {

// Row height in pixels that the delegate forces on every row.
constexpr int kRowHeight = 16;

// Keeps the style's width for each item but replaces its height with kRowHeight.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kRowHeight);
        return size;
    }
};

} // namespace

LimitedListWidget::LimitedListWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With uniform sizes the view can size every row from one, which matches the delegate's single
    // fixed height.
    setUniformItemSizes(true);
    setItemDelegate(new FixedRowDelegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                LimitSelection(selected);
            });
}

void LimitedListWidget::SetNames(const std::vector<std::string>& names) {
    clear();
    for (const std::string& name : names) {
        auto* row = new QListWidgetItem(FromCp1252(name), this);
        // The raw bytes are stored beside the converted text, so SelectedNames never depends on
        // converting the text back.
        row->setData(Qt::UserRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }
}

void LimitedListWidget::SetMaximum(int maximum) {
    // Any value below 1 becomes 1, so 0 or -5 both give 1. An existing larger selection is not
    // trimmed until the next selection change.
    maximum_ = std::max(1, maximum);
}

int LimitedListWidget::SelectedCount() const {
    // The list has one column, so the number of selected rows equals the number of selected items.
    return static_cast<int>(selectionModel()->selectedRows().size());
}

std::vector<std::string> LimitedListWidget::SelectedNames() const {
    std::vector<std::string> names;
    // Scanning the rows in order makes the result follow list order, not the order of selection.
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected()) {
            const QByteArray name = item(row)->data(Qt::UserRole).toByteArray();
            names.emplace_back(name.constData(), static_cast<std::size_t>(name.size()));
        }
    }
    return names;
}

void LimitedListWidget::SelectAllRows() {
    selectAll();
}

void LimitedListWidget::InvertSelection() {
    // Toggle flips every row. With 10 rows, 3 selected and a maximum of 5, the 7 newly selected
    // rows give an excess of 2, and LimitSelection then drops two of them.
    QItemSelection all(model()->index(0, 0), model()->index(count() - 1, 0));
    selectionModel()->select(all, QItemSelectionModel::Toggle);
}

void LimitedListWidget::SelectNext(int number) {
    // Without a current row (-1) the range starts at row 0. With 10 rows, current row 7 and number
    // 5, last is min(10, 12) - 1 = 9, so rows 7 to 9 are selected.
    const int first = std::max(0, currentRow());
    const int last = std::min(count(), first + number) - 1;
    QItemSelection range;
    if (last >= first) {
        range.select(model()->index(first, 0), model()->index(last, 0));
    }
    // When number is 0 or less the range stays empty, and ClearAndSelect then leaves nothing
    // selected.
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

void LimitedListWidget::LimitSelection(const QItemSelection& selected) {
    // The count is taken after the change, so it includes the rows just added.
    int excess = SelectedCount() - maximum_;
    if (excess <= 0) {
        return;
    }
    // The item the user just clicked or moved to goes first, then the rest of what was just
    // selected, from the end.
    QModelIndexList added = selected.indexes();
    // Sorting by row and then walking backwards drops the highest newly selected rows first.
    std::sort(added.begin(), added.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const QModelIndex focused = currentIndex();
    if (focused.isValid() && added.contains(focused)) {
        // Moving the focused row to the end makes it the first one dropped. For example, a
        // shift-click upward that adds rows 5 to 7 with focus on 5 and an excess of 2 drops 5 and
        // then 7.
        added.removeOne(focused);
        added.append(focused);
    }
    QItemSelection undo;
    for (auto index = added.crbegin(); index != added.crend() && excess > 0; ++index, --excess) {
        undo.select(*index, *index);
    }
    // Only rows from `selected` are deselected, so rows selected before this change stay selected.
    selectionModel()->select(undo, QItemSelectionModel::Deselect);
}

} // namespace quantora
