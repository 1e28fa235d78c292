#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QStyleOptionTab;
class QToolButton;

namespace quantora {

// The category tabs under the conversion panel: one tab per category, drawn by the style as tab
// bars are, with scroll arrows when they do not fit. A database may hold thousands of
// categories, so the tabs are measured once when they are set and only the tabs in view are
// drawn; setting or choosing a tab costs no more than the number of tabs.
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
    void changeEvent(QEvent* event) override;

private:
    void Measure();
    void InitOption(QStyleOptionTab& option, int index) const;
    // The width the tabs may use: all of it, or what the scroll arrows leave.
    int ViewWidth() const;
    void ArrangeScrollButtons();
    void ScrollTo(int first);
    void MakeVisible(int index);
    int TabAt(const QPoint& position) const;

    QStringList captions_;
    // The left edge of each tab with no scrolling, and one more entry for the right end.
    std::vector<int> starts_{0};
    int tabHeight_ = 0;
    int current_ = -1;
    int first_ = 0; // the leftmost tab in view
    QToolButton* scrollLeft_ = nullptr;
    QToolButton* scrollRight_ = nullptr;
};

} // namespace quantora
