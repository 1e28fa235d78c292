#pragma once

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace quantora {

// One button of a column beside a list: its caption and its object name.
struct ColumnButton {
    const char* caption;
    const char* name;
};

// Makes the buttons of a management dialog's column, children of `owner`, in the order given,
// and returns them with the layout that holds them: the commands from the top, the last
// button (Close) alone at the foot. None takes Enter for itself, so Enter stays with the list.
struct ButtonColumn {
    QVBoxLayout* layout;
    std::vector<QPushButton*> buttons;
};
ButtonColumn MakeButtonColumn(QWidget* owner, std::initializer_list<ColumnButton> buttons);

} // namespace quantora
