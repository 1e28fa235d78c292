#pragma once

#include <QStyledItemDelegate>

#include <vector>

namespace quantora {

// Draws the rows of a unit list at the height the list font gives them. In two-column mode
// each unit's value is drawn beside its name and the rows are separated by lines; the values
// are kept here, one per row, not in the items, so a conversion touches no item.
class UnitListDelegate : public QStyledItemDelegate {
public:
    explicit UnitListDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int height) { rowHeight_ = height; }
    bool TwoColumns() const { return twoColumns_; }
    void SetTwoColumns(bool on) { twoColumns_ = on; }
    std::vector<QString>& Values() { return values_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int rowHeight_ = 16;
    bool twoColumns_ = false;
    std::vector<QString> values_;
};

} // namespace quantora
