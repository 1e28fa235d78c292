#pragma once

#include "export/palm/palm_export.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quantora {

struct SettingsRecord;

// "Tip of the Day": a bulb, "Did you know...", one tip, the option to see the tips at start and
// the buttons to step to the next tip and to close. "&Close" keeps the option as checked;
// leaving the dialog any other way keeps it as it was.
class TipDialog : public QDialog {
    Q_OBJECT
public:
    TipDialog(QWidget* parent, bool showAtStart, int firstTip);

    int CurrentTip() const { return tip_; }
    bool ShowAtStart() const { return showAtStart_; }

    void NextTipClick();
    void CloseClick();

private:
    void ShowTip();

    int tip_;
    bool showAtStart_;
    QLabel* TipLabel = nullptr;
    QCheckBox* ShowTipsCheck = nullptr;
    QPushButton* NextTipButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

// Shows the tips modally over `parent`, opening at a tip drawn by `randomBelow`, with the
// option taken from `tipbox` and copied back into it.
void ShowTipOfTheDay(QWidget* parent, SettingsRecord& settings, const RandomBelow& randomBelow);

// Shows the tips once, after the window's first paint, when `tipbox` is set.
void ShowTipAtFirstPaint(QWidget& window, SettingsRecord& settings);

} // namespace quantora
