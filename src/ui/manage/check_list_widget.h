#pragma once

#include "core/window/check_rows.h"

#include <QListWidget>

#include <string>

namespace quantora {

// A list of names with a check box each, over CheckRows. A check toggles by a click into its
// box or by the space bar on the selected row. While moving is allowed, dragging a row with
// the left button moves it, as the mouse goes, to the row under the pointer.
class CheckListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListWidget(QWidget* parent = nullptr);

    // Shows these rows; no row is selected afterwards.
    void SetRows(const CheckRows& rows);
    const CheckRows& Rows() const { return rows_; }

    void SetMovingAllowed(bool allowed) { movingAllowed_ = allowed; }

    // Selects a row (-1: none); the selected row's name, or empty when none is selected.
    void SelectRow(int row);
    int SelectedRow() const;
    std::string SelectedName() const;

Q_SIGNALS:
    // A double click on a row, or Enter on the selected row.
    void RowActivated(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowRows(std::size_t first, std::size_t last);
    void ItemChanged(QListWidgetItem* item);

    CheckRows rows_;
    bool movingAllowed_ = true;
    bool showing_ = false;
    int dragRow_ = -1;
};

} // namespace quantora
