#pragma once

#include "core/engine/number_locale.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quantora {

class Prompts;
class UnitsDatabase;

// Lists the custom units of one category at a time and adds, modifies and removes them through
// the unit editor. Changes go to the database at once; the owner rebuilds what it shows from
// the database when the dialog has closed.
class CustomUnitsDialog : public QDialog {
    Q_OBJECT
public:
    // `category` is preselected. The dialog is centred on the screen unless `position` places
    // it.
    CustomUnitsDialog(UnitsDatabase& database, Prompts& prompts, const NumberLocale& locale,
                      const std::string& category, QWidget* parent = nullptr,
                      std::optional<QPoint> position = std::nullopt);

    // Whether a unit was added, modified or removed.
    bool DatabaseChanged() const { return changed_; }

private:
    std::string SelectedCategory() const;
    void FillUnits();
    void UpdateControls();
    void EditUnit(bool modify);
    void RemoveClick();

    UnitsDatabase& database_;
    Prompts& prompts_;
    NumberLocale locale_;
    bool changed_ = false;

    QComboBox* CategoryBox = nullptr;
    QListWidget* UnitList = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* ModifyButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* DescriptionLabel = nullptr;
};

} // namespace quantora
