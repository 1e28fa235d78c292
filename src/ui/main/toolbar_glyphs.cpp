#include "ui/main/toolbar_glyphs.h"

#include <QAction>
#include <QImage>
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

// The glyphs whose image holds a second one, beside the first, for the disabled button. That
// second image is a flat silhouette that reads as a grey blob, so only the first is used.
bool HoldsDisabledImage(const QString& glyph) {
    return glyph == QLatin1String("CUT") || glyph == QLatin1String("COPY") ||
           glyph == QLatin1String("PASTE");
}

// The disabled form of a glyph: its own drawing in grey, its contrast halved around a middle
// grey and a little faded, so it reads as unavailable on light and dark toolbars alike and
// still shows what it is.
QPixmap DisabledForm(const QPixmap& glyph) {
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = 128 + (qGray(pixel) - 128) / 2;
            line[x] = qRgba(grey, grey, grey, (qAlpha(pixel) * 3 + 3) / 4);
        }
    }
    return QPixmap::fromImage(image);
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
    const QPixmap normal =
        HoldsDisabledImage(glyph) ? image.copy(0, 0, image.width() / 2, image.height()) : image;
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(DisabledForm(normal), QIcon::Disabled);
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
