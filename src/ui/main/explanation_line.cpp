#include "ui/main/explanation_line.h"

#include "core/engine/conversion_engine.h"
#include "core/engine/explanation.h"
#include "core/settings/settings_record.h"
#include "ui/common/text_boundary.h"
#include "ui/main/conversion_controls.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace quantora {
namespace {

// Red that reads on the field's own background: dark on a light theme, light on a dark one.
QColor ErrorColour(const QPalette& palette) {
    const bool darkBackground = palette.color(QPalette::Base).lightness() < 128;
    return darkBackground ? QColor(255, 128, 128) : QColor(180, 0, 0);
}

} // namespace

ExplanationLine::ExplanationLine(QWidget& window, SettingsRecord& settings,
                                 const ConversionEngine& engine, const ConversionView& view,
                                 ConversionControls& controls)
    : QObject(&window), settings_(settings), engine_(engine), view_(view), controls_(controls) {
    Explanation1 = new QAction(QStringLiteral("&Explanation"), &window);
    Explanation1->setObjectName(QStringLiteral("Explanation1"));
    Explanation1->setCheckable(true);
    connect(Explanation1, &QAction::triggered, this, [this](bool on) { Explanation1Click(on); });
    errorMark_ = new QAction(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning),
                             QString(), this);
    errorMark_->setObjectName(QStringLiteral("ResultErrorMark"));
    controls_.ExplanationLabel->installEventFilter(this);
}

// The text can be selected with the mouse. A label whose text is selectable lays it out as a
// document at every change, which would cost each keystroke more than working the explanation
// out; so it becomes selectable when the mouse comes over it, and stays so while it holds a
// selection.
bool ExplanationLine::eventFilter(QObject* watched, QEvent* event) {
    // Only the label is watched. Its destructor still sends events, when the label is no more
    // than a plain widget and the controls may be gone: the cast then finds no label.
    auto* label = qobject_cast<QLabel*>(watched);
    if (label != nullptr && event->type() == QEvent::Enter) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    } else if (label != nullptr && event->type() == QEvent::Leave && !label->hasSelectedText()) {
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    return QObject::eventFilter(watched, event);
}

void ExplanationLine::ApplySetting() {
    Explanation1->setChecked(settings_.explanation);
    controls_.ShowExplanation(settings_.explanation);
}

void ExplanationLine::Explanation1Click(bool on) {
    settings_.explanation = on;
    Explanation1->setChecked(on);
    controls_.ShowExplanation(on);
    Refresh();
}

void ExplanationLine::Refresh() {
    ShowRefused(engine_.LastReadingSource() == ReadingSource::Refused);
    if (!settings_.explanation) {
        return;
    }
    const Explanation explanation = Explain(engine_, view_, settings_);
    std::string text;
    for (const std::string& line : explanation.Lines) {
        text += text.empty() ? line : "; " + line;
    }
    if (!explanation.Note.empty()) {
        text += text.empty() ? explanation.Note : "\n" + explanation.Note;
    }
    controls_.SetExplanation(FromCp1252(text));
}

void ExplanationLine::ShowRefused(bool refused) {
    if (refused == refusedShown_) {
        return;
    }
    refusedShown_ = refused;
    QLineEdit* result = controls_.Edit2;
    QPalette colours = result->palette();
    if (refused) {
        normalText_ = colours.color(QPalette::Text);
        colours.setColor(QPalette::Text, ErrorColour(colours));
        result->addAction(errorMark_, QLineEdit::LeadingPosition);
    } else {
        colours.setColor(QPalette::Text, normalText_);
        result->removeAction(errorMark_);
    }
    result->setPalette(colours);
}

} // namespace quantora
