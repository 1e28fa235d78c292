#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class QToolBar;

namespace quantora {

// The pictures of the toolbar buttons. Each comes in two sets, "...24" in full colour for
// screens of more than 15 bits per pixel and "...8" in the sixteen standard colours for the
// others; every glyph has a disabled form drawn from its own picture. A button finds its
// picture by the name of its command, so a command placed on a toolbar later gets its picture
// the same way.
class ToolbarGlyphs {
public:
    // "24" or "8", the set for a screen of this colour depth.
    static QString SetFor(int depth);
    // The picture of one glyph ("CUT") from one set ("8"), with its disabled image where it
    // has one; null when there is no such glyph.
    static QIcon Glyph(const QString& glyph, const QString& set);
    // The glyph of a command by its name ("Cut1" -> "CUT"); empty when it has none.
    static QString GlyphOfCommand(const QString& command);
    // Gives every button of these toolbars the picture of its command from the set for this
    // depth, and the buttons their size of 28 by 27 pixels, flat.
    static void Apply(const QList<QToolBar*>& toolbars, int depth);
    // The program's own picture, for the notification area.
    static QIcon ProgramIcon();
};

} // namespace quantora
