#pragma once

#include <QColor>
#include <QObject>

class QAction;
class QEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace quantora {

class ConversionControls;
class ConversionEngine;
class ConversionView;
struct SettingsRecord;

// The line under the quantity and the result that says how the quantity was read and the factor
// behind the result, or why the quantity was refused; and the result field drawn as an error
// while the quantity is refused. "&Explanation" in the View menu shows or hides the line and
// keeps the choice in the settings. The explanation is worked out only while the line is shown.
class ExplanationLine : public QObject {
public:
    ExplanationLine(QWidget& window, SettingsRecord& settings, const ConversionEngine& engine,
                    const ConversionView& view, ConversionControls& controls);

    QAction* Explanation1 = nullptr;

    // Once the settings are read: the line shown or hidden as they say.
    void ApplySetting();
    // After every conversion.
    void Refresh();
    void Explanation1Click(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRefused(bool refused);

    SettingsRecord& settings_;
    const ConversionEngine& engine_;
    const ConversionView& view_;
    ConversionControls& controls_;
    QAction* errorMark_ = nullptr; // the warning sign inside the result field
    QColor normalText_;
    bool refusedShown_ = false;
};

} // namespace quantora
