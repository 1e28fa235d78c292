/*
 * Builds the about box as one grid. A picture button sits in the first column across two rows,
 * with the product name and version beside it, three link labels below them and an OK button along
 * the bottom. The picture is painted at run time by RadarPicture rather than loaded from a file.
 * The picture button and the first link both open `website`. The link labels open their own
 * targets, so the dialog keeps no state and connects only the picture's click and OK to accept.
 */
#include "ui/main/about_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quantora {
namespace {

// The URL is fully percent-encoded and then HTML-escaped before it goes into the href, so a quote
// or ampersand in it cannot end the attribute. The caption is inserted as given and is read as
// rich text.
QLabel* LinkLabel(QWidget* parent, const char* name, const QString& caption, const QUrl& target) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), caption));
    // With external links open, a click goes straight to the desktop. The browser interaction
    // flags make the link clickable and reachable from the keyboard.
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}

} // namespace

QPixmap RadarPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn on a 48-unit square scaled to `size`, so for size 96 each
    // coordinate doubles. The pixmap starts transparent so that only the drawn shapes show.
    painter.scale(size / 48.0, size / 48.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1d, 0x5f, 0x8c));
    painter.drawEllipse(QRectF(2, 2, 44, 44));
    painter.setBrush(QColor(0x4f, 0xc3, 0x8a, 150));
    // Qt takes pie angles in sixteenths of a degree, so this wedge starts at 30 degrees and spans
    // 60.
    painter.drawPie(QRectF(6, 6, 36, 36), 30 * 16, 60 * 16);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xbf, 0xe8, 0xff), 1.5));
    painter.drawEllipse(QRectF(10, 10, 28, 28));
    painter.drawEllipse(QRectF(18, 18, 12, 12));
    painter.drawLine(QPointF(24, 6), QPointF(24, 42));
    painter.drawLine(QPointF(6, 24), QPointF(42, 24));
    painter.setPen(QPen(QColor(0x9d, 0xf7, 0xc4), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24, 24), QPointF(38, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xd0, 0x4a));
    painter.drawEllipse(QPointF(31, 12), 2.2, 2.2);
    return picture;
}

AboutDialog::AboutDialog(QWidget* parent, const QUrl& website, const QUrl& support,
                         const QUrl& other)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Quantora"));

    auto* picture = new QToolButton(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setIcon(QIcon(RadarPicture(48)));
    picture->setIconSize(QSize(48, 48));
    picture->setAutoRaise(true);
    picture->setAccessibleName(QStringLiteral("Quantora"));
    // The picture leads where "website" does: to the program's own pages.
    connect(picture, &QToolButton::clicked, this,
            [website] { QDesktopServices::openUrl(website); });

    auto* product = new QLabel(QStringLiteral("Quantora"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont large = product->font();
    large.setBold(true);
    // The name's font is the label's default one made bold and 1.6 times larger, so 9 points
    // becomes 14.4.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    product->setFont(large);
    auto* version = new QLabel(QStringLiteral("Version   3.1"), this);
    version->setObjectName(QStringLiteral("Version"));

    auto* links = new QVBoxLayout;
    links->addWidget(LinkLabel(this, "WebsiteLink", QStringLiteral("website"), website));
    links->addWidget(LinkLabel(this, "SupportLink", QStringLiteral("technical support"), support));
    links->addWidget(LinkLabel(this, "OtherLink", QStringLiteral("other"), other));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(product, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addLayout(links, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
    // Column 1 takes all the spare width, so the texts stay left-aligned beside the picture.
    grid->setColumnStretch(1, 1);
}

} // namespace quantora
