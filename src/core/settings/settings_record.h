#pragma once

#include <cstdint>
#include <string>

namespace quantora {

// The one visibility flag that each docking toolbar keeps in its own INI section.
struct ToolbarFlags {
    bool Visible = true;
    bool operator==(const ToolbarFlags&) const = default;
};

// Everything the program remembers between runs, apart from fonts, the per-category
// conversion memory and the toolbar layout. Each field is named by its INI key and starts
// with the value that key yields when the file lacks it. The fields stand in the order in
// which they are read. Strings hold code page 1252 text.
struct SettingsRecord {
    // Sections Toolbar971 (main toolbar) and Toolbar972 (record bar), key Visible.
    ToolbarFlags Toolbar971;
    ToolbarFlags Toolbar972;

    // Section general.
    bool GeDiCate = true;    // category tabs shown
    bool GeSoUnit = true;    // units listed alphabetically
    bool GeSoCate = false;   // categories listed alphabetically
    bool GeCaDefa = true;    // the system calculator, else CalcPath
    bool SwopValue = true;   // inverting also swaps the value
    std::string CalcPath;    // the other calculator program
    int32_t ReNumber = 0;    // 0 AutoFormat, 1 Scientific, 2 Fixed, 3 Fixed with separators
    int32_t ReDeciPlace = 9; // decimal places (significant digits for Scientific)
    std::string AktualCate;  // the current category
    bool com1abs = true;     // input pressure absolute, else gauge
    bool com2abs = true;     // output pressure absolute, else gauge
    bool maximized = false;
    int32_t top = 50;
    int32_t left = 60;
    int32_t width = 549;
    int32_t height = 379;
    bool pgsdl5sort = true; // find dialog searches the start of names only
    bool split = false;     // show all results
    std::string tablecategory;
    int32_t tableresultformat = 0;    // 0 General, 1 Scientific
    int32_t tablepaper = 0;           // 0 horizontal, 1 vertical
    int32_t tableconversionstyle = 0; // 0 Right and Up, 1 Down and Left
    bool premaximized = true;
    bool save = false; // top, left, width and height hold a stored geometry
    bool showhidden = true;
    bool showhiddenmulti = true; // carried through unchanged
    bool sortmulti = true;       // carried through unchanged
    bool tray = false;           // minimize to tray
    int32_t pretop = 80;
    int32_t preleft = 90;
    int32_t prewidth = 630;
    int32_t preheight = 410;
    int32_t multiformat = 0; // text form of a unit-combination result, 0 to 2
    int32_t palmverze = 0;   // version of the last Palm export; 0 before the first
    bool tipbox = true;      // tip of the day at start
    bool explanation = true; // the line under the fields that explains the conversion

    bool operator==(const SettingsRecord&) const = default;
};

} // namespace quantora
