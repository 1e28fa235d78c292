#pragma once

#include <QMenu>
#include <QStringList>

#include <cstddef>
#include <vector>

class QGridLayout;
class QToolButton;
class QWidgetAction;

namespace quantora {

// The category menu: one entry per category, the current one checked, laid out in columns
// separated by bars. Arrow keys move between the entries (across columns too), Enter or Space
// chooses, typing a letter jumps to the next category starting with it, Escape closes.
// The entries are widgets, made only when the menu is first opened after a change: a window
// with many categories starts without building a menu the user may never open.
class CategoryMenu : public QMenu {
    Q_OBJECT
public:
    explicit CategoryMenu(QWidget* parent = nullptr);

    void SetCategories(const QStringList& names);
    QStringList Captions() const { return names_; }
    // Starts a new column before each of these entries.
    void ArrangeColumns(const std::vector<std::size_t>& breaks);
    // The number of entries in each column, left to right.
    std::vector<int> ColumnSizes() const;
    void SetChecked(int index, bool checked);
    bool IsChecked(int index) const;
    // Chooses an entry as a click on it does.
    void Choose(int index);

Q_SIGNALS:
    void CategoryChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Notes the columns and rows of the entries; the widgets wait for the next opening.
    void Rebuild();
    void BuildEntries();
    void FocusEntry(int index);
    // The entry reached from `index` by a key; -1 for a key that moves nowhere.
    int Neighbour(int index, int key) const;

    QStringList names_;
    std::vector<std::size_t> breaks_;
    std::vector<QToolButton*> entries_;
    std::vector<int> columnOf_;
    std::vector<int> rowOf_;
    std::vector<bool> checked_;
    QWidget* grid_ = nullptr;
    QWidgetAction* gridAction_ = nullptr;
};

} // namespace quantora
