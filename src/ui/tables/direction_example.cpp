/*
 * Shows a small sample table whose column headings are "day" and "minute", whose row heading is
 * "hour", and whose two value cells and arrow change with the chosen conversion direction. The
 * top-left grid cell holds an empty placeholder widget. paintEvent draws the arrow into that
 * placeholder's geometry and adds the table's two rules. SetStyle fills the cells and tooltip and
 * then requests that repaint, so it needs the labels and placeholder to exist already.
 */
#include "ui/tables/direction_example.h"

#include "ui/tables/table_printout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace quantora {

DirectionExample::DirectionExample(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    // Gives each label an object name, so the cells and headings can be found by name.
    const auto label = [this](const QString& text, const char* name) {
        auto* created = new QLabel(text, this);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    arrow_ = new QWidget(this);
    arrow_->setObjectName(QStringLiteral("ExampleArrow"));
    arrow_->setFixedSize(36, 14);
    grid->addWidget(arrow_, 0, 0);
    grid->addWidget(label(QStringLiteral("day"), "ExampleColumn1"), 0, 1);
    grid->addWidget(label(QStringLiteral("minute"), "ExampleColumn2"), 0, 2);
    grid->addWidget(label(QStringLiteral("hour"), "ExampleRow"), 1, 0);
    cell1_ = label(QString(), "ExampleCell1");
    cell2_ = label(QString(), "ExampleCell2");
    grid->addWidget(cell1_, 1, 1);
    grid->addWidget(cell2_, 1, 2);
    // SetStyle writes to cell1_, cell2_ and arrow_, so it can only run after all three are
    // created.
    SetStyle(TableConversionStyle::RightAndUp);
}

void DirectionExample::SetStyle(TableConversionStyle style) {
    style_ = style;
    const bool rightAndUp = style == TableConversionStyle::RightAndUp;
    // In RightAndUp one hour reads across as 1/24 day and 60 minutes; the other direction reads
    // back to the hour, so a day is 24 hours and a minute is 1/60 hour.
    cell1_->setText(rightAndUp ? QStringLiteral("1/24") : QStringLiteral("24"));
    cell2_->setText(rightAndUp ? QStringLiteral("60") : QStringLiteral("1/60"));
    arrow_->setToolTip(rightAndUp ? QStringLiteral("from the row unit to the column units")
                                  : QStringLiteral("from the column units to the row unit"));
    // The arrow is drawn by this widget's paintEvent, not by a child, so a changed direction needs
    // an explicit repaint.
    update();
}

void DirectionExample::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The placeholder paints nothing itself; its geometry in this widget's coordinates is the box
    // the arrow is drawn into.
    PaintTableArrow(painter, QRectF(arrow_->geometry()), style_,
                    palette().color(QPalette::WindowText));
    // The rules of a table under the column units and beside the row unit.
    painter.setPen(palette().color(QPalette::Mid));
    const QRect row = cell1_->geometry();
    // The horizontal rule runs 2 pixels above the value row, from the arrow's left edge to 4
    // pixels short of the right edge. The vertical rule runs 6 pixels left of the first cell, 4
    // pixels in from top and bottom.
    painter.drawLine(arrow_->geometry().left(), row.top() - 2, width() - 4, row.top() - 2);
    painter.drawLine(row.left() - 6, 4, row.left() - 6, height() - 4);
}

} // namespace quantora
