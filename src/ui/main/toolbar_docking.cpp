#include "ui/main/toolbar_docking.h"

#include "core/settings/settings_record.h"
#include "core/settings/toolbar_dock_rows.h"
#include "ui/main/window_operations.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

// The window's tool bar area of each dock the settings file knows.
Qt::ToolBarArea AreaOf(DockEdge edge) {
    switch (edge) {
    case DockEdge::Left:
        return Qt::LeftToolBarArea;
    case DockEdge::Right:
        return Qt::RightToolBarArea;
    case DockEdge::Bottom:
        return Qt::BottomToolBarArea;
    case DockEdge::Top:
        break;
    }
    return Qt::TopToolBarArea;
}

DockEdge EdgeOf(Qt::ToolBarArea area) {
    switch (area) {
    case Qt::LeftToolBarArea:
        return DockEdge::Left;
    case Qt::RightToolBarArea:
        return DockEdge::Right;
    case Qt::BottomToolBarArea:
        return DockEdge::Bottom;
    default:
        return DockEdge::Top;
    }
}

ToolbarLayout DesignLayout(bool visible, std::int32_t row) {
    ToolbarLayout layout;
    layout.Visible = visible;
    layout.DockedTo = DockNameOf(DockEdge::Top);
    layout.DockRow = row;
    return layout;
}

// A floating rectangle that shows on no screen any more comes back beside the window.
QRect OnSomeScreen(QRect rectangle, const QWidget& window) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rectangle)) {
            return rectangle;
        }
    }
    rectangle.moveTopLeft(window.geometry().topLeft() + QPoint(40, 40));
    return rectangle;
}

} // namespace

ToolbarDocking::ToolbarDocking(QMainWindow& window, WindowOperations& operations,
                               SettingsRecord& settings, IniStore& store, QToolBar* toolbar,
                               QToolBar* recordbar, QWidget* outputList)
    : QObject(&window), window_(window), operations_(operations), settings_(settings),
      store_(store), outputList_(outputList) {
    bars_[0].toolbar = toolbar;
    bars_[0].section = "Toolbar971";
    bars_[0].design = DesignLayout(true, 0);
    bars_[1].toolbar = recordbar;
    bars_[1].section = "Toolbar972";
    bars_[1].design = DesignLayout(false, 1);

    Toolbar1 = new QAction(QStringLiteral("&Toolbar"), &window_);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Recordbar1 = new QAction(QStringLiteral("Record&bar"), &window_);
    Recordbar1->setObjectName(QStringLiteral("Recordbar1"));
    bars_[0].item = Toolbar1;
    bars_[1].item = Recordbar1;

    for (Bar& bar : bars_) {
        bar.last = bar.design;
        bar.item->setCheckable(true);
        connect(bar.item, &QAction::triggered, this,
                [this, &bar](bool checked) { ShowFromMenu(bar, checked); });
        // The window's own toolbar menu (a right click on a toolbar) keeps the view menu in step.
        connect(bar.toolbar->toggleViewAction(), &QAction::triggered, this,
                [this, &bar](bool visible) { SetVisible(bar, visible); });
        connect(bar.toolbar, &QToolBar::topLevelChanged, this, [this, &bar] {
            UpdateCloseButton(bar);
            // A drag ends with the button let go; anything else has ended already.
            if (!dragging_) {
                DockChanged(bar);
            }
        });
        bar.toolbar->setFloatable(true);
        bar.toolbar->setMovable(true);
        bar.toolbar->installEventFilter(this);
        AddCloseButton(bar);
    }
}

void ToolbarDocking::AddCloseButton(Bar& bar) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("Close") + bar.toolbar->objectName());
    button->setIcon(bar.toolbar->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    button->setAutoRaise(true);
    button->setToolTip(QStringLiteral("Close"));
    button->setFocusPolicy(Qt::NoFocus);
    // It stands on the toolbar only while the toolbar floats; docked, the toolbar holds its
    // commands alone.
    auto* close = new QWidgetAction(bar.toolbar);
    close->setDefaultWidget(button);
    close->setObjectName(button->objectName());
    bar.close = close;
    connect(button, &QToolButton::clicked, this, [this, &bar] {
        bar.toolbar->hide();
        SetVisible(bar, false);
    });
}

