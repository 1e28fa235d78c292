/*
 * Checks the main window's menus, its two toolbars, their glyphs and places, the calculator
 * command and the tray behaviour against fixed tables and settings files. Each test writes a
 * two-category database through the fixture, then starts the window, sometimes more than once with
 * Exit in between, so what one run saves in quantora.ini is what the next run reads; ReadSetting
 * inspects the file after Exit. Entry rows turn menu items and toolbar buttons into comparable
 * values, with tooltips used as toolbar captions. Window helpers found by type give access to
 * floating placement and tray availability, which no control offers.
 */
#include "support/window_probe.h"
#include "ui/main/calculator_command.h"
#include "ui/main/category_tab_bar.h"
#include "ui/main/toolbar_docking.h"
#include "ui/main/toolbar_glyphs.h"
#include "ui/main/tray_icon.h"

#include "ui/main/main_window_fixture.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;
using Kind = testing::ScriptedPrompts::Kind;

// One row of a menu or a toolbar: a caption (or a hint) with its shortcut and whether it is a
// check item; "-" is a separator.
struct Entry {
    // The caption with its mnemonic ampersand for menus, or the tooltip for toolbar buttons.
    std::string text;
    // Shortcut in portable text form, such as "Ctrl+Del"; empty when the item has none.
    std::string shortcut;
    bool check = false;
    // Defaulted equality compares all three fields, so a row differs if its caption, shortcut or
    // checkability differs.
    bool operator==(const Entry&) const = default;
};

// Lets gtest print mismatched rows readably in failure messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << '{' << entry.text << ", " << entry.shortcut << (entry.check ? ", check}" : "}");
}

// One top-level menu: its caption with mnemonic and its items in order from top to bottom.
struct MenuTable {
    std::string menu;
    std::vector<Entry> entries;
};

// The menus as the program's users know them.
const std::vector<MenuTable>& MainMenuTable() {
    // Built once on first call and shared by every test; rows without a third value are not
    // checkable.
    static const std::vector<MenuTable> table = {
        {"&Action",
         {{"&Invert Conversion", "Ctrl+I"},
          {"&Clear Input Field", "Ctrl+Del"},
          {"Clea&r Conversion Memory", ""},
          {"-", ""},
          {"Create Conversion &Table", "Ctrl+T"},
          {"Convert &List...", ""},
          {"Mana&ge Units and Categories...", "F4"},
          {"-", ""},
          {"&Preferences...", ""},
          {"&Find...", "Ctrl+F"},
          {"-", ""},
          {"&Export Database (Palm) ...", ""},
          {"-", ""},
          {"E&xit", ""}}},
        {"&Edit",
         {{"Cu&t", "Ctrl+X"},
          {"&Copy", "Ctrl+C"},
          {"&Paste", "Ctrl+V"},
          {"-", ""},
          {"Se&lect all", ""}}},
        {"&Record",
         {{"&Record", "Ctrl+R", true},
          {"-", ""},
          {"&Add Item", "Ctrl+A"},
          {"Re&move Last Item", "Ctrl+M"},
          {"&Delete All Items", "Ctrl+D"},
          {"-", ""},
          {"&Copy Conversion", "F5"},
          {"Copy A&ll Conversions", "Ctrl+L"},
          {"C&opy Record", "Ctrl+O"}}},
        {"&View",
         {{"&Units...", ""},
          {"&Categories...", ""},
          {"-", ""},
          {"&Show All Results", "F6", true},
          {"Show &Hidden", "F3", true},
          {"-", ""},
          {"&Minimize to Tray", "", true},
          {"-", ""},
          {"&Toolbar", "", true},
          {"Record&bar", "", true},
          {"-", ""},
          {"&Explanation", "", true}}},
        {"&Help",
         {{"Tip of the Day...", ""},
          {"-", ""},
          {"&Help Topics", "F1"},
          {"-", ""},
          {"&Calculator", "F12"},
          {"&Metric Prefixes", ""},
          {"-", ""},
          {"&About...", ""}}},
    };
    return table;
}

