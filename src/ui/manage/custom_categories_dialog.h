#pragma once

#include "core/engine/number_locale.h"

#include <QDialog>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace quantora {

class Prompts;
class UnitsDatabase;

// Lists the custom categories and adds, renames and removes them; "Units" opens the Custom
// Units dialog on the selected one. Changes go to the database at once; the owner rebuilds what
// it shows from the database when the dialog has closed.
class CustomCategoriesDialog : public QDialog {
    Q_OBJECT
public:
    CustomCategoriesDialog(UnitsDatabase& database, Prompts& prompts, const NumberLocale& locale,
                           QWidget* parent = nullptr);

    // Whether a category was added, renamed or removed, or units changed through "Units".
    bool DatabaseChanged() const { return changed_; }

private:
    void FillList();
    void UpdateControls();
    void EditCategory(bool rename);
    void RemoveClick();
    void UnitsClick();

    UnitsDatabase& database_;
    Prompts& prompts_;
    NumberLocale locale_;
    bool changed_ = false;

    QListWidget* CategoryList = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RenameButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* UnitsButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* ContentsLabel = nullptr;
};

} // namespace quantora
