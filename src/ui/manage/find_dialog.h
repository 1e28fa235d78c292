#pragma once

#include "core/window/find_entries.h"

#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quantora {

class UnitsDatabase;
struct SettingsRecord;

// Finds a unit or a category by part of its name among every entry of the database, hidden
// ones included. "Go" (or a double click) closes the dialog with the chosen entry; the owner
// then goes there. The search style is a setting, written at once.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(UnitsDatabase& database, SettingsRecord& settings, QWidget* parent = nullptr);

    // The entry to go to; none when the dialog was cancelled.
    const std::optional<FindEntry>& Target() const { return target_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEntries(UnitsDatabase& database);
    void Filter();
    void UpdateGoButton();
    void GoClick();
    void StyleChanged();

    SettingsRecord& settings_;
    std::vector<FindEntry> entries_;
    QStringList texts_;              // the entries' display texts
    std::vector<FindMatch> matches_; // the entries the list shows, in its order
    std::optional<FindEntry> target_;

    QLineEdit* SearchEdit = nullptr;
    QListWidget* MatchList = nullptr;
    QRadioButton* EntireStringsButton = nullptr;
    QRadioButton* StartOnlyButton = nullptr;
    QPushButton* GoButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace quantora
