#pragma once

#include "core/engine/number_locale.h"
#include "core/window/list_conversion.h"

#include <QDialog>
#include <QTimer>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quantora {

struct ButtonColumn;
class ConversionView;
class UnitsDatabase;
struct SettingsRecord;

// "Convert List": a column of quantities, one a line, converted between an input and an output
// unit of the current category, with each line's result beside it as the window's result field
// would show it. The results follow every edit; a long paste is converted a slice at a time from
// the event loop, so typing and scrolling never wait for it. The results can be copied alone or
// beside their quantities, as two columns for a spreadsheet.
class ConvertListDialog : public QDialog {
    Q_OBJECT
public:
    // `inputUnit` and `outputUnit` are the units chosen first (the category's first unit when
    // it does not list them).
    ConvertListDialog(UnitsDatabase& database, const SettingsRecord& settings,
                      std::string_view inputUnit, std::string_view outputUnit, NumberLocale locale,
                      QWidget* parent = nullptr);

    // Opens the dialog over the window, starting with the units its lists select (see
    // ListUnitsOf).
    static void Run(QWidget& window, UnitsDatabase& database, const SettingsRecord& settings,
                    const ConversionView& view, NumberLocale locale);

    // Whether every line of the quantities has its result.
    bool Converted() const { return next_ >= lines_.size() && !timer_.isActive(); }

private:
    void ConnectSignals(const ButtonColumn& buttons);
    void UnitsChanged();
    void QuantitiesChanged();
    // Converts lines until a slice of time is used up, then lets the event loop run and comes
    // back; shows the results once the last line is converted.
    void ConvertSlice();
    void FinishNow();
    void ShowResults();
    void CopyResults();
    void CopyBoth();
    void FollowScroll(int value);

    ListConversion list_;
    QComboBox* inputBox_ = nullptr;
    QComboBox* outputBox_ = nullptr;
    QPlainTextEdit* quantities_ = nullptr;
    QPlainTextEdit* results_ = nullptr;

    // The quantities as last read, in code page 1252, its lines and their results so far.
    std::string text_;
    std::vector<std::string_view> lines_;
    std::vector<std::string> converted_;
    std::size_t next_ = 0;
    // The results the column shows now.
    std::vector<std::string> shown_;
    bool shownEmptyLastLine_ = false;
    bool showingResults_ = false;
    QTimer timer_;
};

} // namespace quantora
