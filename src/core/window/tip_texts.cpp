/*
 * Holds the tip-of-the-day texts in a fixed array sized by kTipCount and hands them out by index,
 * while NextTip steps an index forward and wraps it back to the start. The table and the count
 * must change together: a list shorter than the count leaves empty tips at the end, and a longer
 * one does not compile.
 */
#include "core/window/tip_texts.h"

#include <array>

namespace quantora {
namespace {

// Tip 13 holds the right single quotation mark of the code page (byte 0x92); tips 5, 13 and 14
// end in spaces.
constexpr std::array<std::string_view, kTipCount> kTips = {
    "If you right-click on the area with the lists of units, the popup menu will appear there and "
    "you can change the category quickly.",
    "You don't need to copy the output data manually from your monitor; you can use the Quantora's "
    "record functions for easy output. See Recordbar.",
    "Do you have an unknown unit? You can use the Find dialog (Ctrl+F) to locate it.",
    "Quantora can convert numbers between number systems. You can convert numbers from base-2 to "
    "base-36 in the Numbers category.",
    "Quantora allows you to create, customize, and print out conversion tables of every category. "
    "See the Conversion Table dialog (Ctrl+T). ",
    "You can add your custom unit to every linear category. Use the Custom units dialog "
    "(View|Units...).",
    "You can create your custom category. Use the Custom Categories dialog (View|Categories...).",
    "You don't need to input to the \"Quantity of Conversion\" field numbers only. Quantora can "
    "evalute expressions. The expression can contain any mathematical operators (+,-,*,/,^) and "
    "parentheses.",
    "You can set the order of units and categories for faster work (Action|Manage Units and "
    "Categories... (F4)).",
    "You can change the font that is used by Quantora to customize its look "
    "(Action|Preferences...|Fonts).",
    "You can display all results simultaneously (View|Show All Results).",
    "Quantora allows you to hide redundant units and categories. See Manage Units and Categories "
    "Dialog (F4).",
    "Quantora can convert between combinations of units. Units can be added/removed to/from "
    "combination of units by editing the input box or by selecting/deselecting the required unit "
    "from the unit list by clicking on the unit\x92"
    "s name while holding the CTRL key.  ",
    "Quantora is available for your Palm and the desktop version allows to export current unit "
    "database. Because the Palm version of Quantora doesn't allow to add new units and categories "
    "this is the possibility how to add the custom units (categories). ",
    "You can set the result format of numbers and the string format of conversion between unit "
    "combinations (Action|Preferences...).",
};

} // namespace

std::string_view TipText(int index) {
    // std::array::at throws std::out_of_range for an index outside 0 to kTipCount - 1; a negative
    // index becomes a huge size_t through the cast and throws as well.
    return kTips.at(static_cast<std::size_t>(index));
}

int NextTip(int index) {
    // The remainder wraps the last tip to the first: 14 gives 15 % 15 = 0. A negative index is not
    // brought into range: -5 gives -4, which TipText then refuses.
    return (index + 1) % kTipCount;
}

} // namespace quantora
