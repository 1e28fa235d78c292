#include "ui/main/category_menu.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace quantora {
namespace {

// A check mark for the current category and an empty picture of the same size for the
// others, so every caption starts at the same place.
QIcon CheckIcon(const QPalette& palette) {
    const int size = 12;
    QPixmap on(size, size);
    on.fill(Qt::transparent);
    QPainter painter(&on);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette.color(QPalette::Text), 2);
    painter.setPen(pen);
    painter.drawPolyline(QPolygon({QPoint(2, 6), QPoint(5, 9), QPoint(10, 2)}));
    painter.end();
    QPixmap off(size, size);
    off.fill(Qt::transparent);
    QIcon icon;
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    icon.addPixmap(on, QIcon::Active, QIcon::On);
    return icon;
}

} // namespace

CategoryMenu::CategoryMenu(QWidget* parent) : QMenu(parent) {
    // Until the first opening builds the entries, the menu holds an empty action: a menu
    // without actions would not open at all.
    gridAction_ = new QWidgetAction(this);
    addAction(gridAction_);
    // Connected before anyone else, so the entries exist for every other handler of the opening.
    connect(this, &QMenu::aboutToShow, this, &CategoryMenu::BuildEntries);
}

void CategoryMenu::SetCategories(const QStringList& names) {
    names_ = names;
    breaks_.clear();
    checked_.assign(static_cast<std::size_t>(names_.size()), false);
    Rebuild();
}

void CategoryMenu::ArrangeColumns(const std::vector<std::size_t>& breaks) {
    breaks_ = breaks;
    Rebuild();
}

std::vector<int> CategoryMenu::ColumnSizes() const {
    std::vector<int> sizes;
    for (const int column : columnOf_) {
        if (static_cast<std::size_t>(column) >= sizes.size()) {
            sizes.resize(static_cast<std::size_t>(column) + 1, 0);
        }
        ++sizes[static_cast<std::size_t>(column)];
    }
    return sizes;
}

void CategoryMenu::SetChecked(int index, bool checked) {
    if (index < 0 || static_cast<std::size_t>(index) >= checked_.size()) {
        return;
    }
    checked_[static_cast<std::size_t>(index)] = checked;
    if (static_cast<std::size_t>(index) < entries_.size()) {
        entries_[static_cast<std::size_t>(index)]->setChecked(checked);
    }
}

bool CategoryMenu::IsChecked(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < checked_.size() &&
           checked_[static_cast<std::size_t>(index)];
}

void CategoryMenu::Choose(int index) {
    close();
    Q_EMIT CategoryChosen(index);
}

void CategoryMenu::Rebuild() {
    // A widget action hands its widget to the menu once and ignores any later replacement, so
    // every arrangement gets an action of its own; the old one takes its grid with it. The next
    // opening builds the new grid.
    removeAction(gridAction_);
    delete gridAction_;
    gridAction_ = new QWidgetAction(this);
    addAction(gridAction_);
    grid_ = nullptr;
    entries_.clear();
    columnOf_.clear();
    rowOf_.clear();
    int column = 0;
    int row = 0;
    std::size_t nextBreak = 0;
    for (int index = 0; index < names_.size(); ++index) {
        if (nextBreak < breaks_.size() && static_cast<std::size_t>(index) == breaks_[nextBreak]) {
            ++nextBreak;
            ++column;
            row = 0;
        }
        columnOf_.push_back(column);
        rowOf_.push_back(row);
        ++row;
    }
}

void CategoryMenu::BuildEntries() {
    if (grid_ != nullptr) {
        return;
    }
    grid_ = new QWidget;
    auto* layout = new QGridLayout(grid_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setHorizontalSpacing(2);
    layout->setVerticalSpacing(0);
    // One style sheet for all entries: a sheet of each entry's own costs a style per entry.
    grid_->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding: 2px 8px; }"));
    const QIcon check = CheckIcon(palette());
    for (int index = 0; index < names_.size(); ++index) {
        const auto at = static_cast<std::size_t>(index);
        const int column = columnOf_[at];
        if (column > 0 && rowOf_[at] == 0) {
            auto* bar = new QFrame(grid_);
            bar->setFrameShape(QFrame::VLine);
            bar->setFrameShadow(QFrame::Sunken);
            layout->addWidget(bar, 0, 2 * column - 1, -1, 1);
        }
        auto* entry = new QToolButton(grid_);
        QString caption = names_[index];
        // A caption is a name, not an access key: show ampersands as they are.
        entry->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setIcon(check);
        entry->setCheckable(true);
        entry->setChecked(checked_[at]);
        entry->setAutoRaise(true);
        entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        entry->setFocusPolicy(Qt::StrongFocus);
        entry->installEventFilter(this);
        connect(entry, &QToolButton::clicked, this, [this, index] { Choose(index); });
        layout->addWidget(entry, rowOf_[at], 2 * column);
        entries_.push_back(entry);
    }
    removeAction(gridAction_);
    delete gridAction_;
    gridAction_ = new QWidgetAction(this);
    gridAction_->setDefaultWidget(grid_);
    addAction(gridAction_);
}

void CategoryMenu::showEvent(QShowEvent* event) {
    QMenu::showEvent(event);
    int focus = 0;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index]->isChecked()) {
            focus = static_cast<int>(index);
        }
    }
    QTimer::singleShot(0, this, [this, focus] { FocusEntry(focus); });
}

void CategoryMenu::FocusEntry(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
        entries_[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
    }
}

int CategoryMenu::Neighbour(int index, int key) const {
    const int count = static_cast<int>(entries_.size());
    if (count == 0) {
        return -1;
    }
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    switch (key) {
    case Qt::Key_Down:
        return (index + 1) % count;
    case Qt::Key_Up:
        return (index + count - 1) % count;
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count - 1;
    case Qt::Key_Right:
    case Qt::Key_Left: {
        // The entry in the same row of the next column, or the last of a shorter column.
        const int step = key == Qt::Key_Right ? 1 : -1;
        const int columns = columnOf_.back() + 1;
        const int target = (columnOf_[at(index)] + step + columns) % columns;
        int best = -1;
        for (int i = 0; i < count; ++i) {
            if (columnOf_[at(i)] == target && rowOf_[at(i)] <= rowOf_[at(index)]) {
                best = i;
            }
        }
        return best;
    }
    default:
        return -1;
    }
}

bool CategoryMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QMenu::eventFilter(watched, event);
    }
    const auto found = std::find(entries_.begin(), entries_.end(), watched);
    if (found == entries_.end()) {
        return QMenu::eventFilter(watched, event);
    }
    const int index = static_cast<int>(found - entries_.begin());
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Choose(index);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        break;
    }
    if (const int next = Neighbour(index, key->key()); next >= 0) {
        FocusEntry(next);
        return true;
    }
    // A letter jumps to the next category that starts with it.
    const QString typed = key->text();
    if (typed.size() == 1 && typed.at(0).isPrint()) {
        const int count = static_cast<int>(entries_.size());
        for (int step = 1; step <= count; ++step) {
            const int candidate = (index + step) % count;
            if (names_[candidate].startsWith(typed, Qt::CaseInsensitive)) {
                FocusEntry(candidate);
                return true;
            }
        }
    }
    return QMenu::eventFilter(watched, event);
}

} // namespace quantora
