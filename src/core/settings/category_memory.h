#pragma once

#include "core/settings/ini_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class UnitsDatabase;

// What the program remembers of a category when the user leaves it, kept in the INI section
// named exactly like the category (a category called "general" shares the settings' section).
// Which keys are worth writing is decided by the main window; this only reads and writes them.
struct CategoryMemory {
    std::string hodnota; // the quantity text
    std::string list1;   // the input unit, "[more]" for several, or empty
    std::string list2;   // the output unit of "Temperature" and "Numbers"
    std::string list2m;  // the output units of any other category as position codes
};

// Positions in a category's unit list as two base-36 digits each (0-9, then A-Z, most
// significant first), concatenated. Positions outside 0..1295 cannot be written and are left
// out.
inline constexpr int kMaxPositionCodes = 36 * 36;
std::string EncodePositions(const std::vector<int>& positions);

// The positions of a code text, read two characters at a time in order. A pair with any
// character other than 0-9 and upper-case A-Z is skipped; an odd last character is ignored.
std::vector<int> DecodePositions(std::string_view codes);

CategoryMemory ReadCategoryMemoryKeys(const IniStore& store, std::string_view category);

// Writes one key of a category's memory ("hodnota", "list1", "list2" or "list2m"). Throws
// IniWriteError like any write of the store; the callers decide whether to stop.
void WriteCategoryMemoryKey(IniStore& store, std::string_view category, std::string_view key,
                            std::string_view value);

// Empties the memory of every category of the database, in database order: list1, then list2
// ("Temperature", "Numbers") or list2m and, where it holds something, list2 (any other), then
// hodnota. A refused write skips the rest of that category and goes on with the next.
void ClearAllCategoryMemory(IniStore& store, const UnitsDatabase& database);

} // namespace quantora
