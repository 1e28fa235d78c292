#pragma once

namespace quantora {

// A rectangle on the desktop, in screen pixels: the window's outer position with its client
// size, or the part of a screen that windows may use.
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Where the window goes when it restores the geometry stored at its last exit. The settings file
// may hold anything, so the stored rectangle is only trusted as far as the screen allows:
// - it is never larger than the available area (a size that is not positive counts as absent);
// - it must stay within reach: its top edge (where the caption is grabbed) inside the area and
//   enough of it over the area to be seen and dragged back;
// - otherwise the window comes back at `design`'s size, centred on the area.
// The arithmetic is done wide enough that no stored value overflows it.
WindowRect PlaceStoredWindow(const WindowRect& stored, const WindowRect& available, int designWidth,
                             int designHeight);

} // namespace quantora
