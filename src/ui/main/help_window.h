#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace quantora {

// The user guide in a window of the program's own, for desktops without a program to open
// its pages: the guide's links, Back, Forward and Home (the contents). Links that leave the
// guide go to the desktop as usual.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(const QUrl& home, QWidget* parent = nullptr);

    // Shows a page of the guide and brings the window up.
    void ShowPage(const QUrl& page);
    QUrl CurrentPage() const;

private:
    QUrl home_;
    QTextBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* homeButton_ = nullptr;
};

} // namespace quantora