// The main toolbar from left to right by hints; "category" is the category button.
const std::vector<Entry>& MainToolbarTable() {
    // Captions here are tooltips, because ToolbarEntries reads toolTip for every action except the
    // category button, which it names "category".
    static const std::vector<Entry> table = {
        {"category", ""},
        {"-", ""},
        {"Invert Conversion", ""},
        {"Custom Units", ""},
        {"Custom Categories", ""},
        {"Create Convesion Table", ""},
        {"-", ""},
        {"Cut", ""},
        {"Copy", ""},
        {"Paste", ""},
        {"-", ""},
        {"Find dialog", ""},
        {"Preferences", ""},
        {"Show All Results", "", true},
        {"Sort Units", "", true},
        {"-", ""},
        {"Calculator", ""},
        {"Help", ""},
    };
    return table;
}

// A separator becomes the "-" row whatever its text. PortableText writes shortcuts with English
// key names, so the expected strings do not depend on the platform.
Entry EntryOf(const QAction* action, const QString& text) {
    if (action->isSeparator()) {
        return {"-", ""};
    }
    return {text.toStdString(),
            action->shortcut().toString(QKeySequence::PortableText).toStdString(),
            action->isCheckable()};
}

// Every test gets two categories, so the category tabs have an index 1 to switch to.
class ToolbarsTest : public testing::MainWindowFixture {
protected:
    ToolbarsTest() {
        WriteDatabase({{"Length", {{"meter", 1}, {"foot", 0.3048L}}},
                       {"Mass", {{"kilogram", 1}, {"pound", 0.45359237L}}}});
    }

    // Each lookup goes to the window currently running; a pointer from before Exit belongs to the
    // old window, so tests look controls up again after each Start.
    QAction* Action(const char* name) { return Find<QAction>(name); }
    QToolBar* Toolbar() { return Find<QToolBar>("Toolbar971"); }
    QToolBar* Recordbar() { return Find<QToolBar>("Toolbar972"); }
    QSystemTrayIcon* Tray() { return Find<QSystemTrayIcon>("TrayIcon1"); }
    // The window's helpers, for what no control offers: a floating place and a desktop with or
    // without a notification area.
    ToolbarDocking& Docking() { return *window_->findChild<ToolbarDocking*>(); }
    // Dereferences without a check, so it needs a started window that has a TrayIcon child.
    TrayIcon& TrayCommands() { return *window_->findChild<TrayIcon*>(); }

    std::vector<Entry> ToolbarEntries() {
        std::vector<Entry> entries;
        for (QAction* action : Toolbar()->actions()) {
            // The category button is found by the identity of its widget, because its tooltip is
            // not what the table lists.
            const bool category =
                Toolbar()->widgetForAction(action) == Find<QToolButton>("ToolbarButton973");
            entries.push_back(
                EntryOf(action, category ? QStringLiteral("category") : action->toolTip()));
            // Shortcuts are cleared because the toolbar table lists none; the menu test already
            // checks them.
            entries.back().shortcut.clear();
        }
        return entries;
    }
};

TEST_F(ToolbarsTest, TheMenusStandAsTheTableGivesThem) {
    Start();
    const QList<QAction*> menus = window_->menuBar()->actions();
    // The size assert stops the loop from indexing past the table when a menu is added or removed.
    ASSERT_EQ(menus.size(), static_cast<int>(MainMenuTable().size()));
    for (int index = 0; index < menus.size(); ++index) {
        const MenuTable& table = MainMenuTable()[static_cast<std::size_t>(index)];
        EXPECT_EQ(menus[index]->text().toStdString(), table.menu);
        std::vector<Entry> actual;
        for (QAction* action : menus[index]->menu()->actions()) {
            actual.push_back(EntryOf(action, action->text()));
        }
        // The menu's caption is streamed so that a failure names which menu differed.
        EXPECT_EQ(actual, table.entries) << table.menu;
    }
}

