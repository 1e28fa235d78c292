/*
 * Shows one page of a table in a scroll area. A child Sheet paints the page in layout pixels,
 * scaled to its own size. ArrangeSheet sizes the sheet to the page's aspect ratio, either fitting
 * the whole page into the view or, when magnified, filling the view's width with a vertical scroll
 * bar. The view keeps only a reference to the table, so the table must outlive it. A click on the
 * sheet toggles magnification, and resizing the view re-arranges the sheet.
 */
#include "ui/tables/table_page_view.h"

#include "core/tables/conversion_table.h"
#include "ui/tables/table_printout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace quantora {

// The sheet itself: paints the page in the layout's pixels, scaled to its own size.
class TablePageView::Sheet : public QWidget {
public:
    Sheet(TablePageView& view) : QWidget(&view), view_(view) {
        setObjectName(QStringLiteral("PreviewSheet"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.fillRect(rect(), Qt::white);
        const TablePageLayout& layout = view_.table_.Layout();
        // Maps layout pixels onto the sheet; a sheet half the layout's width paints everything at
        // a factor of 0.5.
        painter.scale(width() / static_cast<qreal>(layout.PageWidth),
                      height() / static_cast<qreal>(layout.PageHeight));
        // true selects the coloured bands, which only the preview shows.
        PaintTablePage(painter, view_.table_, view_.page_, true);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            view_.SetMagnified(!view_.magnified_);
        }
    }

private:
    TablePageView& view_;
};

TablePageView::TablePageView(const ConversionTable& table, QWidget* parent)
    : QScrollArea(parent), table_(table) {
    setObjectName(QStringLiteral("PageView"));
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    // The sheet keeps the size ArrangeSheet gives it instead of being stretched to the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // In the fitted state the whole page is visible, so no scroll bars are shown.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet_ = new Sheet(*this);
    setWidget(sheet_);
}

void TablePageView::SetPageIndex(int page) {
    page_ = page;
    // A new page is always shown from its top.
    verticalScrollBar()->setValue(0);
    sheet_->update();
}

void TablePageView::SetMagnified(bool on) {
    magnified_ = on;
    // ArrangeSheet reads magnified_, so the flag must be set before the call.
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ArrangeSheet();
}

void TablePageView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    ArrangeSheet();
}

void TablePageView::ArrangeSheet() {
    const TablePageLayout& layout = table_.Layout();
    const qreal aspect = layout.PageHeight / static_cast<qreal>(layout.PageWidth);
    constexpr int kMargin = 12;
    // Keeps a 12-pixel margin on every side of the sheet.
    const QSize room = maximumViewportSize() - QSize(2 * kMargin, 2 * kMargin);
    int width = room.width();
    if (magnified_) {
        // Leave room for the vertical scroll bar the tall sheet brings.
        width -= verticalScrollBar()->sizeHint().width();
    } else {
        // Fitted, the height is the limit when it is smaller. For example, with room of 600 x 400
        // and an aspect of 1.414, the width is min(600, 282) = 282 and the height is 398.
        width = std::min(width, static_cast<int>(room.height() / aspect));
    }
    // A very small view still gives a sheet at least 100 pixels wide.
    width = std::max(width, 100);
    sheet_->resize(width, static_cast<int>(width * aspect));
}

} // namespace quantora
