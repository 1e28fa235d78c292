#include "core/settings/category_memory.h"

#include "core/database/units_database.h"
#include "core/text/base36_digits.h"

namespace quantora {

namespace {

// Position codes are written in capitals; a lower-case letter is no digit of theirs.
int DigitValue(char c) {
    return Base36DigitValue(c, DigitCase::UpperOnly);
}

// The two categories whose output is one unit name instead of position codes.
bool KeepsOutputName(std::string_view category) {
    return category == "Temperature" || category == "Numbers";
}

} // namespace

std::string EncodePositions(const std::vector<int>& positions) {
    std::string codes;
    for (int position : positions) {
        if (position < 0 || position >= kMaxPositionCodes) {
            continue;
        }
        codes += kBase36Digits[static_cast<std::size_t>(position / 36)];
        codes += kBase36Digits[static_cast<std::size_t>(position % 36)];
    }
    return codes;
}

std::vector<int> DecodePositions(std::string_view codes) {
    std::vector<int> positions;
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
        const int high = DigitValue(codes[i]);
        const int low = DigitValue(codes[i + 1]);
        if (high >= 0 && low >= 0) {
            positions.push_back(high * 36 + low);
        }
    }
    return positions;
}

CategoryMemory ReadCategoryMemoryKeys(const IniStore& store, std::string_view category) {
    CategoryMemory memory;
    memory.list1 = store.ReadString(category, "list1");
    memory.list2 = store.ReadString(category, "list2");
    memory.list2m = store.ReadString(category, "list2m");
    memory.hodnota = store.ReadString(category, "hodnota");
    return memory;
}

void WriteCategoryMemoryKey(IniStore& store, std::string_view category, std::string_view key,
                            std::string_view value) {
    store.WriteString(category, key, value);
}

void ClearAllCategoryMemory(IniStore& store, const UnitsDatabase& database) {
    // Every category's memory in one file replacement.
    const IniStore::Batch batch(store);
    for (std::size_t i = 0; i < database.CategoryCount(); ++i) {
        const std::string& category = database.CategoryAt(i).Name;
        try {
            store.WriteString(category, "list1", "");
            if (KeepsOutputName(category)) {
                store.WriteString(category, "list2", "");
            } else {
                store.WriteString(category, "list2m", "");
                if (!store.ReadString(category, "list2").empty()) {
                    store.WriteString(category, "list2", "");
                }
            }
            store.WriteString(category, "hodnota", "");
        } catch (const IniWriteError&) {
            // The rest of this category is skipped; the next one may still be writable.
        }
    }
}

} // namespace quantora
