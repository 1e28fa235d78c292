#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quantora {

// The four docks a toolbar can sit in, in the order the window fills them.
enum class DockEdge { Top, Left, Right, Bottom };

// The dock of a name the settings file uses ("Dock97top", "Dock97left", "Dock97right",
// "Dock97bottom"); none for any other name, "nil" (floating) included.
std::optional<DockEdge> DockEdgeOfName(std::string_view name);
const char* DockNameOf(DockEdge edge);

// The file counts the rows of a dock from the top and from the left; the window counts the
// lines of a dock from the window's edge inwards. Converts a window line (0 at the edge) of a
// dock holding `lines` lines to the file's row.
std::int32_t FileRowOfLine(DockEdge edge, int line, int lines);

// Where the settings file puts one toolbar: a dock, a row and a position in it, or no dock
// when it floats.
struct DockPlacement {
    std::optional<DockEdge> edge;
    std::int32_t row = 0;
    std::int32_t position = 0;
};

// One step of docking the toolbars again: `toolbar` (an index into the placements) goes to
// the end of `edge`, on a new line when `newLine`.
struct DockStep {
    DockEdge edge = DockEdge::Top;
    std::size_t toolbar = 0;
    bool newLine = false;

    bool operator==(const DockStep&) const = default;
};

// The order in which to add the docked toolbars so that the window shows the file's rows and
// positions: dock by dock, row by row from the window's edge inwards, and within a row from its
// start. Floating toolbars take no step.
std::vector<DockStep> DockingOrder(const std::vector<DockPlacement>& placements);

} // namespace quantora
