#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QStyleOptionTab;
class QToolButton;

namespace quantora {

// The category tabs under the conversion panel: one tab per category, drawn by the style as tab
// bars are, with scroll arrows when they do not fit. A database may hold thousands of
// categories, so a tab is measured only when something needs its place (the tabs in view, the
// current one, the ones before it) and only the tabs in view are drawn: setting the tabs costs
// no more than their number, and showing them no more than the tabs up to the current one.
class CategoryTabBar : public QWidget {
    Q_OBJECT
public:
    explicit CategoryTabBar(QWidget* parent = nullptr);

    // Replaces every tab; the first becomes the current one, without a change signal.
    void SetTabs(const QStringList& captions);
    int count() const { return static_cast<int>(captions_.size()); }
    QString tabText(int index) const;
    int currentIndex() const { return current_; }
    // Makes a tab current and scrolls it into view; an index out of range changes nothing.
    void setCurrentIndex(int index);
    // Where a tab is drawn, in this widget; empty for a tab scrolled out of view.
    QRect tabRect(int index) const;
    // The height of the tabs, without measuring their widths.
    int TabHeight() const { return tabHeight_; }

    // The width of all tabs side by side (every tab measured) and their height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Forgets the tabs' widths, as a new font or style changes them.
    void Invalidate();
    int Measured() const { return static_cast<int>(starts_.size()) - 1; }
    void MeasureNext() const;
    // Measures tabs until the right edge of the last one measured reaches `x`.
    void MeasureUntil(int x) const;
    // Measures tabs until `index` is measured.
    void MeasureThrough(int index) const;
    void InitOption(QStyleOptionTab& option, int index) const;
    // The width the tabs may use: all of it, or what the scroll arrows leave.
    int ViewWidth() const;
    void ArrangeScrollButtons();
    void ScrollTo(int first);
    void MakeVisible(int index);
    int TabAt(const QPoint& position) const;

    QStringList captions_;
    // The left edge of each tab measured so far with no scrolling, and the right end of the last.
    mutable std::vector<int> starts_{0};
    int tabHeight_ = 0;
    int hframe_ = 0;
    int vframe_ = 0;
    int current_ = -1;
    int first_ = 0; // the leftmost tab in view
    QToolButton* scrollLeft_ = nullptr;
    QToolButton* scrollRight_ = nullptr;
};

} // namespace quantora
