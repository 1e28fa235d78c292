#pragma once

#include "core/window/kept_selection.h"

#include <string>

namespace quantora {

class ConversionControls;
class IniStore;
class UnitListsView;
class UnitRowTables;
struct SettingsRecord;

// A selection of the unit lists with the category it was captured in.
struct CapturedSelection {
    std::string category;
    KeptSelection selection;
};

// The selections of the window's unit lists in the current category (the settings record's
// `AktualCate`): captured before the lists are filled again and restored after, read from and
// written to the category's memory in the settings store, and set a row at a time. What is
// selected again is scrolled into view, and a remembered quantity goes into the quantity field.
class ListSelections {
public:
    ListSelections(UnitListsView& view, const UnitRowTables& rows, IniStore& store,
                   const SettingsRecord& settings, ConversionControls& controls);

    CapturedSelection Capture() const;
    // The same category selects the captured units again and keeps the quantity; another one
    // reads its memory.
    void Restore(const CapturedSelection& captured);
    void ReadMemory();
    void WriteMemory();
    void SelectInputRow(int row);
    void SelectOutputRow(int row);
    // The selected output units as the memory writes them; empty where a category selects
    // one unit only.
    std::string OutputCodes() const;
    // Selects the output units of such codes again.
    void ApplyOutputCodes(const std::string& codes);

private:
    UnitListsView& view_;
    const UnitRowTables& rows_;
    IniStore& store_;
    const SettingsRecord& settings_;
    ConversionControls& controls_;
};

} // namespace quantora
