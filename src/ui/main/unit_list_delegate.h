#pragma once

#include <QRect>
#include <QStyledItemDelegate>

#include <vector>

class QFontMetrics;

namespace quantora {

// Draws the rows of a unit list at the height the list font gives them. In two-column mode
// each unit's value is drawn beside its name and the rows are separated by lines; the values
// are kept here, one per row, not in the items, so a conversion touches no item.
//
// A value is the answer the user came for, so its column is as wide as the widest value
// needs (at least half the row, at most all of it) and the names give way first. Whatever is
// still cut shows whole in the row's tooltip.
class UnitListDelegate : public QStyledItemDelegate {
public:
    explicit UnitListDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int height) { rowHeight_ = height; }
    bool TwoColumns() const { return twoColumns_; }
    void SetTwoColumns(bool on) { twoColumns_ = on; }
    std::vector<QString>& Values() { return values_; }

    // Where a row's name and value are drawn in two-column mode.
    struct Columns {
        QRect name;
        QRect value;
        int divider = 0;
    };
    // `widestValue` is the advance of the widest value text (MeasureValues).
    static Columns ColumnsOf(const QRect& row, int widestValue);
    int MeasureValues(const QFontMetrics& metrics) const;
    // Measures the values once before a paint of the whole list, not once per row.
    void SetWidestValue(int width) { widestValue_ = width; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    int rowHeight_ = 16;
    bool twoColumns_ = false;
    int widestValue_ = 0;
    std::vector<QString> values_;
};

} // namespace quantora
