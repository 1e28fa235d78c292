#pragma once

#include <string>
#include <string_view>

namespace quantora {

// The conversion window as the engine sees it: the quantity field, the result field, the
// input list and the output list with its value column. The main window implements it over
// its widgets, MemoryView over plain vectors for tests and the command line. Rows count from 0
// and stand in both lists alike.
class ConversionView {
public:
    virtual ~ConversionView() = default;

    virtual std::string QuantityText() const = 0;
    virtual void ShowResult(std::string_view text) = 0;

    virtual int UnitCount() const = 0; // rows of each list
    virtual std::string InputUnitText(int row) const = 0;
    virtual std::string OutputUnitText(int row) const = 0;

    // The focused row, -1 if none.
    virtual int InputItemIndex() const = 0;
    virtual int OutputItemIndex() const = 0;
    virtual void SetInputItemIndex(int row) = 0;
    // The focused row if it is selected, else the lowest selected row, else 0.
    virtual int FirstSelectedInput() const = 0;
    virtual int FirstSelectedOutput() const = 0;

    virtual int InputSelectedCount() const = 0;
    virtual int OutputSelectedCount() const = 0;
    virtual bool InputSelected(int row) const = 0;
    virtual bool OutputSelected(int row) const = 0;
    virtual void SetInputSelected(int row, bool selected) = 0;
    virtual void SetOutputSelected(int row, bool selected) = 0;

    // Filling the lists: both are emptied, then every unit goes into both; single selection
    // in the categories that allow only one unit per list.
    virtual void ClearUnitLists() = 0;
    virtual void AppendUnit(const std::string& name) = 0;
    virtual void SetSingleSelection(bool single) = 0;

    // The value column of the output list (Show All Results) and its redraw.
    virtual void ClearResultValues() = 0;
    virtual void AppendResultValue(std::string value) = 0;
    virtual void RedrawOutputList() = 0;
};

} // namespace quantora
