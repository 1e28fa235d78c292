/*
 * Draws a strip of style-painted tabs from a list of captions and lets the user pick one by click,
 * arrow keys, Home, End or the wheel. When the strip is wider than the widget, two arrow buttons
 * scroll it. Tab widths are measured lazily into starts_, a running sum from the left edge of tab
 * 0, and each query measures only as far as it needs; Invalidate throws the sums away when the
 * font or style changes. first_, the leftmost tab in view, is measured before it is used, so
 * starts_[first_] can always be read. ArrangeScrollButtons decides whether the arrows show, which
 * fixes ViewWidth, and MakeVisible then picks first_ so the current tab fits.
 */
#include "ui/main/category_tab_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace quantora {

CategoryTabBar::CategoryTabBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Each arrow shifts the leftmost tab by `step`; auto-repeat keeps scrolling while it is held,
    // and NoFocus leaves the keyboard focus on the tabs.
    const auto makeButton = [this](Qt::ArrowType arrow, int step) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        connect(button, &QToolButton::clicked, this, [this, step] { ScrollTo(first_ + step); });
        return button;
    };
    scrollLeft_ = makeButton(Qt::LeftArrow, -1);
    scrollRight_ = makeButton(Qt::RightArrow, 1);
    Invalidate();
}

void CategoryTabBar::SetTabs(const QStringList& captions) {
    captions_ = captions;
    // No currentChanged here: the first tab becomes current silently, or none (-1) for an empty
    // list.
    current_ = captions_.isEmpty() ? -1 : 0;
    first_ = 0;
    Invalidate();
}

QString CategoryTabBar::tabText(int index) const {
    return index >= 0 && index < count() ? captions_[index] : QString();
}

void CategoryTabBar::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == current_) {
        return;
    }
    current_ = index;
    MakeVisible(index);
    update();
    Q_EMIT currentChanged(index);
}

QRect CategoryTabBar::tabRect(int index) const {
    // A tab left of the view, the -1 of no current tab and any index past the end all give an
    // empty rect.
    if (index < first_ || index >= count()) {
        return {};
    }
    // Every tab that starts within the view is measured; a tab beyond them is out of view.
    const int origin = starts_[static_cast<std::size_t>(first_)];
    MeasureUntil(origin + ViewWidth());
    if (index >= Measured()) {
        return {};
    }
    const auto at = static_cast<std::size_t>(index);
    // Example: with starts_ {0, 40, 90, 150}, first_ 1 and a view of 80, tab 2 gets left 50 and
    // width 60; it overhangs the view, and paintEvent's clip cuts it.
    const int left = starts_[at] - origin;
    // Tabs measured earlier for other reasons may lie wholly right of the view; they count as out
    // of view.
    if (left >= ViewWidth()) {
        return {};
    }
    return {left, 0, starts_[at + 1] - starts_[at], tabHeight_};
}

QSize CategoryTabBar::sizeHint() const {
    // Measures every caption, so the cost grows with count(); with no tabs the width is 0.
    MeasureThrough(count() - 1);
    return {starts_.back(), tabHeight_};
}

QSize CategoryTabBar::minimumSizeHint() const {
    return {0, tabHeight_};
}

void CategoryTabBar::InitOption(QStyleOptionTab& option, int index) const {
    option.initFrom(this);
    // initFrom copies the widget's focus and hover state to every tab; both are cleared here, and
    // focus is given back below only to the current tab.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.shape = QTabBar::RoundedSouth;
    option.text = tabText(index);
    option.rect = tabRect(index);
    // The position follows the tab's place among all tabs, not among those in view, so a scrolled
    // strip's leftmost tab still draws as Middle.
    const int last = count() - 1;
    if (count() == 1) {
        option.position = QStyleOptionTab::OnlyOneTab;
    } else if (index == 0) {
        option.position = QStyleOptionTab::Beginning;
    } else if (index == last) {
        option.position = QStyleOptionTab::End;
    } else {
        option.position = QStyleOptionTab::Middle;
    }
    if (index == current_) {
        option.state |= QStyle::State_Selected;
        if (hasFocus()) {
            option.state |= QStyle::State_HasFocus;
        }
    }
    if (current_ == index - 1) {
        option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    } else if (current_ == index + 1) {
        option.selectedPosition = QStyleOptionTab::NextIsSelected;
    } else {
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
    }
}

