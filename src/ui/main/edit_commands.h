#pragma once

#include <QObject>

#include <vector>

class QAction;
class QLineEdit;

namespace quantora {

class ConversionEngine;
class ConversionView;
class IniStore;
class UnitsDatabase;
class WindowOperations;
struct SettingsRecord;

// The commands that work on the quantity and the result field: Invert Conversion, Clear Input
// Field and Clear Conversion Memory of the action menu, and Cut, Copy, Paste and Select all of
// the edit menu. The actions are the window's to place in menus and on the toolbar; their
// enabled state follows the focused control while the window is active, and Paste follows the
// clipboard, also when other programs change it.
class EditCommands : public QObject {
    Q_OBJECT
public:
    // `window` is the conversion window the actions belong to; Clear Conversion Memory forgets
    // what `store` keeps of the categories of `database`.
    EditCommands(QWidget& window, WindowOperations& operations, const SettingsRecord& settings,
                 IniStore& store, const UnitsDatabase& database, const ConversionEngine& engine,
                 ConversionView& view, QLineEdit* edit1, QLineEdit* edit2);

    QAction* InvertConversion1 = nullptr;
    QAction* ClearInputField1 = nullptr;
    QAction* ClearConversionMemory1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* SelectAll1 = nullptr;

    // All of them, for the menus and the toolbar.
    std::vector<QAction*> Commands() const;

    bool ClipboardHasText() const { return clipboardHasText_; }

    // The enabled state of Cut, Copy, Paste and Select all from the focused control.
    void UpdateEditCommands();
    // Cut and Copy from the selection in the quantity field.
    void UpdateCutCopy();

    void InvertConversion1Click();
    void ClearInputField1Click();
    void ClearConversionMemory1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void SelectAll1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint);
    void FocusChanged(QWidget* now);
    void ClipboardChanged();
    void SetCutCopy(bool enabled);
    // The focused control if it is a text field.
    QLineEdit* FocusedField() const;

    QWidget& window_;
    WindowOperations& operations_;
    const SettingsRecord& settings_;
    IniStore& store_;
    const UnitsDatabase& database_;
    const ConversionEngine& engine_;
    ConversionView& view_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    bool clipboardHasText_ = false;
};

} // namespace quantora
