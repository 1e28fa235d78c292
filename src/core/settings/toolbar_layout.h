#pragma once

#include "core/settings/ini_store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quantora {

// The layout keys of one docking toolbar, in the toolbar's own section ("Toolbar971" for the
// main toolbar, "Toolbar972" for the record bar). What they mean for a toolbar is the toolbar
// code's business; this only reads and writes them.
struct ToolbarLayout {
    bool Visible = true;
    // The dock holding the toolbar ("Dock97top", "Dock97left", "Dock97right", "Dock97bottom"),
    // "nil" when it floats, empty when the file has none (the toolbar keeps its design place).
    std::string DockedTo;
    std::int32_t DockRow = 0;
    std::int32_t DockPos = 0;
    std::int32_t FloatLeft = 0;
    std::int32_t FloatTop = 0;
    std::int32_t FloatRight = 0;
    std::int32_t FloatBottom = 0;
    std::int32_t FloatRightX = 0;
};

inline constexpr const char* kFloatingDock = "nil";

// Reads a toolbar's layout; Visible, DockRow and DockPos default to the toolbar's present
// values, the floating rectangle to 0.
ToolbarLayout ReadToolbarLayout(const IniStore& store, std::string_view section,
                                const ToolbarLayout& present);

// Writes Visible, and with withPosition (a floating toolbar, or one in a dock that allows
// dragging) the other keys too. A refused write ends it quietly; false when that happened.
bool WriteToolbarLayout(IniStore& store, std::string_view section, const ToolbarLayout& layout,
                        bool withPosition);

} // namespace quantora
