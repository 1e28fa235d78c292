/*
 * Builds the action-menu and edit-menu commands for the quantity and result fields, and keeps
 * their enabled state in step with focus, selection and clipboard. The constructor hooks three
 * sources of change: the application's focus changes, the clipboard's data changes, and an event
 * filter on both fields. Each source ends in UpdateEditCommands or UpdateCutCopy, which read the
 * focused widget and a cached clipboard flag. The click handlers act on whichever line edit has
 * the focus and then refresh that state.
 */
#include "ui/main/edit_commands.h"

#include "core/engine/conversion_engine.h"
#include "core/settings/category_memory.h"
#include "core/settings/settings_record.h"
#include "core/window/invert_conversion.h"
#include "ui/common/text_boundary.h"
#include "ui/main/window_operations.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>

namespace quantora {
namespace {

// A clipboard with no data at all counts the same as one holding no text.
bool ClipboardHoldsText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

} // namespace

EditCommands::EditCommands(QWidget& window, WindowOperations& operations,
                           const SettingsRecord& settings, IniStore& store,
                           const UnitsDatabase& database, const ConversionEngine& engine,
                           ConversionView& view, QLineEdit* edit1, QLineEdit* edit2)
    : QObject(&window), window_(window), operations_(operations), settings_(settings),
      store_(store), database_(database), engine_(engine), view_(view), edit1_(edit1),
      edit2_(edit2) {
    InvertConversion1 = MakeAction("InvertConversion1", QStringLiteral("&Invert Conversion"),
                                   QStringLiteral("Invert Conversion"));
    InvertConversion1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(InvertConversion1, &QAction::triggered, this, &EditCommands::InvertConversion1Click);

    ClearInputField1 =
        MakeAction("ClearInputField1", QStringLiteral("&Clear Input Field"), QString());
    ClearInputField1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(ClearInputField1, &QAction::triggered, this, &EditCommands::ClearInputField1Click);

    ClearConversionMemory1 =
        MakeAction("ClearConversionMemory1", QStringLiteral("Clea&r Conversion Memory"), QString());
    connect(ClearConversionMemory1, &QAction::triggered, this,
            &EditCommands::ClearConversionMemory1Click);

    Cut1 = MakeAction("Cut1", QStringLiteral("Cu&t"), QStringLiteral("Cut"));
    Cut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(Cut1, &QAction::triggered, this, &EditCommands::Cut1Click);

    Copy1 = MakeAction("Copy1", QStringLiteral("&Copy"), QStringLiteral("Copy"));
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(Copy1, &QAction::triggered, this, &EditCommands::Copy1Click);

    Paste1 = MakeAction("Paste1", QStringLiteral("&Paste"), QStringLiteral("Paste"));
    Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(Paste1, &QAction::triggered, this, &EditCommands::Paste1Click);

    SelectAll1 = MakeAction("SelectAll1", QStringLiteral("Se&lect all"), QString());
    connect(SelectAll1, &QAction::triggered, this, &EditCommands::SelectAll1Click);

    // Stands in for the clipboard viewer chain: the clipboard tells every change, also those
    // made by other programs.
    clipboardHasText_ = ClipboardHoldsText();
    // The flag is read once above and then only on a change, so UpdateEditCommands works from the
    // cached value instead of asking the clipboard each time.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &EditCommands::ClipboardChanged);
    // Only the newly focused widget matters; the one losing the focus is ignored.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
    // Both fields are watched: the filter tracks selection changes in the quantity field and keeps
    // either field's selection when the menu bar takes the focus.
    edit1_->installEventFilter(this);
    edit2_->installEventFilter(this);
}

std::vector<QAction*> EditCommands::Commands() const {
    return {InvertConversion1, ClearInputField1, ClearConversionMemory1, Cut1, Copy1, Paste1,
            SelectAll1};
}

QAction* EditCommands::MakeAction(const char* name, const QString& caption, const QString& hint) {
    auto* action = new QAction(caption, &window_);
    action->setObjectName(QLatin1String(name));
    // With no hint the tooltip stays unset, and Qt then shows the action's text instead.
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
    }
    return action;
}

// ---------------------------------------------------------------------------------------------
// Enabled state