ToolbarFlags& ToolbarDocking::FlagsOf(const Bar& bar) {
    return &bar == &bars_[0] ? settings_.Toolbar971 : settings_.Toolbar972;
}

void ToolbarDocking::SetVisible(Bar& bar, bool visible) {
    FlagsOf(bar).Visible = visible;
    bar.item->setChecked(visible);
}

void ToolbarDocking::ShowFromMenu(Bar& bar, bool visible) {
    operations_.SetLayoutHold(1);
    bar.toolbar->setVisible(visible);
    SetVisible(bar, visible);
    operations_.ArrangeLayout();
    operations_.SetLayoutHold(0);
}

void ToolbarDocking::ApplyToolbarVisibility() {
    operations_.SetLayoutHold(1);
    for (Bar& bar : bars_) {
        const bool visible = FlagsOf(bar).Visible;
        bar.toolbar->setVisible(visible);
        bar.item->setChecked(visible);
    }
    operations_.ArrangeLayout();
    operations_.SetLayoutHold(0);
}

void ToolbarDocking::UpdateCloseButton(const Bar& bar) {
    const bool standing = bar.toolbar->actions().contains(bar.close);
    if (bar.toolbar->isFloating() && !standing) {
        bar.toolbar->addAction(bar.close);
    } else if (!bar.toolbar->isFloating() && standing) {
        bar.toolbar->removeAction(bar.close);
    }
}

void ToolbarDocking::DockChanged(const Bar& bar) {
    operations_.ArrangeLayout();
    operations_.SetLayoutHold(0);
    if (&bar == &bars_[1]) {
        outputList_->update();
    }
}

