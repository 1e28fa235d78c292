#pragma once

#include "core/engine/conversion_view.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace quantora {

// The conversion window kept in plain vectors: the engine's window in tests and in the
// command-line converter. Selecting a row in single-selection mode makes it the only selected
// and the focused row, as a single-selection list does.
class MemoryView : public ConversionView {
public:
    std::string QuantityText() const override { return quantity_; }
    void ShowResult(std::string_view text) override { result_.assign(text); }

    int UnitCount() const override { return static_cast<int>(units_.size()); }
    std::string InputUnitText(int row) const override;
    std::string OutputUnitText(int row) const override;

    int InputItemIndex() const override { return inputFocus_; }
    int OutputItemIndex() const override { return outputFocus_; }
    void SetInputItemIndex(int row) override { inputFocus_ = row; }
    int FirstSelectedInput() const override;
    int FirstSelectedOutput() const override;

    int InputSelectedCount() const override { return inputSelectedCount_; }
    int OutputSelectedCount() const override { return outputSelectedCount_; }
    bool InputSelected(int row) const override;
    bool OutputSelected(int row) const override;
    void SetInputSelected(int row, bool selected) override;
    void SetOutputSelected(int row, bool selected) override;

    void ClearUnitLists() override;
    void AppendUnit(const std::string& name) override;
    void SetSingleSelection(bool single) override { singleSelection_ = single; }

    void ClearResultValues() override { resultValues_.clear(); }
    void AppendResultValue(std::string value) override {
        resultValues_.push_back(std::move(value));
    }
    void RedrawOutputList() override { ++redrawCount_; }

    // For the owner: type, select, read back.
    void SetQuantityText(std::string text) { quantity_ = std::move(text); }
    const std::string& Result() const { return result_; }
    const std::vector<std::string>& ResultValues() const { return resultValues_; }
    const std::vector<std::string>& Units() const { return units_; }
    bool SingleSelection() const { return singleSelection_; }
    int RedrawCount() const { return redrawCount_; }
    void SetOutputItemIndex(int row) { outputFocus_ = row; }
    // Makes exactly these rows selected; the first becomes the focused row.
    void SelectInputs(std::initializer_list<int> rows);
    void SelectOutputs(std::initializer_list<int> rows);
    // Row of a unit name, -1 if not listed.
    int RowOf(const std::string& name) const;

private:
    static int FirstSelected(const std::vector<char>& selected, int focus);
    static void SetSelected(std::vector<char>& selected, int& count, int& focus, bool single,
                            int row, bool on);

    std::string quantity_;
    std::string result_;
    std::vector<std::string> units_;
    std::vector<char> inputSelected_;
    std::vector<char> outputSelected_;
    int inputSelectedCount_ = 0;
    int outputSelectedCount_ = 0;
    int inputFocus_ = -1;
    int outputFocus_ = -1;
    bool singleSelection_ = false;
    std::vector<std::string> resultValues_;
    int redrawCount_ = 0;
};

} // namespace quantora
