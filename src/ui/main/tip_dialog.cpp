/*
 * Builds the Tip of the Day dialog and the two ways it opens. TipDialog holds the current tip
 * index, which Next Tip advances through NextTip, and the start option, which only Close takes
 * from the check box. ShowTipOfTheDay seeds the dialog from settings.tipbox and a random tip, runs
 * it modally over its parent and writes the option back. ShowTipAtFirstPaint leaves a
 * FirstPaintTip on the window, which waits for the first paint and then calls ShowTipOfTheDay once
 * if tipbox is set.
 */
#include "ui/main/tip_dialog.h"

#include "core/settings/settings_record.h"
#include "core/window/tip_texts.h"
#include "ui/common/text_boundary.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace quantora {
namespace {

// A light bulb in the palette's tones, so it reads on light and dark themes.
QPixmap BulbPicture(const QPalette& palette) {
    QPixmap picture(32, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1.5));
    painter.setBrush(QColor(255, 221, 87));
    // The glass swells from the neck at x 11 and 21 out to x 3 and 29, so the neck meets the
    // 10-pixel-wide base drawn from y 28.
    QPainterPath glass;
    glass.moveTo(11, 27);
    glass.cubicTo(11, 21, 3, 19, 3, 12);
    glass.cubicTo(3, 6, 9, 1.5, 16, 1.5);
    glass.cubicTo(23, 1.5, 29, 6, 29, 12);
    glass.cubicTo(29, 19, 21, 21, 21, 27);
    glass.closeSubpath();
    painter.drawPath(glass);
    painter.setBrush(palette.color(QPalette::Mid));
    painter.drawRoundedRect(QRectF(11, 28, 10, 8), 2, 2);
    painter.drawLine(QPointF(11, 31), QPointF(21, 31));
    painter.drawLine(QPointF(11, 34), QPointF(21, 34));
    return picture;
}

// Waits for the first paint of the window, then shows the tips once.
class FirstPaintTip : public QObject {
public:
    FirstPaintTip(QWidget& window, SettingsRecord& settings)
        : QObject(&window), window_(window), settings_(settings) {
        // Parented to the window, the filter is destroyed with it even if no paint ever arrives.
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            // Removing the filter at the first paint keeps later paints from queueing more
            // dialogs.
            window_.removeEventFilter(this);
            // Outside the paint, so the window is complete behind the modal dialog.
            QTimer::singleShot(0, this, [this] {
                // tipbox is read when the timer fires, not when the filter was installed.
                if (settings_.tipbox) {
                    ShowTipOfTheDay(&window_, settings_, ClockSeededRandom());
                }
                deleteLater();
            });
        }
        // Returning false lets the paint go on to the window.
        return false;
    }

private:
    QWidget& window_;
    SettingsRecord& settings_;
};

} // namespace

TipDialog::TipDialog(QWidget* parent, bool showAtStart, int firstTip)
    : QDialog(parent), tip_(firstTip), showAtStart_(showAtStart) {
    setObjectName(QStringLiteral("TipDialog"));
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto* bulb = new QLabel(this);
    bulb->setPixmap(BulbPicture(palette()));
    bulb->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    TipLabel = new QLabel(this);
    TipLabel->setObjectName(QStringLiteral("TipLabel"));
    TipLabel->setWordWrap(true);
    // Plain text keeps any markup-like characters in a tip from being interpreted.
    TipLabel->setTextFormat(Qt::PlainText);
    TipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TipLabel->setMinimumSize(320, 110);

    ShowTipsCheck = new QCheckBox(QStringLiteral("Show Tips at Startup"), this);
    ShowTipsCheck->setObjectName(QStringLiteral("ShowTipsCheck"));
    ShowTipsCheck->setChecked(showAtStart);
    NextTipButton = new QPushButton(QStringLiteral("&Next Tip"), this);
    NextTipButton->setObjectName(QStringLiteral("NextTipButton"));
    // Only Close is the default, so Enter closes the dialog instead of stepping to the next tip.
    NextTipButton->setAutoDefault(false);
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    connect(NextTipButton, &QPushButton::clicked, this, &TipDialog::NextTipClick);
    connect(CloseButton, &QPushButton::clicked, this, &TipDialog::CloseClick);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(TipLabel, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(bulb, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ShowTipsCheck);
    bottom->addStretch(1);
    bottom->addWidget(NextTipButton);
    bottom->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    ShowTip();
}

void TipDialog::ShowTip() {
    // The tip texts are CP1252 and are converted to Unicode for the label.
    TipLabel->setText(FromCp1252(TipText(tip_)));
}

void TipDialog::NextTipClick() {
    tip_ = NextTip(tip_);
    ShowTip();
}

void TipDialog::CloseClick() {
    // Only this path stores the check box. Escape or the title bar's close leave showAtStart_ as
    // it was passed in.
    showAtStart_ = ShowTipsCheck->isChecked();
    accept();
}

void ShowTipOfTheDay(QWidget* parent, SettingsRecord& settings, const RandomBelow& randomBelow) {
    TipDialog dialog(parent, settings.tipbox, randomBelow(kTipCount));
    // The size must be final before centring, since the move uses dialog.rect().
    dialog.adjustSize();
    // Centred over the window, or on the screen when there is none.
    const QRect area =
        parent != nullptr ? parent->frameGeometry() : dialog.screen()->availableGeometry();
    // For a frame at 100,100 of 800x600 (centre 499,399) and a 400x200 dialog (centre 199,99), the
    // dialog moves to 300,300.
    dialog.move(area.center() - dialog.rect().center());
    dialog.exec();
    // The option is written back after any way of leaving, and it only differs when Close was
    // used.
    settings.tipbox = dialog.ShowAtStart();
}

void ShowTipAtFirstPaint(QWidget& window, SettingsRecord& settings) {
    new FirstPaintTip(window, settings);
}

} // namespace quantora