bool ToolbarDocking::eventFilter(QObject* watched, QEvent* event) {
    for (const Bar& bar : bars_) {
        if (watched != bar.toolbar) {
            continue;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The toolbar may be about to leave its dock: the resizes that follow are not
            // the user's, so the layout waits for the drop.
            dragging_ = true;
            operations_.SetLayoutHold(2);
        } else if (event->type() == QEvent::MouseButtonRelease && dragging_) {
            dragging_ = false;
            DockChanged(bar);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ToolbarDocking::Float(QToolBar* bar, const QRect& rectangle) {
    // A floating toolbar stays an item of the window's layout, which passes it over; dragging
    // it back by its handle docks it again.
    const bool shown = !bar->isHidden();
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    for (const Bar& known : bars_) {
        if (known.toolbar == bar) {
            UpdateCloseButton(known);
        }
    }
    // The toolbar floats at the stored place in the size that shows all its buttons.
    bar->adjustSize();
    bar->setGeometry(OnSomeScreen(QRect(rectangle.topLeft(), bar->sizeHint()), window_));
    bar->setVisible(shown);
}

void ToolbarDocking::HideFloatingWithWindow() {
    for (Bar& bar : bars_) {
        if (bar.toolbar->isFloating() && bar.toolbar->isVisible()) {
            bar.hiddenWithWindow = true;
            bar.toolbar->hide();
        }
    }
}

void ToolbarDocking::ShowFloatingWithWindow() {
    for (Bar& bar : bars_) {
        if (bar.hiddenWithWindow) {
            bar.hiddenWithWindow = false;
            bar.toolbar->show();
        }
    }
}

ToolbarLayout ToolbarDocking::LayoutOf(int index) const {
    const Bar& bar = bars_[static_cast<std::size_t>(index)];
    ToolbarLayout layout = bar.last;
    layout.Visible = !bar.toolbar->isHidden() || bar.hiddenWithWindow;
    if (bar.toolbar->isFloating()) {
        const QRect rectangle = bar.toolbar->geometry();
        layout.DockedTo = kFloatingDock;
        layout.FloatLeft = rectangle.left();
        layout.FloatTop = rectangle.top();
        layout.FloatRight = rectangle.left() + rectangle.width();
        layout.FloatBottom = rectangle.top() + rectangle.height();
        return layout;
    }
    const Qt::ToolBarArea area = window_.toolBarArea(bar.toolbar);
    layout.DockedTo = DockNameOf(EdgeOf(area));
    // With two toolbars only the second line of a dock can begin with a break. The window
    // counts the lines of a dock from the window's edge inwards; the file counts rows from
    // the top and from the left.
    int lines = 1;
    for (const Bar& other : bars_) {
        if (!other.toolbar->isFloating() && window_.toolBarArea(other.toolbar) == area &&
            window_.toolBarBreak(other.toolbar)) {
            lines = 2;
        }
    }
    const int line = window_.toolBarBreak(bar.toolbar) ? 1 : 0;
    layout.DockRow = FileRowOfLine(EdgeOf(area), line, lines);
    const bool across = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    layout.DockPos = across ? bar.toolbar->x() : bar.toolbar->y();
    return layout;
}

void ToolbarDocking::RestoreLayout() {
    std::vector<ToolbarLayout> layouts;
    std::vector<DockPlacement> placements;
    for (std::size_t index = 0; index < bars_.size(); ++index) {
        Bar& bar = bars_[index];
        ToolbarLayout present = LayoutOf(static_cast<int>(index));
        present.Visible = bar.design.Visible;
        ToolbarLayout layout = ReadToolbarLayout(store_, bar.section, present);
        std::optional<DockEdge> edge = DockEdgeOfName(layout.DockedTo);
        if (layout.DockedTo != kFloatingDock && !edge) {
            // No place in the file, or a dock this window does not have: the design's place.
            const bool visible = layout.Visible;
            layout = bar.design;
            layout.Visible = visible;
            edge = DockEdge::Top;
        }
        bar.last = layout;
        layouts.push_back(layout);
        placements.push_back({edge, layout.DockRow, layout.DockPos});
    }

    for (const Bar& bar : bars_) {
        window_.removeToolBar(bar.toolbar);
    }
    for (const DockStep& step : DockingOrder(placements)) {
        const Qt::ToolBarArea area = AreaOf(step.edge);
        if (step.newLine) {
            window_.addToolBarBreak(area);
        }
        window_.addToolBar(area, bars_[step.toolbar].toolbar);
    }
    for (std::size_t index = 0; index < bars_.size(); ++index) {
        QToolBar* toolbar = bars_[index].toolbar;
        const ToolbarLayout& layout = layouts[index];
        if (!placements[index].edge) {
            window_.addToolBar(Qt::TopToolBarArea, toolbar);
            toolbar->setVisible(layout.Visible);
            Float(toolbar, QRect(QPoint(layout.FloatLeft, layout.FloatTop),
                                 QPoint(layout.FloatRight - 1, layout.FloatBottom - 1)));
        } else {
            toolbar->setVisible(layout.Visible);
            UpdateCloseButton(bars_[index]);
        }
    }
    for (Bar& bar : bars_) {
        SetVisible(bar, !bar.toolbar->isHidden());
    }
}

void ToolbarDocking::CaptureLayout() {
    for (std::size_t index = 0; index < bars_.size(); ++index) {
        capturedLayouts_[index] = LayoutOf(static_cast<int>(index));
    }
    captured_ = true;
    // A floating toolbar is a window of its own; it leaves with the main window.
    for (const Bar& bar : bars_) {
        if (bar.toolbar->isFloating()) {
            bar.toolbar->hide();
        }
    }
}

void ToolbarDocking::SaveLayout() {
    if (!captured_) {
        CaptureLayout();
    }
    for (std::size_t index = 0; index < bars_.size(); ++index) {
        // Every dock here lets its toolbars be dragged, so the place is always written.
        if (!WriteToolbarLayout(store_, bars_[index].section, capturedLayouts_[index], true)) {
            return;
        }
    }
}

} // namespace quantora
