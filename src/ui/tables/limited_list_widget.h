#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace quantora {

// A list of unit names with multiple selection up to a maximum. When a click or a key would
// select one more than the maximum, the item just selected is deselected again (the focused
// one first), so the selection never exceeds it. Every row is 16 pixels high.
class LimitedListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit LimitedListWidget(QWidget* parent = nullptr);

    // Replaces the rows by these names (code page 1252), each kept as it came for
    // SelectedNames, so that no name changes on its way through the toolkit.
    void SetNames(const std::vector<std::string>& names);

    int Maximum() const { return maximum_; }
    void SetMaximum(int maximum);
    int SelectedCount() const;

    // The selected names in list order, as code page 1252.
    std::vector<std::string> SelectedNames() const;

    void SelectAllRows();
    void InvertSelection();
    // Selects `count` consecutive rows from the focused one (the first when none has the
    // focus) and nothing else.
    void SelectNext(int count);

private:
    void LimitSelection(const QItemSelection& selected);

    int maximum_ = 65535;
};

} // namespace quantora
