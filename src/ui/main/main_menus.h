#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMenuBar;
class QToolBar;

namespace quantora {

class TForm1;

// The menus and the main toolbar of the conversion window as tables. The window's own
// commands are made here from their rows; the command helpers (edit, record, help, tray,
// docking) make theirs, and every command then takes its place in the menus and on the
// toolbar by its object name.

// A command of the window itself: what its action shows and what it runs.
struct WindowCommand {
    const char* objectName;
    const char* caption;
    const char* shortcut; // portable text ("Ctrl+T"); empty for none
    const char* hint;     // the tool tip the toolbar shows; empty for none
    bool checkable;
    void (*run)(TForm1& window, bool checked);
};
const std::vector<WindowCommand>& WindowCommands();

// A menu of the menu bar with its commands by object name; "-" is a separator.
struct MenuOfCommands {
    const char* caption;
    const char* objectName;
    std::vector<const char*> commands;
};
const std::vector<MenuOfCommands>& MainMenus();

// The main toolbar after the category button, by object name; "-" is a separator.
const std::vector<const char*>& MainToolbarCommands();

// The actions of all commands by object name.
using CommandActions = std::map<std::string, QAction*, std::less<>>;

// Makes the window's own commands as actions of the window, each connected to what it runs.
CommandActions CreateWindowCommands(TForm1& window);
// Adds commands made elsewhere under their object names.
void AddCommands(CommandActions& actions, const std::vector<QAction*>& commands);
// Adds the menus to the menu bar and the commands to the toolbar, as the tables list them.
void BuildMenus(QMenuBar& menuBar, const CommandActions& actions);
void FillToolbar(QToolBar& toolbar, const CommandActions& actions);

} // namespace quantora
