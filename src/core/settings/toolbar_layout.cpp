/*
 * Reads and writes one toolbar's Visible flag, dock name, row, position and floating rectangle in
 * a section the caller names. Reading falls back to the toolbar's present state for visibility,
 * row and position. Writing goes through one batch, so a save replaces the file once.
 */
#include "core/settings/toolbar_layout.h"

namespace quantora {

ToolbarLayout ReadToolbarLayout(const IniStore& store, std::string_view section,
                                const ToolbarLayout& present) {
    ToolbarLayout layout;
    layout.Visible = store.ReadBool(section, "Visible", present.Visible);
    // No default is passed, so a missing DockedTo reads as an empty string.
    layout.DockedTo = store.ReadString(section, "DockedTo");
    layout.DockRow = store.ReadInteger(section, "DockRow", present.DockRow);
    layout.DockPos = store.ReadInteger(section, "DockPos", present.DockPos);
    // The floating coordinates fall back to 0, not to the present layout.
    layout.FloatLeft = store.ReadInteger(section, "FloatLeft", 0);
    layout.FloatTop = store.ReadInteger(section, "FloatTop", 0);
    layout.FloatRight = store.ReadInteger(section, "FloatRight", 0);
    layout.FloatBottom = store.ReadInteger(section, "FloatBottom", 0);
    layout.FloatRightX = store.ReadInteger(section, "FloatRightX", 0);
    return layout;
}

bool WriteToolbarLayout(IniStore& store, std::string_view section, const ToolbarLayout& layout,
                        bool withPosition) {
    try {
        IniStore::Batch batch(store);
        store.WriteBool(section, "Visible", layout.Visible);
        // Without a position only Visible is written; the docking and floating keys already in the
        // file keep their values, since a write leaves the rest of the file as it was.
        if (withPosition) {
            store.WriteString(section, "DockedTo", layout.DockedTo);
            store.WriteInteger(section, "DockRow", layout.DockRow);
            store.WriteInteger(section, "DockPos", layout.DockPos);
            store.WriteInteger(section, "FloatLeft", layout.FloatLeft);
            store.WriteInteger(section, "FloatTop", layout.FloatTop);
            store.WriteInteger(section, "FloatRight", layout.FloatRight);
            store.WriteInteger(section, "FloatBottom", layout.FloatBottom);
            store.WriteInteger(section, "FloatRightX", layout.FloatRightX);
        }
        batch.Commit();
    } catch (const IniWriteError&) {
        return false;
    }
    return true;
}

} // namespace quantora
