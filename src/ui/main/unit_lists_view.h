#pragma once

#include "core/engine/conversion_view.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QLineEdit;

namespace quantora {

class UnitListWidget;

// The conversion window as the engine reads and writes it: the quantity field, the result
// field and the two unit lists. Names the engine lists are added to the widgets in one go,
// the first time anything asks the lists.
class UnitListsView : public ConversionView {
public:
    // The controls exist after the window built them; nothing is asked before.
    void Attach(QLineEdit* quantity, QLineEdit* result, UnitListWidget* input,
                UnitListWidget* output);

    std::string QuantityText() const override;
    void ShowResult(std::string_view text) override;
    int UnitCount() const override;
    std::string InputUnitText(int row) const override;
    std::string OutputUnitText(int row) const override;
    int InputItemIndex() const override;
    int OutputItemIndex() const override;
    void SetInputItemIndex(int row) override;
    int FirstSelectedInput() const override;
    int FirstSelectedOutput() const override;
    int InputSelectedCount() const override;
    int OutputSelectedCount() const override;
    bool InputSelected(int row) const override;
    bool OutputSelected(int row) const override;
    void SetInputSelected(int row, bool selected) override;
    void SetOutputSelected(int row, bool selected) override;
    void ClearUnitLists() override;
    void AppendUnit(const std::string& name) override;
    void SetSingleSelection(bool single) override;
    void ClearResultValues() override;
    void AppendResultValue(std::string value) override;
    void RedrawOutputList() override;

    // Adds the names listed since the last call to both lists.
    void FlushNames() const;
    const std::vector<QString>& ResultValues() const;

private:
    QLineEdit* quantity_ = nullptr;
    QLineEdit* result_ = nullptr;
    UnitListWidget* input_ = nullptr;
    UnitListWidget* output_ = nullptr;
    std::vector<std::string> unitNames_;
    // Names the engine listed that the widgets do not show yet.
    mutable QStringList pendingNames_;
};

} // namespace quantora
