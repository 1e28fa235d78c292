#pragma once

#include "core/window/trecording.h"

#include <QKeySequence>
#include <QObject>

#include <initializer_list>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QToolBar;
class QWidget;

namespace quantora {

class ConversionEngine;
class ConversionView;
class WindowOperations;
struct SettingsRecord;

// The record and its commands: the record menu's actions and the record bar `Toolbar972`
// ("Recordbar") that carries them, the toggle button showing the record as its hint, and the
// automatic adding of the shown conversion while recording is on. What goes on the clipboard
// is plain text with CR LF between the lines.
class RecordingBar : public QObject {
    Q_OBJECT
public:
    // `window` is the conversion window the actions and the bar belong to; `lists` are the unit
    // lists whose character keys add the conversion while recording. Copy All Conversions
    // converts into every category through `engine` and `settings`.
    RecordingBar(QWidget& window, const WindowOperations& operations, SettingsRecord& settings,
                 ConversionEngine& engine, const ConversionView& view, QLineEdit* edit2,
                 std::initializer_list<QWidget*> lists);

    QAction* Record1 = nullptr; // the check item and the toggle button
    QAction* AddItem1 = nullptr;
    QAction* RemoveLastItem1 = nullptr;
    QAction* DeleteAllItems1 = nullptr;
    QAction* CopyConversion1 = nullptr;
    QAction* CopyAllConversions1 = nullptr;
    QAction* CopyRecord1 = nullptr;

    // All of them, for the menus.
    std::vector<QAction*> Commands() const;

    // The record bar, for the window to dock.
    QToolBar* Toolbar() const { return toolbar_; }
    const trecording& Recording() const { return recording_; }

    // The shown conversion as one line of the record.
    std::string ConversionText() const;
    // Enter in the quantity field: while recording, the conversion joins the record.
    void QuantityEnter();

    void Record1Click(bool on);
    void AddItem1Click();
    void RemoveLastItem1Click();
    void DeleteAllItems1Click();
    void CopyConversion1Click();
    void CopyAllConversions1Click();
    void CopyRecord1Click();

protected:
    // Character keys in the unit lists, before the list moves its selection.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                        const QString& hint);
    void AddItem(const std::string& text);
    void UpdateHint();

    QWidget& window_;
    const WindowOperations& operations_;
    SettingsRecord& settings_;
    ConversionEngine& engine_;
    const ConversionView& view_;
    QLineEdit* edit2_;
    trecording recording_;
    QToolBar* toolbar_ = nullptr;
};

} // namespace quantora