TEST_F(ToolbarsTest, TheMainToolbarStandsAsTheTableGivesIt) {
    Start();
    EXPECT_EQ(Toolbar()->windowTitle().toStdString(), "Toolbar");
    EXPECT_EQ(Recordbar()->windowTitle().toStdString(), "Recordbar");
    const std::vector<Entry> actual = ToolbarEntries();
    EXPECT_EQ(actual, MainToolbarTable());

    // Every button of both toolbars: 28 by 27 pixels, flat, with its picture.
    for (QToolBar* bar : {Toolbar(), Recordbar()}) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            // Separators and widgets that are not tool buttons have no button to measure, and the
            // category button is left out of the size and picture checks.
            if (action->isSeparator() || button == nullptr ||
                button->objectName() == QLatin1String("ToolbarButton973")) {
                continue;
            }
            SCOPED_TRACE(action->objectName().toStdString());
            // Both toolbars use the same fixed button size of 28 by 27 pixels.
            EXPECT_EQ(button->size(), QSize(28, 27));
            EXPECT_TRUE(button->autoRaise());
            EXPECT_FALSE(action->icon().isNull());
        }
    }
}

// A screen of more than 15 bits per pixel takes the 24 set, any other the 8 set; every glyph
// exists in both, and Cut, Copy and Paste bring their own disabled image.
TEST_F(ToolbarsTest, TheGlyphSetFollowsTheScreenDepth) {
    struct Case {
        int depth;
        const char* set;
    };
    const std::vector<const char*> glyphs = {
        "NEWUNIT", "NEWCATE",  "INVERT",  "CUT",    "COPY",    "PASTE",   "FIND",
        "PREFER",  "CALCUL",   "HELP",    "AZ",     "SPLIT",   "CONTAB",  "RECORD",
        "ADD",     "ALL2CLIP", "COPYCON", "DELALL", "DELLAST", "RES2CLIP"};
    // Start runs before any Apply, so the first check sees the set chosen for the real screen's
    // depth.
    Start();
    // The window took the set of the screen it started on.
    EXPECT_EQ(Action("Paste1")->property("glyph").toString(),
              QStringLiteral("PASTE") + ToolbarGlyphs::SetFor(window_->screen()->depth()));
    // 15 and 16 lie on either side of the threshold: 15 bits gives the 8 set and 16 gives the 24
    // set, while 8 and 32 check the two ends.
    for (const Case& test : {Case{15, "8"}, Case{16, "24"}, Case{8, "8"}, Case{32, "24"}}) {
        SCOPED_TRACE(test.depth);
        for (const char* glyph : glyphs) {
            // Every glyph must load in the set under test, whether or not the toolbar uses that
            // set at this depth.
            EXPECT_FALSE(
                ToolbarGlyphs::Glyph(QLatin1String(glyph), QLatin1String(test.set)).isNull())
                << glyph << test.set;
        }
        // Apply chooses the set again from the given depth and sets each action's glyph property,
        // so Cut1 holds CUT8 at depth 15 and CUT24 at depth 16.
        ToolbarGlyphs::Apply({Toolbar(), Recordbar()}, test.depth);
        for (const auto& [command, glyph] :
             std::vector<std::pair<const char*, std::string>>{{"Cut1", "CUT"},
                                                              {"InvertConversion1", "INVERT"},
                                                              {"Calculator1", "CALCUL"},
                                                              {"SortUnits1", "AZ"},
                                                              {"Record1", "RECORD"},
                                                              {"CopyRecord1", "ALL2CLIP"}}) {
            EXPECT_EQ(Action(command)->property("glyph").toString().toStdString(),
                      glyph + test.set);
        }
        // The resource is a strip whose first 20 by 20 square is the normal picture, so the icon's
        // 20-pixel pixmap must equal that square exactly.
        const QPixmap strip(QStringLiteral(":/glyphs/CUT") + QLatin1String(test.set));
        const QIcon cut = Action("Cut1")->icon();
        EXPECT_EQ(cut.pixmap(QSize(20, 20)).toImage(), strip.copy(0, 0, 20, 20).toImage());
    }
    // The two sets are different drawings of the same thing.
    EXPECT_NE(QImage(QStringLiteral(":/glyphs/HELP8")), QImage(QStringLiteral(":/glyphs/HELP24")));
}

