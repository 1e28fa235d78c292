/*
 * Paints the rows of a unit list and shows tooltips for text that does not fit. Without two-column
 * mode, the style draws the row as usual. In two-column mode, the style draws only the background
 * and selection, then the name and the value are drawn side by side with row and column separator
 * lines. ColumnsOf splits a row rectangle according to the widest value's advance. paint takes
 * that width from SetWidestValue, while helpEvent measures the values itself with the option's
 * font. Values are looked up by the index's row, so a row past the end of `values_` shows only its
 * name.
 */
#include "ui/main/unit_list_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace quantora {
namespace {

// Pixels kept free on each side of a text inside its column, so text never touches a separator
// line.
constexpr int kTextMargin = 3;

} // namespace

UnitListDelegate::Columns UnitListDelegate::ColumnsOf(const QRect& row, int widestValue) {
    // Half the row for the value as long as the values fit in it, so the divider does not move
    // with every keystroke; wider values take from the names, up to the whole row.
    const int valueNeeds = widestValue + 2 * kTextMargin + 1;
    // The value column gets at least the larger half of the row, or all a value needs if that is
    // more, but never more than the row. For a row 200 wide with a widest value of 120: the value
    // needs 120 + 6 + 1 = 127, max(100, 127) = 127, so the names keep 73. With a widest value of
    // 40 it needs only 47, and the value keeps its 100. For an odd width such as 201, the spare
    // pixel goes to the value (201 - 100 = 101).
    const int valueWidth =
        std::min(std::max(row.width() - row.width() / 2, valueNeeds), row.width());
    const int nameWidth = row.width() - valueWidth;
    Columns columns;
    columns.divider = row.left() + nameWidth;
    columns.name = QRect(row.left() + kTextMargin, row.top(),
                         std::max(nameWidth - 2 * kTextMargin, 0), row.height());
    columns.value = QRect(columns.divider + kTextMargin, row.top(),
                          std::max(valueWidth - 2 * kTextMargin, 0), row.height());
    return columns;
}

// Returns 0 when there are no values, which makes ColumnsOf give the value column exactly its half
// of the row.
int UnitListDelegate::MeasureValues(const QFontMetrics& metrics) const {
    int widest = 0;
    for (const QString& value : values_) {
        widest = std::max(widest, metrics.horizontalAdvance(value));
    }
    return widest;
}

void UnitListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!twoColumns_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The row's background and selection as the style draws them, then the two texts.
    const QString name = item.text;
    // Clearing the text keeps the style from drawing the name across the whole row; the name is
    // drawn below, elided to its own column.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect row = option.rect;
    // Uses the width stored before this paint; if it was never set it is 0, and the divider then
    // stands at the middle of the row.
    const Columns columns = ColumnsOf(row, widestValue_);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // Matches the text colour to the state the style drew the row in: disabled, or else active or
    // inactive window, with the highlighted text colour on a selected row.
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) != 0
            ? ((option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive)
            : QPalette::Disabled;
    // The font and pen are changed only between save and restore, so later rows and the style's
    // own drawing see the painter as it was.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics metrics(option.font);
    painter->drawText(columns.name, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(name, Qt::ElideRight, columns.name.width()));
    const std::size_t at = static_cast<std::size_t>(index.row());
    // A list with more rows than values draws the extra rows with no value text.
    if (at < values_.size()) {
        painter->drawText(columns.value, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(values_[at], Qt::ElideRight, columns.value.width()));
    }
    // Separators between the rows and between the columns, in the palette's mid tone so they
    // read on light and dark themes alike.
    painter->setPen(option.palette.color(QPalette::Mid));
    // Each row draws only its own bottom line, so the lines between rows are not drawn twice.
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    painter->drawLine(QPoint(columns.divider, row.top()), QPoint(columns.divider, row.bottom()));
    painter->restore();
}

QSize UnitListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The width comes from the base class and the height is always the set row height; the list
    // uses uniform sizes, so this is measured once per layout.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(rowHeight_);
    return size;
}

bool UnitListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Events other than tooltips, and positions not on an item, get the base class behaviour.
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip ||
        !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // The row's texts in a tooltip, but only where something of them is cut.
    const QFontMetrics metrics(option.font);
    const QString name = index.data(Qt::DisplayRole).toString();
    const std::size_t at = static_cast<std::size_t>(index.row());
    QString whole;
    if (twoColumns_) {
        // Measures the values here rather than using the stored width, so the test works even when
        // no paint has run since the values changed.
        const Columns columns = ColumnsOf(option.rect, MeasureValues(metrics));
        const QString value = at < values_.size() ? values_[at] : QString();
        // A text counts as cut when its advance exceeds its column, the same width paint elides
        // to.
        const bool nameCut = metrics.horizontalAdvance(name) > columns.name.width();
        const bool valueCut = metrics.horizontalAdvance(value) > columns.value.width();
        if (nameCut || valueCut) {
            // Shows "name: value", or only the name for a row with no value.
            whole = value.isEmpty() ? name : name + QLatin1String(": ") + value;
        }
    } else if (metrics.horizontalAdvance(name) + 2 * kTextMargin > option.rect.width()) {
        whole = name;
    }
    if (whole.isEmpty()) {
        // When nothing is cut, any tooltip still showing from another row is hidden, and true is
        // returned so the event counts as handled here.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Passing the row rectangle lets Qt hide the tooltip once the pointer leaves the row.
    QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
    return true;
}

} // namespace quantora
