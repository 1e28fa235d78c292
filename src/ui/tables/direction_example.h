#pragma once

#include "core/tables/table_cell_text.h"

#include <QWidget>

class QLabel;

namespace quantora {

// The small table beside the direction choice: the row unit "hour", the column units "day"
// and "minute", their two cells and the arrow, shown for the chosen direction.
class DirectionExample : public QWidget {
    Q_OBJECT
public:
    explicit DirectionExample(QWidget* parent = nullptr);

    TableConversionStyle Style() const { return style_; }
    void SetStyle(TableConversionStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TableConversionStyle style_ = TableConversionStyle::RightAndUp;
    QWidget* arrow_ = nullptr;
    QLabel* cell1_ = nullptr;
    QLabel* cell2_ = nullptr;
};

} // namespace quantora