void CategoryTabBar::Invalidate() {
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedSouth;
    // The paddings the style adds around a caption; MeasureNext adds them to each text size.
    hframe_ = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    vframe_ = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    // The height of a tab without text: only the font height and the padding count, so the height
    // is known before any width is.
    tabHeight_ = style()
                     ->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                        QSize(hframe_, fontMetrics().height() + vframe_), this)
                     .height();
    starts_.assign(1, 0);
    // first_ is kept in range for the current count and then measured through, so the steps that
    // follow can read starts_[first_].
    first_ = std::clamp(first_, 0, std::max(count() - 1, 0));
    MeasureThrough(first_);
    // The buttons come first because their visibility fixes ViewWidth, which MakeVisible needs.
    ArrangeScrollButtons();
    MakeVisible(current_);
    updateGeometry();
    update();
}

void CategoryTabBar::MeasureNext() const {
    // Measures tab Measured(), the first unmeasured one; callers make sure that it exists.
    const int index = Measured();
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedSouth;
    option.text = captions_[index];
    const QFontMetrics metrics = fontMetrics();
    // The text width counts an & as a shortcut mark, not as a drawn character.
    const QSize content(metrics.size(Qt::TextShowMnemonic, option.text).width() + hframe_,
                        metrics.height() + vframe_);
    const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, content, this);
    // Appends the new tab's right edge as a running sum; for example, {0, 40} plus a tab 50 wide
    // gives {0, 40, 90}.
    starts_.push_back(starts_.back() + size.width());
}

void CategoryTabBar::MeasureUntil(int x) const {
    // Stops when every tab is measured or the right end reaches x; an x at or below the current
    // end measures nothing.
    while (Measured() < count() && starts_.back() < x) {
        MeasureNext();
    }
}

void CategoryTabBar::MeasureThrough(int index) const {
    // Afterwards starts_[index + 1], the right edge of `index`, exists unless index is past the
    // last tab; a negative index measures nothing.
    while (Measured() < count() && Measured() <= index) {
        MeasureNext();
    }
}

int CategoryTabBar::ViewWidth() const {
    // isVisibleTo looks only as far as this widget, so the answer holds while the bar itself is
    // hidden; the tabs end where the left arrow begins.
    return scrollLeft_->isVisibleTo(this) ? std::max(scrollLeft_->x(), 0) : width();
}

void CategoryTabBar::ArrangeScrollButtons() {
    // Measuring one pixel past the width is enough to tell whether the strip overflows, without
    // measuring the rest.
    MeasureUntil(width() + 1);
    const bool needed = starts_.back() > width();
    if (needed) {
        const int buttonWidth =
            style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
        scrollRight_->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
        scrollLeft_->setGeometry(width() - 2 * buttonWidth, 0, buttonWidth, height());
    }
    scrollLeft_->setVisible(needed);
    scrollRight_->setVisible(needed);
    if (!needed) {
        // When everything fits, scrolling is undone so that tab 0 sits at the left edge.
        first_ = 0;
    }
    // This is read after the buttons' visibility is set, because that visibility fixes ViewWidth.
    const int shownEnd = starts_[static_cast<std::size_t>(first_)] + ViewWidth();
    // Measuring one pixel past the view tells whether any tab extends beyond it, which enables the
    // right arrow.
    MeasureUntil(shownEnd + 1);
    scrollLeft_->setEnabled(first_ > 0);
    scrollRight_->setEnabled(starts_.back() > shownEnd);
}

void CategoryTabBar::ScrollTo(int first) {
    const int limit = std::max(count() - 1, 0);
    first = std::clamp(first, 0, limit);
    if (first == first_) {
        return;
    }
    // Measured before first_ changes, so that ArrangeScrollButtons can read starts_[first_].
    MeasureThrough(first);
    first_ = first;
    ArrangeScrollButtons();
    update();
}

