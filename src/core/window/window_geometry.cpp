#include "core/window/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace quantora {
namespace {

// How much of the window must lie over the screen, across and down, for the user to find it
// and drag it by its caption.
constexpr std::int64_t kReachable = 48;

// A size that fits the area, or the fallback for a size that is not a size at all.
int FitSize(int stored, int fallback, int available) {
    const int wanted = stored > 0 ? stored : fallback;
    return std::max(1, std::min(wanted, std::max(available, 1)));
}

// The overlap of [start, start + length) with [areaStart, areaStart + areaLength).
std::int64_t Overlap(std::int64_t start, std::int64_t length, std::int64_t areaStart,
                     std::int64_t areaLength) {
    const std::int64_t from = std::max(start, areaStart);
    const std::int64_t to = std::min(start + length, areaStart + areaLength);
    return std::max<std::int64_t>(0, to - from);
}

} // namespace

WindowRect PlaceStoredWindow(const WindowRect& stored, const WindowRect& available, int designWidth,
                             int designHeight) {
    WindowRect placed;
    placed.width = FitSize(stored.width, designWidth, available.width);
    placed.height = FitSize(stored.height, designHeight, available.height);
    placed.left = stored.left;
    placed.top = stored.top;

    const std::int64_t areaTop = available.top;
    const std::int64_t areaBottom = areaTop + std::max(available.height, 0);
    const std::int64_t wantAcross = std::min<std::int64_t>(kReachable, placed.width);
    const std::int64_t wantDown = std::min<std::int64_t>(kReachable, placed.height);
    const bool reachable =
        placed.top >= areaTop && placed.top < areaBottom &&
        Overlap(placed.left, placed.width, available.left, available.width) >= wantAcross &&
        Overlap(placed.top, placed.height, available.top, available.height) >= wantDown;
    if (reachable) {
        return placed;
    }

    placed.width = FitSize(designWidth, designWidth, available.width);
    placed.height = FitSize(designHeight, designHeight, available.height);
    placed.left = static_cast<int>(available.left +
                                   (static_cast<std::int64_t>(available.width) - placed.width) / 2);
    placed.top = static_cast<int>(
        available.top + (static_cast<std::int64_t>(available.height) - placed.height) / 2);
    return placed;
}

} // namespace quantora
