/*
 * Builds the recording commands as window actions with shortcuts, puts them on a hidden toolbar
 * and watches the unit lists for typed keys. Every command works through the trecording member:
 * adding the shown conversion, removing or clearing items, and copying one conversion, all
 * categories' conversions or the whole record to the clipboard. After each change to the record,
 * the Record action's tooltip is refreshed from the record's hint. While recording is on, a typed
 * character in a list or Enter in the quantity field adds the conversion.
 */
#include "ui/main/recording_bar.h"

#include "core/engine/conversion_engine.h"
#include "core/settings/settings_record.h"
#include "core/window/recording_texts.h"
#include "ui/common/text_boundary.h"
#include "ui/main/window_operations.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

namespace quantora {
namespace {

// Record texts are kept as std::string and are turned into QString through FromCp1252 only when
// they reach the clipboard.
void PutOnClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(FromCp1252(text));
}

} // namespace

RecordingBar::RecordingBar(QWidget& window, const WindowOperations& operations,
                           SettingsRecord& settings, ConversionEngine& engine,
                           const ConversionView& view, QLineEdit* edit2,
                           std::initializer_list<QWidget*> lists)
    : QObject(&window), window_(window), operations_(operations), settings_(settings),
      engine_(engine), view_(view), edit2_(edit2) {
    // Record is checkable; its toggled signal passes the new state to Record1Click. It gets no
    // tooltip here because UpdateHint sets it from the record.
    Record1 = MakeAction("Record1", QStringLiteral("&Record"), QKeySequence(Qt::CTRL | Qt::Key_R),
                         QString());
    Record1->setCheckable(true);
    connect(Record1, &QAction::toggled, this, &RecordingBar::Record1Click);
    AddItem1 = MakeAction("AddItem1", QStringLiteral("&Add Item"),
                          QKeySequence(Qt::CTRL | Qt::Key_A), QStringLiteral("Add Item"));
    connect(AddItem1, &QAction::triggered, this, &RecordingBar::AddItem1Click);
    RemoveLastItem1 =
        MakeAction("RemoveLastItem1", QStringLiteral("Re&move Last Item"),
                   QKeySequence(Qt::CTRL | Qt::Key_M), QStringLiteral("Remove Last Item"));
    connect(RemoveLastItem1, &QAction::triggered, this, &RecordingBar::RemoveLastItem1Click);
    DeleteAllItems1 =
        MakeAction("DeleteAllItems1", QStringLiteral("&Delete All Items"),
                   QKeySequence(Qt::CTRL | Qt::Key_D), QStringLiteral("Delete All Items"));
    connect(DeleteAllItems1, &QAction::triggered, this, &RecordingBar::DeleteAllItems1Click);
    CopyConversion1 =
        MakeAction("CopyConversion1", QStringLiteral("&Copy Conversion"), QKeySequence(Qt::Key_F5),
                   QStringLiteral("Copy Conversion to Clipboard"));
    connect(CopyConversion1, &QAction::triggered, this, &RecordingBar::CopyConversion1Click);
    CopyAllConversions1 = MakeAction("CopyAllConversions1", QStringLiteral("Copy A&ll Conversions"),
                                     QKeySequence(Qt::CTRL | Qt::Key_L),
                                     QStringLiteral("Copy All Conversions to Clipboard"));
    connect(CopyAllConversions1, &QAction::triggered, this,
            &RecordingBar::CopyAllConversions1Click);
    CopyRecord1 =
        MakeAction("CopyRecord1", QStringLiteral("C&opy Record"),
                   QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Copy Record to Clipboard"));
    connect(CopyRecord1, &QAction::triggered, this, &RecordingBar::CopyRecord1Click);

    // The actions are parented to the window rather than to the toolbar, so the menus can share
    // them. The toolbar carries the object name Toolbar972.
    toolbar_ = new QToolBar(QStringLiteral("Recordbar"), &window_);
    toolbar_->setObjectName(QStringLiteral("Toolbar972"));
    toolbar_->addAction(AddItem1);
    toolbar_->addAction(RemoveLastItem1);
    toolbar_->addAction(DeleteAllItems1);
    toolbar_->addSeparator();
    toolbar_->addAction(CopyConversion1);
    toolbar_->addAction(CopyAllConversions1);
    toolbar_->addAction(CopyRecord1);
    toolbar_->addSeparator();
    toolbar_->addAction(Record1);
    // The window design keeps the record bar hidden until the settings file shows it.
    toolbar_->hide();
    UpdateHint();

    // Filters go on the lists only; Enter in the quantity field reaches the record through
    // QuantityEnter instead.
    for (QWidget* list : lists) {
        list->installEventFilter(this);
    }
}

std::vector<QAction*> RecordingBar::Commands() const {
    return {Record1,         AddItem1,        RemoveLastItem1,
            DeleteAllItems1, CopyConversion1, CopyAllConversions1,
            CopyRecord1};
}

QAction* RecordingBar::MakeAction(const char* name, const QString& caption,
                                  const QKeySequence& shortcut, const QString& hint) {
    auto* action = new QAction(caption, &window_);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // An empty hint leaves the tooltip unset, and Qt then falls back to the action's text.
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
    }
    return action;
}

std::string RecordingBar::ConversionText() const {
    // The line is built from the view, the current category in the settings, the result field's
    // text converted to CP1252, and whether the engine's quantity carries units.
    return quantora::ConversionText(view_, settings_.AktualCate, ToCp1252(edit2_->text()),
                                    engine_.QuantityHasUnits());
}

void RecordingBar::UpdateHint() {
    // A tooltip breaks lines at line feeds; the record's carriage returns would show.
    QString hint = FromCp1252(recording_.Hint());
    hint.remove(QLatin1Char('\r'));
    Record1->setToolTip(hint);
}

void RecordingBar::AddItem(const std::string& text) {
    // The hint is refreshed only when the record reports that it took the item.
    if (recording_.AddItem(text)) {
        UpdateHint();
    }
}

void RecordingBar::QuantityEnter() {
    if (recording_.RecordingOn()) {
        AddItem(ConversionText());
    }
}

bool RecordingBar::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the list handles the key, so the recorded line is the conversion
    // shown before the key moves the selection. Returning the base result, which is false, still
    // lets the list act on the key.
    if (event->type() == QEvent::KeyPress && recording_.RecordingOn()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves the focus on; only keys that type a character record.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            AddItem(ConversionText());
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The commands

void RecordingBar::Record1Click(bool on) {
    recording_.SetRecordingOn(on);
}

void RecordingBar::AddItem1Click() {
    AddItem(ConversionText());
}

void RecordingBar::RemoveLastItem1Click() {
    if (recording_.RemoveLastItem()) {
        UpdateHint();
    }
}

void RecordingBar::DeleteAllItems1Click() {
    recording_.DeleteAllItems();
    // Clearing always refreshes the hint, even when the record was already empty.
    UpdateHint();
}

void RecordingBar::CopyConversion1Click() {
    PutOnClipboard(ConversionText());
}

void RecordingBar::CopyAllConversions1Click() {
    // An empty collected text leaves the clipboard untouched.
    const std::string text =
        CollectAllConversions(engine_, settings_, view_, operations_.CategoryReady());
    if (!text.empty()) {
        PutOnClipboard(text);
    }
}

void RecordingBar::CopyRecord1Click() {
    // An empty record leaves the clipboard as it was.
    if (!recording_.Empty()) {
        PutOnClipboard(recording_.Text());
    }
}

} // namespace quantora
