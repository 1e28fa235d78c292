#pragma once

class QMainWindow;

namespace quantora {

struct SettingsRecord;

// The size of the window as it was designed, the size it has before any stored one applies.
inline constexpr int kDesignWidth = 561;
inline constexpr int kDesignHeight = 385;

// The window's size and place across runs. At the first showing it comes back where the
// settings record says it was at the last exit (maximised again if it was, with the size it
// returns to); on a first run it keeps the design's size and stores its place from then on.
void RestoreWindowPlacement(QMainWindow& window, SettingsRecord& settings);
// When the window closes: its place, size and maximised state into the settings record. A
// maximised window's size is the screen's, not the user's: the size and place it returns to
// are stored instead, beside maximized=1.
void CaptureWindowPlacement(const QMainWindow& window, SettingsRecord& settings);

} // namespace quantora