void CategoryTabBar::MakeVisible(int index) {
    if (index < first_) {
        // A tab left of the view becomes the leftmost one; an index of -1 clamps to 0.
        ScrollTo(index);
        return;
    }
    MeasureThrough(index);
    // The first tab in view such that the whole of `index` fits, found by halving.
    const int right = starts_[static_cast<std::size_t>(index) + 1];
    const int view = ViewWidth();
    if (right - starts_[static_cast<std::size_t>(first_)] <= view) {
        return;
    }
    const auto begin = starts_.begin();
    // lower_bound over the starts before `index` finds the smallest first tab with right -
    // starts_[first] <= view. Example: starts_ {0, 40, 80, 120, 160}, index 3 and view 100 give a
    // target of 60, found at position 2, and 160 - 80 fits. A tab wider than the view finds
    // nothing and becomes leftmost itself.
    const auto found = std::lower_bound(begin, begin + index, right - view);
    ScrollTo(static_cast<int>(found - begin));
}

int CategoryTabBar::TabAt(const QPoint& position) const {
    // The height test uses the taller of tab and widget; an x past the view falls on the arrows.
    if (position.y() < 0 || position.y() >= std::max(tabHeight_, height()) || position.x() < 0 ||
        position.x() >= ViewWidth()) {
        return -1;
    }
    const int x = position.x() + starts_[static_cast<std::size_t>(first_)];
    MeasureUntil(x + 1);
    const auto found = std::upper_bound(starts_.begin(), starts_.end(), x);
    // The last start not beyond x marks the tab that holds x; for example, starts_ {0, 50, 120}
    // with x 60 gives 1. A point past the last tab lands on the final right end, so index equals
    // Measured() and the result is -1.
    const int index = static_cast<int>(found - starts_.begin()) - 1;
    return index >= 0 && index < Measured() ? index : -1;
}

void CategoryTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int view = ViewWidth();
    // Clipped to the view, so that a partly visible tab is not drawn under the arrows.
    painter.setClipRect(0, 0, view, height());

    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = QTabBar::RoundedSouth;
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    base.rect = QRect(0, 0, width(), overlap);
    base.tabBarRect = QRect(0, 0, view, tabHeight_);
    base.selectedTabRect = tabRect(current_);
    painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);

    // The tabs in view, the current one last as it overlaps its neighbours.
    bool currentInView = false;
    for (int index = first_; index < count(); ++index) {
        const QRect rect = tabRect(index);
        // tabRect is empty from the first tab past the view onwards, so the loop stops there.
        if (rect.isEmpty()) {
            break;
        }
        if (index == current_) {
            currentInView = true;
            continue;
        }
        QStyleOptionTab option;
        InitOption(option, index);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
    if (currentInView) {
        QStyleOptionTab option;
        InitOption(option, current_);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void CategoryTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = TabAt(event->position().toPoint());
    if (index >= 0) {
        setCurrentIndex(index);
    }
}

void CategoryTabBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        // setCurrentIndex drops an index out of range, so the ends do not wrap; with no tabs, End
        // gives -1 and does nothing.
        setCurrentIndex(current_ - 1);
        break;
    case Qt::Key_Right:
        setCurrentIndex(current_ + 1);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    default:
        event->ignore();
    }
}

void CategoryTabBar::wheelEvent(QWheelEvent* event) {
    const int delta =
        event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta != 0) {
        // A positive delta (turning up or left) goes to the previous tab; there is no wrapping at
        // the ends.
        setCurrentIndex(current_ + (delta > 0 ? -1 : 1));
    }
}

void CategoryTabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The arrows go first, since a new width can show or hide them and so change ViewWidth; then
    // the current tab is brought back into view.
    ArrangeScrollButtons();
    MakeVisible(current_);
}

void CategoryTabBar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update(); // the current tab shows the focus
}

void CategoryTabBar::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void CategoryTabBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Widths and height depend on the font and style, so all measuring starts again.
        Invalidate();
    }
}

} // namespace quantora
