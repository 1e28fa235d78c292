#pragma once

#include "core/settings/toolbar_layout.h"

#include <QObject>

#include <array>

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace quantora {

class IniStore;
class WindowOperations;
struct SettingsRecord;
struct ToolbarFlags;

// The two docking toolbars, the main toolbar `Toolbar971` and the record bar `Toolbar972`:
// the view menu's "&Toolbar" and "Record&bar", the close button a floating toolbar carries,
// their place (an edge of the window, a row and a position in it, or a floating rectangle)
// restored from and saved to the settings file, and the hold on the window's layout pass while
// a toolbar is dragged to another place.
class ToolbarDocking : public QObject {
    Q_OBJECT
public:
    // The toolbars dock in `window`; their visibility is kept in `settings`, their places in
    // `store`. `outputList` is repainted after the record bar moved.
    ToolbarDocking(QMainWindow& window, WindowOperations& operations, SettingsRecord& settings,
                   IniStore& store, QToolBar* toolbar, QToolBar* recordbar, QWidget* outputList);

    QAction* Toolbar1 = nullptr;   // "&Toolbar"
    QAction* Recordbar1 = nullptr; // "Record&bar"

    // At the first showing: every toolbar goes where the settings file puts it; one the file
    // does not place keeps its place in the window design. The menu items and the settings
    // record then follow the toolbars' visibility.
    void RestoreLayout();
    // When the window closes: the toolbars' places as they are, before floating toolbars
    // are put away with the window.
    void CaptureLayout();
    // At exit, after the settings: writes the captured places (or the present ones).
    void SaveLayout();
    // Shows the toolbars as the settings record says and checks the menu items to match.
    void ApplyToolbarVisibility();

    // Floats a toolbar at this place of the screen, as dragging it out of the window does; it
    // takes the size that shows all its buttons.
    void Float(QToolBar* bar, const QRect& rectangle);
    // The layout keys of a toolbar as it stands now.
    ToolbarLayout LayoutOf(int index) const;

    // A floating toolbar is a window of its own: it goes to the tray with the main window and
    // comes back with it, and counts as shown meanwhile.
    void HideFloatingWithWindow();
    void ShowFloatingWithWindow();

protected:
    // Dragging a toolbar by its handle holds the layout pass until the toolbar is let go.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bar {
        QToolBar* toolbar = nullptr;
        QAction* item = nullptr;
        QAction* close = nullptr;
        const char* section = "";
        ToolbarLayout design;
        // What the file said, for the keys a docked toolbar does not change.
        ToolbarLayout last;
        bool hiddenWithWindow = false;
    };

    void AddCloseButton(Bar& bar);
    void ShowFromMenu(Bar& bar, bool visible);
    void SetVisible(Bar& bar, bool visible);
    void DockChanged(const Bar& bar);
    void UpdateCloseButton(const Bar& bar);
    ToolbarFlags& FlagsOf(const Bar& bar);

    QMainWindow& window_;
    WindowOperations& operations_;
    SettingsRecord& settings_;
    IniStore& store_;
    QWidget* outputList_;
    std::array<Bar, 2> bars_;
    bool dragging_ = false;
    bool captured_ = false;
    std::array<ToolbarLayout, 2> capturedLayouts_;
};

} // namespace quantora