void EditCommands::FocusChanged(QWidget* now) {
    // Only the main window's own controls count: a modal dialog's fields leave the commands
    // as they are, and so do the menus, which take the focus only to be walked by keyboard.
    if (now == nullptr || QApplication::activeWindow() != &window_ || now->window() != &window_ ||
        qobject_cast<QMenuBar*>(now) != nullptr) {
        return;
    }
    UpdateEditCommands();
}

void EditCommands::SetCutCopy(bool enabled) {
    Cut1->setEnabled(enabled);
    Copy1->setEnabled(enabled);
}

void EditCommands::UpdateEditCommands() {
    // While another window is active, such as a modal dialog, the commands keep their state.
    if (QApplication::activeWindow() != &window_) {
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused == edit1_) {
        Paste1->setEnabled(clipboardHasText_);
        SelectAll1->setEnabled(true);
        SetCutCopy(edit1_->hasSelectedText());
    } else if (focused == edit2_) {
        Paste1->setEnabled(false);
        Cut1->setEnabled(false);
        Copy1->setEnabled(true);
        SelectAll1->setEnabled(true);
    } else if (qobject_cast<QLineEdit*>(focused) == nullptr) {
        SetCutCopy(false);
        Paste1->setEnabled(false);
        SelectAll1->setEnabled(false);
    }
}

void EditCommands::UpdateCutCopy() {
    SetCutCopy(edit1_->hasSelectedText());
}

void EditCommands::ClipboardChanged() {
    clipboardHasText_ = ClipboardHoldsText();
    UpdateEditCommands();
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event) {
    // The selection in the quantity field changes by keyboard or mouse, so Cut and Copy are
    // checked again once a key or a button is released.
    if (watched == edit1_ &&
        (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)) {
        UpdateCutCopy();
    }
    // A field would drop its selection when the menu bar takes the focus for the keyboard;
    // the edit menu must still find it there.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        // Returning true swallows the focus-out, so the field never learns that it lost the focus
        // and keeps its selection.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The commands

void EditCommands::InvertConversion1Click() {
    // The result text is passed in code page 1252 together with the last conversion; the outcome
    // decides whether to go on and what quantity, if any, to put in.
    const InvertOutcome outcome = InvertConversion(
        view_, settings_.AktualCate, settings_, engine_.LastConversion(), ToCp1252(edit2_->text()));
    if (!outcome.proceed) {
        return;
    }
    // Without a new quantity the field keeps its text, yet the conversion still runs again.
    if (outcome.quantity) {
        edit1_->setText(FromCp1252(*outcome.quantity));
    }
    operations_.ConvertIfReady();
}

void EditCommands::ClearInputField1Click() {
    edit1_->clear();
    operations_.ConvertIfReady();
}

void EditCommands::ClearConversionMemory1Click() {
    // Everything stored is forgotten first; the steps below then set up what the category switch
    // writes back.
    ClearAllCategoryMemory(store_, database_);
    operations_.SelectInputRow(0);
    operations_.SelectOutputRow(0);
    edit1_->clear();
    // Switching writes the memory of the category that was current, so it remembers its
    // first units and an empty quantity.
    operations_.ChooseFirstCategory();
}

QLineEdit* EditCommands::FocusedField() const {
    // Null when the focus is on anything but a line edit, or on no widget at all; the handlers
    // below then do nothing.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

void EditCommands::Cut1Click() {
    if (QLineEdit* field = FocusedField()) {
        field->cut();
        // Cutting removes the selection, so Cut and Copy turn off again.
        UpdateEditCommands();
    }
}

void EditCommands::Copy1Click() {
    if (QLineEdit* field = FocusedField()) {
        field->copy();
    }
}

void EditCommands::Paste1Click() {
    QLineEdit* field = FocusedField();
    if (field != nullptr && clipboardHasText_ && !field->isReadOnly()) {
        // A one-line field takes the text up to its first line break, so that a number copied
        // with its line end still reads.
        const QString text = QGuiApplication::clipboard()->text();
        // Example: "12.5" followed by a line break finds the break at index 4 and inserts "12.5";
        // text without a break gives -1, and left(-1) inserts the whole text.
        field->insert(text.left(text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")))));
        UpdateEditCommands();
    }
}

void EditCommands::SelectAll1Click() {
    if (QLineEdit* field = FocusedField()) {
        // Selecting everything may enable Cut and Copy, so the state is worked out again.
        field->selectAll();
        UpdateEditCommands();
    }
}

} // namespace quantora
