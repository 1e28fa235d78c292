/*
 * Turns the command tables into Qt actions, menus and the main toolbar. CreateWindowCommands makes
 * one action per row of the window's own table, parents it to the window and keys it by object
 * name. Helpers add their actions under the same kind of names through AddCommands. BuildMenus and
 * FillToolbar then walk the menu and toolbar tables, so they must run after every action is in the
 * map: a name the map lacks is skipped without error.
 */
#include "ui/main/main_menus.h"

#include "ui/main/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <string_view>

namespace quantora {
namespace {

// The tables write separators as "-", so no command may have that object name.
bool IsSeparator(std::string_view name) {
    return name == "-";
}

// Gives null for a name that is not in the map, so the menus and the toolbar leave out commands
// that were never made.
QAction* ActionOf(const CommandActions& actions, std::string_view name) {
    const auto found = actions.find(name);
    return found != actions.end() ? found->second : nullptr;
}

} // namespace

// A friend of the window: the rows reach the handlers the window keeps to itself.
const std::vector<WindowCommand>& WindowCommands() {
    // The table is built on the first call and kept afterwards. Its lambdas capture nothing, so
    // each one converts to the plain function pointer that the row holds.
    static const std::vector<WindowCommand> commands = {
        {"CreateConversionTable1", "Create Conversion &Table", "Ctrl+T", "Create Convesion Table",
         false, [](TForm1& window, bool) { window.CreateConversionTable1Click(); }},
        {"ConvertList1", "Convert &List...", "", "", false,
         [](TForm1& window, bool) { window.ConvertList1Click(); }},
        {"ManageUnitsandCategories1", "Mana&ge Units and Categories...", "F4", "", false,
         [](TForm1& window, bool) { window.ManageUnitsandCategories1Click(); }},
        {"Preferences1", "&Preferences...", "", "Preferences", false,
         [](TForm1& window, bool) { window.Preferences1Click(); }},
        {"Find1", "&Find...", "Ctrl+F", "Find dialog", false,
         [](TForm1& window, bool) { window.Find1Click(); }},
        {"ExportDatabasePalm1", "&Export Database (Palm) ...", "", "", false,
         [](TForm1& window, bool) { window.ExportDatabasePalm1Click(); }},
        {"Exit1", "E&xit", "", "", false, [](TForm1& window, bool) { window.close(); }},
        {"Units1", "&Units...", "", "Custom Units", false,
         [](TForm1& window, bool) { window.Units1Click(); }},
        {"Categories1", "&Categories...", "", "Custom Categories", false,
         [](TForm1& window, bool) { window.Categories1Click(); }},
        {"ShowAllResults1", "&Show All Results", "F6", "Show All Results", true,
         [](TForm1& window, bool on) { window.ShowAllResults1Click(on); }},
        {"ShowHidden1", "Show &Hidden", "F3", "", true,
         [](TForm1& window, bool on) { window.ShowHidden1Click(on); }},
        {"Calculator1", "&Calculator", "F12", "Calculator", false,
         [](TForm1& window, bool) { window.Calculator1Click(); }},
        {"SortUnits1", "Sort Units", "", "Sort Units", true,
         [](TForm1& window, bool on) { window.SortUnitsClick(on); }},
    };
    return commands;
}

const std::vector<MenuOfCommands>& MainMenus() {
    // Menus appear on the bar in this order, and each one lists its commands by object name. Names
    // such as TipoftheDay1 or About1 belong to actions that a helper makes, not to rows of the
    // window's own table.
    static const std::vector<MenuOfCommands> menus = {
        {"&Action",
         "Action1",
         {"InvertConversion1", "ClearInputField1", "ClearConversionMemory1", "-",
          "CreateConversionTable1", "ConvertList1", "ManageUnitsandCategories1", "-",
          "Preferences1", "Find1", "-", "ExportDatabasePalm1", "-", "Exit1"}},
        {"&Edit", "EditMenu1", {"Cut1", "Copy1", "Paste1", "-", "SelectAll1"}},
        {"&Record",
         "RecordMenu1",
         {"Record1", "-", "AddItem1", "RemoveLastItem1", "DeleteAllItems1", "-", "CopyConversion1",
          "CopyAllConversions1", "CopyRecord1"}},
        {"&View",
         "View1",
         {"Units1", "Categories1", "-", "ShowAllResults1", "ShowHidden1", "-", "MinimizetoTray1",
          "-", "Toolbar1", "Recordbar1", "-", "Explanation1"}},
        {"&Help",
         "Help1",
         {"TipoftheDay1", "-", "HelpTopics1", "-", "Calculator1", "MetricPrefixes1", "-",
          "About1"}},
    };
    return menus;
}

const std::vector<const char*>& MainToolbarCommands() {
    // The first entry is a separator. It sets these commands apart from the category button, which
    // CreateMenusAndToolbar puts on the toolbar before FillToolbar runs.
    static const std::vector<const char*> commands = {"-",
                                                      "InvertConversion1",
                                                      "Units1",
                                                      "Categories1",
                                                      "CreateConversionTable1",
                                                      "-",
                                                      "Cut1",
                                                      "Copy1",
                                                      "Paste1",
                                                      "-",
                                                      "Find1",
                                                      "Preferences1",
                                                      "ShowAllResults1",
                                                      "SortUnits1",
                                                      "-",
                                                      "Calculator1",
                                                      "HelpTopics1"};
    return commands;
}

CommandActions CreateWindowCommands(TForm1& window) {
    CommandActions actions;
    for (const WindowCommand& command : WindowCommands()) {
        // Each action is parented to the window, so the window deletes it, and the raw pointers in
        // the map need no freeing.
        auto* action = new QAction(QString::fromLatin1(command.caption), &window);
        action->setObjectName(QLatin1String(command.objectName));
        // A row with an empty shortcut gets none. A text such as "Ctrl+T" is read as portable
        // text, so it does not depend on the keyboard's language.
        if (*command.shortcut != '\0') {
            action->setShortcut(
                QKeySequence(QString::fromLatin1(command.shortcut), QKeySequence::PortableText));
        }
        if (*command.hint != '\0') {
            action->setToolTip(QString::fromLatin1(command.hint));
        }
        action->setCheckable(command.checkable);
        // The function pointer is copied into the connection. The window, as its context, ends the
        // connection when the window goes away. A checkable action passes its new checked state;
        // other actions pass false.
        QObject::connect(action, &QAction::triggered, &window,
                         [&window, run = command.run](bool checked) { run(window, checked); });
        // emplace leaves an existing entry in place. With two rows of the same name, only the
        // first action can reach the menus and the toolbar.
        actions.emplace(command.objectName, action);
    }
    return actions;
}

void AddCommands(CommandActions& actions, const std::vector<QAction*>& commands) {
    for (QAction* action : commands) {
        // Keyed by the action's object name, so a helper's action appears only where a table lists
        // that exact name. A name already in the map keeps its first action.
        actions.emplace(action->objectName().toStdString(), action);
    }
}

void BuildMenus(QMenuBar& menuBar, const CommandActions& actions) {
    for (const MenuOfCommands& table : MainMenus()) {
        QMenu* menu = menuBar.addMenu(QString::fromLatin1(table.caption));
        menu->setObjectName(QLatin1String(table.objectName));
        for (const char* name : table.commands) {
            // A name with no action is passed over, while the separators around it are still
            // added.
            if (IsSeparator(name)) {
                menu->addSeparator();
            } else if (QAction* action = ActionOf(actions, name)) {
                menu->addAction(action);
            }
        }
    }
}

void FillToolbar(QToolBar& toolbar, const CommandActions& actions) {
    for (const char* name : MainToolbarCommands()) {
        if (IsSeparator(name)) {
            // The toolbar follows the same rules as the menus: "-" adds a separator, and an
            // unknown name adds nothing.
            toolbar.addSeparator();
        } else if (QAction* action = ActionOf(actions, name)) {
            toolbar.addAction(action);
        }
    }
}

} // namespace quantora
