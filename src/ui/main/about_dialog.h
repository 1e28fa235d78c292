#pragma once

#include <QDialog>
#include <QUrl>

namespace quantora {

// "About Quantora": the product, its version, the program's picture on a button and three links
// (the user guide, where to look when something goes wrong, the command-line converter).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, const QUrl& website, const QUrl& support, const QUrl& other);
};

// The program's picture as drawn on the about box's button (the radar of the icon).
QPixmap RadarPicture(int size);

} // namespace quantora