// The distinct colours of a button's picture as the toolbar draws it: a drawing has many, a
// flat blob on the button's face two or three.
int ColoursOfPicture(QToolButton* button) {
    // Samples the centred 20 by 20 square of the grabbed button, where the picture is drawn; a 28
    // by 27 button gives an offset of (4, 3) through integer division. A face of one flat colour
    // gives 1, and the disabled test asks for at least 6.
    const QImage face = button->grab().toImage();
    const QRect picture(QPoint(0, 0), QSize(20, 20));
    QSet<QRgb> colours;
    const QPoint offset((face.width() - 20) / 2, (face.height() - 20) / 2);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(face.pixel(offset + QPoint(x, y)));
        }
    }
    return static_cast<int>(colours.size());
}

TEST_F(ToolbarsTest, DisabledButtonsShowTheirDrawingGreyed) {
    Start();
    // A dark palette is tried as well as the toolbar's own, so a disabled picture has to stay a
    // drawing on both a light face and a dark one.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::Button, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    dark.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    // Both glyph sets are applied in turn, so each set's disabled form is drawn on the button.
    for (const int depth : {8, 24}) {
        ToolbarGlyphs::Apply({Toolbar(), Recordbar()}, depth);
        for (const char* command : {"Cut1", "Copy1", "Paste1", "Find1", "SortUnits1"}) {
            QAction* action = Action(command);
            auto* button = qobject_cast<QToolButton*>(Toolbar()->widgetForAction(action));
            ASSERT_NE(button, nullptr) << command;
            // The enabled state is restored after each command, so later commands and tests see
            // the window as it started.
            const bool wasEnabled = action->isEnabled();
            for (const QPalette& palette : {Toolbar()->palette(), dark}) {
                button->setPalette(palette);
                action->setEnabled(true);
                // The enabled grab is taken first, so the disabled grab can be compared against
                // the same button, palette and set.
                const QImage enabled = button->grab().toImage();
                action->setEnabled(false);
                EXPECT_GE(ColoursOfPicture(button), 6) << command << " " << depth;
                EXPECT_NE(button->grab().toImage(), enabled) << command << " looks enabled";
            }
            // An empty QPalette sets the button back to the default palette.
            button->setPalette(QPalette());
            action->setEnabled(wasEnabled);
        }
    }
    // Every glyph of both sets has a grey form of its own drawing.
    for (const char* set : {"8", "24"}) {
        for (const char* glyph : {"CUT", "COPY", "PASTE", "HELP", "RECORD"}) {
            const QIcon icon = ToolbarGlyphs::Glyph(QLatin1String(glyph), QLatin1String(set));
            const QImage normal = icon.pixmap(QSize(20, 20)).toImage();
            const QImage disabled = icon.pixmap(QSize(20, 20), QIcon::Disabled).toImage();
            ASSERT_EQ(normal.size(), disabled.size());
            // The disabled form must keep exactly the opaque pixels of the normal form, and each
            // of them must be a grey with equal red, green and blue.
            for (int y = 0; y < normal.height(); ++y) {
                for (int x = 0; x < normal.width(); ++x) {
                    const QRgb pixel = disabled.pixel(x, y);
                    EXPECT_EQ(qAlpha(normal.pixel(x, y)) > 0, qAlpha(pixel) > 0)
                        << glyph << set << " shape at " << x << "," << y;
                    if (qAlpha(pixel) > 0) {
                        EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
                            << glyph << set << " grey at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(ToolbarsTest, AHiddenToolbarStaysHiddenAtTheNextStart) {
    Start();
    EXPECT_TRUE(Toolbar()->isVisible());
    EXPECT_TRUE(Action("Toolbar1")->isChecked());
    // One trigger unchecks the item, hides the toolbar and clears the Visible field that the
    // window saves at exit.
    Action("Toolbar1")->trigger();
    EXPECT_FALSE(Toolbar()->isVisible());
    EXPECT_FALSE(Action("Toolbar1")->isChecked());
    EXPECT_FALSE(testing::WindowProbe::Settings(*window_).Toolbar971.Visible);
    // Hiding it leaves the layout following the window: the next resize widens the field.
    const int width = Edit1()->width();
    window_->resize(window_->width() + 120, window_->height());
    EXPECT_GT(Edit1()->width(), width);
    // The saved value exists only after Exit writes quantora.ini.
    Exit();
    EXPECT_EQ(ReadSetting("Toolbar971", "Visible"), "0");

    // The second start reads the 0 back, so the toolbar and its menu check start off.
    Start();
    EXPECT_FALSE(Toolbar()->isVisible());
    EXPECT_FALSE(Action("Toolbar1")->isChecked());
    EXPECT_FALSE(testing::WindowProbe::Settings(*window_).Toolbar971.Visible);
    // The category is still chosen from the tabs.
    auto* tabs = Find<CategoryTabBar>("TabControl1Tabs");
    EXPECT_TRUE(tabs->isVisible());
    // Index 1 is Mass, the second category the fixture wrote, and choosing it must update the
    // current category without the toolbar.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(testing::WindowProbe::Settings(*window_).AktualCate, "Mass");
    Action("Toolbar1")->trigger();
    EXPECT_TRUE(Toolbar()->isVisible());

    // The window's own toolbar menu and the preferences' visibility keep everything in step.
    Toolbar()->toggleViewAction()->trigger();
    EXPECT_FALSE(Toolbar()->isVisible());
    EXPECT_FALSE(Action("Toolbar1")->isChecked());
    EXPECT_FALSE(testing::WindowProbe::Settings(*window_).Toolbar971.Visible);
    // Setting the fields directly leaves the widgets unchanged until ApplyToolbarVisibility reads
    // them; that call also sets both menu checks.
    testing::WindowProbe::Settings(*window_).Toolbar971.Visible = true;
    testing::WindowProbe::Settings(*window_).Toolbar972.Visible = true;
    window_->ApplyToolbarVisibility();
    EXPECT_TRUE(Toolbar()->isVisible());
    EXPECT_TRUE(Recordbar()->isVisible());
    EXPECT_TRUE(Action("Toolbar1")->isChecked());
    EXPECT_TRUE(Action("Recordbar1")->isChecked());
    Exit();
    EXPECT_EQ(ReadSetting("Toolbar971", "Visible"), "1");
    EXPECT_EQ(ReadSetting("Toolbar972", "Visible"), "1");
}

// Where the user leaves a toolbar, the next start finds it.
TEST_F(ToolbarsTest, ToolbarPlacesAreRestoredAtTheNextStart) {
    struct Case {
        const char* name;
        const char* toolbar;
        // An empty area means the case floats the toolbar at the shared rectangle.
        std::optional<Qt::ToolBarArea> area; // none: floating
        const char* dock;
    };
    // One rectangle for every floating case, so the restored top-left corner can be compared
    // exactly.
    const QRect floating(320, 240, 330, 40);
    for (const Case& test :
         {Case{"main toolbar floating", "Toolbar971", std::nullopt, "nil"},
          Case{"main toolbar left", "Toolbar971", Qt::LeftToolBarArea, "Dock97left"},
          Case{"main toolbar bottom", "Toolbar971", Qt::BottomToolBarArea, "Dock97bottom"},
          Case{"record bar right", "Toolbar972", Qt::RightToolBarArea, "Dock97right"},
          Case{"record bar floating", "Toolbar972", std::nullopt, "nil"}}) {
        SCOPED_TRACE(test.name);
        // Removing the settings file gives each case the design layout, so a place saved by one
        // case cannot leak into the next.
        std::filesystem::remove(folder_ / "quantora.ini");
        Start();
        auto* bar = Find<QToolBar>(test.toolbar);
        // show() makes sure that Visible is saved as 1 whatever visibility the start gave the bar.
        bar->show();
        if (test.area) {
            // addToolBar on a bar the window already holds moves it to the given area.
            window_->addToolBar(*test.area, bar);
        } else {
            Docking().Float(bar, floating);
        }
        EXPECT_TRUE(bar->isVisible());
        Exit();
        // DockedTo holds the dock's name, or "nil" when the toolbar floats.
        EXPECT_EQ(ReadSetting(test.toolbar, "DockedTo"), test.dock);
        EXPECT_EQ(ReadSetting(test.toolbar, "Visible"), "1");

        // The second start must read the saved place back, not the design's.
        Start();
        // The bar is looked up again because the window from before Exit is gone.
        bar = Find<QToolBar>(test.toolbar);
        EXPECT_TRUE(bar->isVisible());
        if (test.area) {
            EXPECT_FALSE(bar->isFloating());
            EXPECT_EQ(window_->toolBarArea(bar), *test.area);
        } else {
            EXPECT_TRUE(bar->isFloating());
            EXPECT_EQ(bar->geometry().topLeft(), floating.topLeft());
            // The restored width must not cut buttons off: it is at least the size hint.
            EXPECT_GE(bar->width(), bar->sizeHint().width());
            // A floating toolbar can be closed by its own button; the menu item follows.
            auto* close =
                bar->findChild<QToolButton*>(QStringLiteral("Close") + QLatin1String(test.toolbar));
            ASSERT_NE(close, nullptr);
            close->click();
            EXPECT_FALSE(bar->isVisible());
            EXPECT_FALSE(
                Action(test.toolbar == std::string("Toolbar971") ? "Toolbar1" : "Recordbar1")
                    ->isChecked());
        }
        // The other toolbar keeps its place in the window design.
        auto* other =
            Find<QToolBar>(test.toolbar == std::string("Toolbar971") ? "Toolbar972" : "Toolbar971");
        // Moving one toolbar must not take the other out of the top area where the design puts it.
        EXPECT_EQ(window_->toolBarArea(other), Qt::TopToolBarArea);
        EXPECT_FALSE(other->isFloating());
        Exit();
    }
}

TEST_F(ToolbarsTest, BothToolbarsShareADockRowByRow) {
    // Both toolbars are in the bottom dock, the main toolbar on row 1 and the record bar on row 0.
    WriteSettings("[Toolbar971]\nVisible=1\nDockedTo=Dock97bottom\nDockRow=1\nDockPos=0\n"
                  "[Toolbar972]\nVisible=1\nDockedTo=Dock97bottom\nDockRow=0\nDockPos=0\n");
    Start();
    EXPECT_EQ(window_->toolBarArea(Toolbar()), Qt::BottomToolBarArea);
    EXPECT_EQ(window_->toolBarArea(Recordbar()), Qt::BottomToolBarArea);
    // Row 0 is the upper one.
    EXPECT_LT(Recordbar()->y(), Toolbar()->y());
    Exit();
    // The rows are written back as they were read.
    EXPECT_EQ(ReadSetting("Toolbar971", "DockRow"), "1");
    EXPECT_EQ(ReadSetting("Toolbar972", "DockRow"), "0");
}

// A dock this window does not have leaves the toolbar where the design puts it, with only
// its visibility applied.
TEST_F(ToolbarsTest, AnUnknownDockKeepsTheDesignPlace) {
    // An unknown dock name and an empty one must both fall back to the design.
    WriteSettings("[Toolbar971]\nVisible=1\nDockedTo=Dock97middle\n"
                  "[Toolbar972]\nVisible=1\nDockedTo=\n");
    Start();
    EXPECT_EQ(window_->toolBarArea(Toolbar()), Qt::TopToolBarArea);
    EXPECT_EQ(window_->toolBarArea(Recordbar()), Qt::TopToolBarArea);
    // In the design the record bar starts a new row below the main toolbar, whose own row is not
    // broken.
    EXPECT_FALSE(window_->toolBarBreak(Toolbar()));
    EXPECT_TRUE(window_->toolBarBreak(Recordbar()));
    EXPECT_TRUE(Recordbar()->isVisible());
    EXPECT_TRUE(Action("Recordbar1")->isChecked());
    EXPECT_TRUE(testing::WindowProbe::Settings(*window_).Toolbar972.Visible);
}

// Grabbing a toolbar holds the layout pass: the resizes of the drag are not the user's. When
// it is let go the layout runs once and the hold ends.
TEST_F(ToolbarsTest, DraggingAToolbarHoldsTheLayoutUntilItIsLetGo) {
    Start();
    // A point 3 pixels in from the left edge, halfway down the toolbar, where the press is meant
    // to grab the handle.
    const QPoint handle(3, Toolbar()->height() / 2);
    QTest::mousePress(Toolbar(), Qt::LeftButton, Qt::NoModifier, handle);
    const QRect before = Edit1()->geometry();
    // The resize happens while the button is still held, so the field must keep its geometry.
    window_->resize(window_->width() + 120, window_->height());
    EXPECT_EQ(Edit1()->geometry(), before) << "the field moved during the drag";
    QTest::mouseRelease(Toolbar(), Qt::LeftButton, Qt::NoModifier, handle);
    // The release runs the held layout once, and that pass picks up the 120 pixels added during
    // the drag.
    EXPECT_GT(Edit1()->width(), before.width());
    // Once it is let go, the next resize is the user's again.
    const int released = Edit1()->width();
    // Another 80 pixels after the release must reach the field at once, showing that the hold has
    // ended.
    window_->resize(window_->width() + 80, window_->height());
    EXPECT_GT(Edit1()->width(), released);
}

TEST_F(ToolbarsTest, TheCalculatorThatCannotStartIsReported) {
    // A CalcPath that cannot exist makes the start fail: one beep, then one message to the user.
    WriteSettings("[general]\nGeCaDefa=0\nCalcPath=/no/such/folder/calculator\n");
    Start();
    Action("Calculator1")->trigger();
    EXPECT_EQ(
        prompts_.Events(),
        (std::vector<testing::ScriptedPrompts::Event>{
            {Kind::Beep, ""}, {Kind::Information, "Unable to start the Calculator program."}}));

    // F12 in the quantity field and the toolbar button start it the same way.
    QTest::keyClick(Edit1(), Qt::Key_F12);
    qobject_cast<QToolButton*>(Toolbar()->widgetForAction(Action("Calculator1")))->click();
    // Texts keeps every message shown so far, so three equal ones come from the menu, the key and
    // the button.
    EXPECT_EQ(prompts_.Texts(), (Strings{"Unable to start the Calculator program.",
                                         "Unable to start the Calculator program.",
                                         "Unable to start the Calculator program."}));
}

TEST_F(ToolbarsTest, TheCalculatorStartsTheProgramTheSettingsName) {
    WriteSettings("[general]\nGeCaDefa=0\nCalcPath=/opt/My Tools/calc program\n");
    Start();
    Strings started;
    // The starter takes the place of launching a process: it records the program and reports
    // success, so no prompt appears.
    testing::WindowProbe::Calculator(*window_).SetStarter([&](const std::string& program) {
        started.push_back(program);
        return true;
    });
    Action("Calculator1")->trigger();
    // The path with spaces arrives whole, as one program name, not split into arguments.
    EXPECT_EQ(started, (Strings{"/opt/My Tools/calc program"}));
    EXPECT_TRUE(prompts_.Events().empty());
}

// Minimizing hides the window to the tray only when the icon shows, the user asked for it (the
// setting or the argument "tray") and the desktop has a notification area.
TEST_F(ToolbarsTest, MinimizingHidesToTheTrayOnlyWhenAskedAndPossible) {
    struct Case {
        const char* name;
        const char* settings;
        QStringList arguments;
        bool trayAvailable;
        bool iconShown;
        bool hidden;
    };
    for (const Case& test : {
             Case{"tray off, no argument", "", {}, true, false, false},
             Case{"tray on", "tray=1\n", {}, true, true, true},
             Case{"tray on, no notification area", "tray=1\n", {}, false, true, false},
             Case{"started with TRAY", "", {QStringLiteral("TRAY")}, true, true, true},
         }) {
        SCOPED_TRACE(test.name);
        WriteSettings(std::string("[general]\n") + test.settings);
        Start(test.arguments);
        // Availability is set after Start, so the icon's visibility depends only on the setting
        // and the argument, while minimizing uses this answer.
        TrayCommands().SetTrayAvailable([&] { return test.trayAvailable; });
        EXPECT_EQ(Tray()->isVisible(), test.iconShown);
        EXPECT_EQ(Tray()->toolTip().toStdString(), "Quantora");
        window_->showMinimized();
        // The hide to the tray comes after the minimize, hence the short wait before checking.
        QTest::qWait(20);
        EXPECT_EQ(window_->isHidden(), test.hidden);
        // When the window is not hidden, it must stay minimized rather than come back.
        if (!test.hidden) {
            EXPECT_TRUE(window_->isMinimized());
        }

        // A double click on the icon brings the window back in front.
        Q_EMIT Tray()->activated(QSystemTrayIcon::DoubleClick);
        EXPECT_TRUE(window_->isVisible());
        EXPECT_FALSE(window_->isMinimized());
        // Exit ends each case, so the next case starts a fresh window with its own settings.
        Exit();
    }
}

TEST_F(ToolbarsTest, AFloatingToolbarGoesToTheTrayWithTheWindowAndComesBack) {
    WriteSettings("[general]\ntray=1\n");
    Start();
    TrayCommands().SetTrayAvailable([] { return true; });
    QToolBar* bar = Toolbar();
    // The bar floats at a fixed place with its natural size before the window is minimized.
    Docking().Float(bar, QRect(QPoint(200, 300), bar->sizeHint()));
    ASSERT_TRUE(bar->isFloating());
    ASSERT_TRUE(bar->isVisible());

    window_->showMinimized();
    // Waits up to a second for the window to go to the tray.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->isHidden(); }, 1000));
    // The floating bar is hidden with the window, but its saved layout still marks it visible, so
    // it returns when the window does.
    EXPECT_FALSE(bar->isVisible()) << "left alone on the desktop";
    EXPECT_TRUE(Docking().LayoutOf(0).Visible) << "still shown, with the window";

    // A single click (Trigger) restores the window as well, not only a double click.
    Q_EMIT Tray()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isFloating());
    EXPECT_TRUE(Action("Toolbar1")->isChecked());
}

TEST_F(ToolbarsTest, MinimizeToTrayTogglesTheSettingAndTheIcon) {
    // The argument in lowercase is accepted like "TRAY" in the previous test.
    Start({QStringLiteral("tray")});
    EXPECT_TRUE(window_->StartedToTray());
    QAction* item = Action("MinimizetoTray1");
    // Starting with the argument leaves the menu check and the setting off.
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(testing::WindowProbe::Settings(*window_).tray);
    EXPECT_TRUE(Tray()->isVisible());
    // Toggling through the menu ends the started-to-tray state, and from then on the setting
    // decides alone.
    EXPECT_FALSE(window_->StartedToTray());
    item->trigger();
    EXPECT_FALSE(testing::WindowProbe::Settings(*window_).tray);
    EXPECT_FALSE(Tray()->isVisible());
    Exit();
    // The argument is never written back; only the toggled setting, now off, is saved.
    EXPECT_EQ(ReadSetting("general", "tray"), "0");

    // The setting brings the icon and the check at the next start.
    WriteSettings("[general]\ntray=1\n");
    Start();
    EXPECT_TRUE(Action("MinimizetoTray1")->isChecked());
    EXPECT_TRUE(Tray()->isVisible());
}

} // namespace
} // namespace quantora
