#include "ui/common/button_column.h"

namespace quantora {

// Builds push buttons owned by owner in a vertical layout, with a stretch just before the last one
// that pushes it to the foot; with one button the stretch still comes first. The layout is
// returned without a parent for the caller to install.
ButtonColumn MakeButtonColumn(QWidget* owner, std::initializer_list<ColumnButton> buttons) {
    ButtonColumn column{new QVBoxLayout, {}};
    for (const ColumnButton& button : buttons) {
        auto* made = new QPushButton(QLatin1String(button.caption), owner);
        made->setObjectName(QLatin1String(button.name));
        made->setAutoDefault(false);
        column.buttons.push_back(made);
    }
    for (std::size_t index = 0; index < column.buttons.size(); ++index) {
        if (index + 1 == column.buttons.size()) {
            column.layout->addStretch();
        }
        column.layout->addWidget(column.buttons[index]);
    }
    return column;
}

} // namespace quantora
