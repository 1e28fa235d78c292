#include "ui/main/unit_list_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace quantora {
namespace {

constexpr int kTextMargin = 3;

} // namespace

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
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect row = option.rect;
    const int nameWidth = row.width() / 2;
    const QRect nameRect(row.left() + kTextMargin, row.top(), nameWidth - 2 * kTextMargin,
                         row.height());
    const QRect valueRect(row.left() + nameWidth + kTextMargin, row.top(),
                          row.width() - nameWidth - 2 * kTextMargin, row.height());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) != 0
            ? ((option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive)
            : QPalette::Disabled;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics metrics(option.font);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(name, Qt::ElideRight, nameRect.width()));
    const std::size_t at = static_cast<std::size_t>(index.row());
    if (at < values_.size()) {
        painter->drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(values_[at], Qt::ElideRight, valueRect.width()));
    }
    // Separators between the rows and between the columns, in the palette's mid tone so they
    // read on light and dark themes alike.
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    painter->drawLine(QPoint(row.left() + nameWidth, row.top()),
                      QPoint(row.left() + nameWidth, row.bottom()));
    painter->restore();
}

QSize UnitListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(rowHeight_);
    return size;
}

} // namespace quantora
