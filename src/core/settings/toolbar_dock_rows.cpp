/*
 * Translates between the settings file's dock names and rows and the window's docks and lines. The
 * file numbers rows from the top or left, the window numbers lines from its edge inwards, so the
 * right and bottom docks run reversed. DockingOrder turns a set of file placements into the
 * sequence of adds that rebuilds them.
 */
#include "core/settings/toolbar_dock_rows.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace quantora {
namespace {

struct DockName {
    DockEdge edge;
    const char* name;
};

constexpr std::array<DockName, 4> kDockNames = {{{DockEdge::Top, "Dock97top"},
                                                 {DockEdge::Left, "Dock97left"},
                                                 {DockEdge::Right, "Dock97right"},
                                                 {DockEdge::Bottom, "Dock97bottom"}}};

// Whether the window's lines of this dock run in the file's order of rows.
bool LinesRunWithRows(DockEdge edge) {
    return edge == DockEdge::Top || edge == DockEdge::Left;
}

} // namespace

std::optional<DockEdge> DockEdgeOfName(std::string_view name) {
    for (const DockName& dock : kDockNames) {
        if (name == dock.name) {
            return dock.edge;
        }
    }
    return std::nullopt;
}

const char* DockNameOf(DockEdge edge) {
    for (const DockName& dock : kDockNames) {
        if (dock.edge == edge) {
            return dock.name;
        }
    }
    // Reached only for an edge value outside the four in kDockNames; it then gives the top dock's
    // name.
    return kDockNames.front().name;
}

std::int32_t FileRowOfLine(DockEdge edge, int line, int lines) {
    return LinesRunWithRows(edge) ? line : lines - 1 - line;
}

std::vector<DockStep> DockingOrder(const std::vector<DockPlacement>& placements) {
    std::vector<std::size_t> byRow(placements.size());
    std::iota(byRow.begin(), byRow.end(), std::size_t{0});
    // Stable, so placements with the same row and position keep their input order.
    std::stable_sort(byRow.begin(), byRow.end(), [&placements](std::size_t a, std::size_t b) {
        return std::pair(placements[a].row, placements[a].position) <
               std::pair(placements[b].row, placements[b].position);
    });

    std::vector<DockStep> steps;
    for (const DockName& dock : kDockNames) {
        std::vector<std::size_t> inDock;
        for (const std::size_t index : byRow) {
            if (placements[index].edge == dock.edge) {
                inDock.push_back(index);
            }
        }
        if (!LinesRunWithRows(dock.edge)) {
            // The lowest or rightmost row lies at the window's edge: it is added first.
            std::stable_sort(inDock.begin(), inDock.end(),
                             [&placements](std::size_t a, std::size_t b) {
                                 // Sorts on the row alone and stably, so the position order from
                                 // byRow survives within each row; for rows 0 and 1 of the bottom
                                 // dock, row 1 comes first.
                                 return placements[a].row > placements[b].row;
                             });
        }
        std::optional<std::int32_t> row;
        for (const std::size_t index : inDock) {
            // The first toolbar of each dock never starts a new line; later ones do when their row
            // differs from the previous step's. A floating placement's empty edge matches no dock,
            // so it takes no step.
            steps.push_back({dock.edge, index, row && *row != placements[index].row});
            row = placements[index].row;
        }
    }
    return steps;
}

} // namespace quantora
