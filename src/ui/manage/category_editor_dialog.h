#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace quantora {

class Prompts;
class UnitsDatabase;

// Asks for the name of a new custom category, or a new name for one. OK checks the name against
// every category, adds or renames in the database and closes; a refused name is explained and
// the editor stays open as typed.
class CategoryEditorDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Rename };

    // `category` is the category to rename (ignored when adding).
    CategoryEditorDialog(UnitsDatabase& database, Prompts& prompts, Mode mode, std::string category,
                         QWidget* parent = nullptr);

private:
    void OkClick();

    UnitsDatabase& database_;
    Prompts& prompts_;
    Mode mode_;
    std::string category_;

    QLineEdit* NameEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace quantora
