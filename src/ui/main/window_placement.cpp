/*
 * Restores the main window's size, place and maximised state from the settings record at startup,
 * and writes them back at close. RestoreStoredGeometry finds the screen under the middle of the
 * stored rectangle, or the primary screen. It then lets PlaceStoredWindow fit the rectangle into
 * that screen's available area, using the design size as a fallback. CaptureWindowPlacement
 * records the current geometry; for a maximised window it then overwrites this with the normal
 * geometry, shifted to frame coordinates.
 */
#include "ui/main/window_placement.h"

#include "core/settings/settings_record.h"
#include "core/window/window_geometry.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace quantora {
namespace {

// Puts the window where it was at the last exit, as far as the screen allows: the settings file
// may hold any size and place, and a window too large or off every screen cannot be used.
void RestoreStoredGeometry(QWidget& window, int left, int top, int width, int height) {
    // Computed in 64 bits so extreme stored values cannot overflow, with negative sizes counting
    // as 0. For left = INT_MAX and width = 100, the middle is INT_MAX + 50, which toInt clamps
    // back to INT_MAX.
    const std::int64_t middleX = std::int64_t{left} + std::max(width, 0) / 2;
    const std::int64_t middleY = std::int64_t{top} + std::max(height, 0) / 2;
    const auto toInt = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    };
    const QScreen* screen = QGuiApplication::screenAt(QPoint(toInt(middleX), toInt(middleY)));
    // A middle point on no screen falls back to the primary screen; with no screen at all, an area
    // of the design size at the origin is used.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area =
        screen != nullptr ? screen->availableGeometry() : QRect(0, 0, kDesignWidth, kDesignHeight);
    const WindowRect placed = PlaceStoredWindow({left, top, width, height},
                                                {area.x(), area.y(), area.width(), area.height()},
                                                kDesignWidth, kDesignHeight);
    window.resize(placed.width, placed.height);
    window.move(placed.left, placed.top);
}

void StoreNormalGeometryWhileMaximized(const QMainWindow& window, SettingsRecord& settings) {
    const QRect normal = window.normalGeometry();
    // Only a maximised window with a valid normal geometry is overwritten; otherwise the values
    // just captured stay.
    if (!window.isMaximized() || !normal.isValid()) {
        return;
    }
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // normalGeometry is the client area, while x() and move() use the frame, so the client's
    // offset inside the frame is subtracted. With the frame at (0, 0), the client at (8, 31) and a
    // normal client x of 108, left becomes 100.
    settings.left = normal.x() - (client.x() - frame.x());
    settings.top = normal.y() - (client.y() - frame.y());
    settings.width = normal.width();
    settings.height = normal.height();
}

} // namespace

void RestoreWindowPlacement(QMainWindow& window, SettingsRecord& settings) {
    if (settings.maximized) {
        // Un-maximising returns to the size the user had set.
        if (settings.save) {
            // The stored size is set before maximising, and without fitting it to a screen, so
            // leaving the maximised state returns to it.
            window.resize(settings.width, settings.height);
            window.move(settings.left, settings.top);
        }
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    } else if (settings.save) {
        // Maximised and minimised states are cleared first, so the restored size and place take
        // effect on a normal window.
        window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        RestoreStoredGeometry(window, settings.left, settings.top, settings.width, settings.height);
    } else {
        // With `save` clear, nothing is restored and the window keeps its current geometry;
        // setting it makes the place captured at close apply from the next start.
        settings.save = true;
    }
}

void CaptureWindowPlacement(const QMainWindow& window, SettingsRecord& settings) {
    // These are taken even for a maximised window, then replaced by the normal geometry below.
    settings.left = window.x();
    settings.top = window.y();
    settings.height = window.height();
    settings.width = window.width();
    settings.maximized = window.isMaximized();
    StoreNormalGeometryWhileMaximized(window, settings);
}

} // namespace quantora
