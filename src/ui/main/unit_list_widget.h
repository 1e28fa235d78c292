#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace quantora {

class UnitListDelegate;

// A list of unit names as the conversion engine sees it: rows by index, selected flags that
// can be read in constant time (the engine asks per row on every keystroke), and a signal that
// tells selection changes made by the user apart from those made by the program.
class UnitListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit UnitListWidget(QWidget* parent = nullptr);

    // Single selection (one focused, selected row) or extended multiple selection.
    void SetSingleSelection(bool single);
    bool SingleSelection() const { return single_; }

    // Adds rows at the end, all at once.
    void AppendNames(const QStringList& names);
    void ClearNames();

    bool Selected(int row) const;
    int SelectedCount() const { return selectedCount_; }
    // In single selection, selecting a row also makes it the focused row.
    void SetSelected(int row, bool selected);
    // Moves the focus without touching the selection; -1 removes it.
    void SetFocusedRow(int row);
    int LowestSelectedRow() const;

    // The height of every row, taken from the font.
    int RowHeight() const;
    void SetRowHeight(int height);

    // The value column drawn beside each name (Show All Results), one text per row.
    void SetTwoColumns(bool on);
    bool TwoColumns() const;
    std::vector<QString>& Values();

    // The delegate that draws the rows (and knows where the value column stands).
    const UnitListDelegate& Delegate() const { return *delegate_; }

Q_SIGNALS:
    // The user changed the selection (mouse or keyboard), not the program.
    void UserSelectionChanged();
    // The user clicked into the list while it lists nothing.
    void EmptyListClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void Mark(const QItemSelection& range, bool on);

    bool single_ = false;
    bool programChange_ = false;
    std::vector<char> selected_;
    int selectedCount_ = 0;
    UnitListDelegate* delegate_ = nullptr;
};

} // namespace quantora
