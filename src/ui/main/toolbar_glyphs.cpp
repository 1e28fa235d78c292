#include "ui/main/toolbar_glyphs.h"

#include <QAction>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <array>

// The images are compiled into this library; a static library must load them itself.
static void LoadGlyphResources() {
    static bool loaded = false;
    if (!loaded) {
        Q_INIT_RESOURCE(glyphs);
        loaded = true;
    }
}

namespace quantora {
namespace {

constexpr QSize kButtonSize(28, 27);
constexpr QSize kGlyphSize(20, 20);

struct CommandGlyph {
    const char* command;
    const char* glyph;
};

// The commands that stand on a toolbar and their glyphs.
constexpr std::array<CommandGlyph, 20> kCommandGlyphs = {{
    {"Units1", "NEWUNIT"},
    {"Categories1", "NEWCATE"},
    {"InvertConversion1", "INVERT"},
    {"Cut1", "CUT"},
    {"Copy1", "COPY"},
    {"Paste1", "PASTE"},
    {"Find1", "FIND"},
    {"Preferences1", "PREFER"},
    {"Calculator1", "CALCUL"},
    {"HelpTopics1", "HELP"},
    {"SortUnits1", "AZ"},
    {"ShowAllResults1", "SPLIT"},
    {"CreateConversionTable1", "CONTAB"},
    {"Record1", "RECORD"},
    {"AddItem1", "ADD"},
    {"CopyRecord1", "ALL2CLIP"},
    {"CopyConversion1", "COPYCON"},
    {"DeleteAllItems1", "DELALL"},
    {"RemoveLastItem1", "DELLAST"},
    {"CopyAllConversions1", "RES2CLIP"},
}};

// The glyphs whose image holds a second one, beside the first, for the disabled button.
bool HoldsDisabledImage(const QString& glyph) {
    return glyph == QLatin1String("CUT") || glyph == QLatin1String("COPY") ||
           glyph == QLatin1String("PASTE");
}

} // namespace

QString ToolbarGlyphs::SetFor(int depth) {
    return depth > 15 ? QStringLiteral("24") : QStringLiteral("8");
}

QIcon ToolbarGlyphs::Glyph(const QString& glyph, const QString& set) {
    LoadGlyphResources();
    const QPixmap image(QStringLiteral(":/glyphs/") + glyph + set);
    if (image.isNull()) {
        return {};
    }
    QIcon icon;
    if (HoldsDisabledImage(glyph)) {
        const int width = image.width() / 2;
        icon.addPixmap(image.copy(0, 0, width, image.height()), QIcon::Normal);
        icon.addPixmap(image.copy(width, 0, width, image.height()), QIcon::Disabled);
    } else {
        icon.addPixmap(image, QIcon::Normal);
    }
    return icon;
}

QString ToolbarGlyphs::GlyphOfCommand(const QString& command) {
    for (const CommandGlyph& entry : kCommandGlyphs) {
        if (command == QLatin1String(entry.command)) {
            return QLatin1String(entry.glyph);
        }
    }
    return {};
}

void ToolbarGlyphs::Apply(const QList<QToolBar*>& toolbars, int depth) {
    const QString set = SetFor(depth);
    for (QToolBar* toolbar : toolbars) {
        toolbar->setIconSize(kGlyphSize);
        for (QAction* action : toolbar->actions()) {
            const QString glyph = GlyphOfCommand(action->objectName());
            if (glyph.isEmpty()) {
                continue;
            }
            action->setIcon(Glyph(glyph, set));
            // The menus stay text only, as the commands' captions alone.
            action->setIconVisibleInMenu(false);
            action->setProperty("glyph", glyph + set);
            if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action))) {
                button->setFixedSize(kButtonSize);
                button->setAutoRaise(true);
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            }
        }
    }
}

QIcon ToolbarGlyphs::ProgramIcon() {
    return Glyph(QStringLiteral("QUANTORA"), QStringLiteral("24"));
}

} // namespace quantora
