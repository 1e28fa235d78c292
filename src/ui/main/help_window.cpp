/*
 * Builds the guide's own viewer window: a row of Back, Forward and Home tool buttons above a text
 * browser. The buttons follow the browser's history, and the window title follows the page's
 * title. The browser never follows a link by itself. Each click is resolved against the current
 * page and then shown here when it is a local or relative address, or handed to the desktop
 * otherwise. ShowPage loads a page and brings the window forward, and CurrentPage reports what the
 * browser shows.
 */
#include "ui/main/help_window.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace quantora {

HelpWindow::HelpWindow(const QUrl& home, QWidget* parent)
    : QWidget(parent, Qt::Window), home_(home) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quantora Help"));
    // Closing only hides the window. The owner's pointer to it stays valid, and a later ShowPage
    // reopens it with its history.
    setAttribute(Qt::WA_DeleteOnClose, false);

    const auto button = [this](const QString& caption, const char* name,
                               QStyle::StandardPixmap icon) {
        auto* made = new QToolButton(this);
        made->setText(caption);
        made->setObjectName(QLatin1String(name));
        made->setIcon(style()->standardIcon(icon));
        made->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        made->setAutoRaise(true);
        return made;
    };
    back_ = button(QStringLiteral("&Back"), "HelpBackButton", QStyle::SP_ArrowBack);
    forward_ = button(QStringLiteral("&Forward"), "HelpForwardButton", QStyle::SP_ArrowForward);
    homeButton_ = button(QStringLiteral("&Home"), "HelpHomeButton", QStyle::SP_DirHomeIcon);
    // Both buttons start disabled because the browser has no history yet. The browser's
    // backwardAvailable and forwardAvailable signals switch them from then on.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // The guide's own pages stay here; addresses outside it go to the desktop.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // A relative link clicked on a local page resolves to a local file beside that page, so it
        // stays in this browser.
        const QUrl target = browser_->source().resolved(link);
        if (target.isLocalFile() || target.isRelative()) {
            browser_->setSource(target);
        } else {
            QDesktopServices::openUrl(target);
        }
    });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        // A page with no HTML title keeps the plain window title; a titled page adds its title
        // after a dash.
        setWindowTitle(title.isEmpty() ? QStringLiteral("Quantora Help")
                                       : QStringLiteral("Quantora Help - ") + title);
    });
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(homeButton_, &QToolButton::clicked, this, [this] { browser_->setSource(home_); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(homeButton_);
    // The stretch keeps the three buttons together at the left edge.
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 520);
}

void HelpWindow::ShowPage(const QUrl& page) {
    browser_->setSource(page);
    show();
    // Raising and activating also bring back a window that is already open behind others, not only
    // a newly shown one.
    raise();
    activateWindow();
}

QUrl HelpWindow::CurrentPage() const {
    return browser_->source();
}

} // namespace quantora
