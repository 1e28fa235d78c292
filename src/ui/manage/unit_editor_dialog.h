#pragma once

#include "core/engine/arithmetic_reader.h"
#include "core/engine/number_locale.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quantora {

class Prompts;
class UnitsDatabase;

// Adds a custom unit to a category, or changes one: its name and what one of it equals in
// another unit of the category. OK changes the database and closes; a refused entry is
// explained and the editor stays open as typed. The first unit of an empty category is its
// base unit.
class UnitEditorDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    // `unit` is the unit to modify (ignored when adding).
    UnitEditorDialog(UnitsDatabase& database, Prompts& prompts, const NumberLocale& locale,
                     std::string category, Mode mode, std::string unit, QWidget* parent = nullptr);

private:
    void Fill();
    void UpdateOkButton();
    void OkClick();
    void ShowAsBaseUnit();

    UnitsDatabase& database_;
    Prompts& prompts_;
    NumberLocale locale_;
    std::string category_;
    Mode mode_;
    std::string unit_;
    ArithmeticReader reader_;

    QLineEdit* NameEdit = nullptr;
    QLineEdit* ValueEdit = nullptr;
    QComboBox* ReferenceBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace quantora
