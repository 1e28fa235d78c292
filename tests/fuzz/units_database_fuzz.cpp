// The units database file as the program meets it: any bytes in units.dat. The reader either
// refuses the file with its own error (the program then falls back to the shipped file) or
// gives a database; that database is treated as the program treats a loaded one (the name
// test of a shipped file, with a list that cannot show accented letters, so that the names
// get transliterated; the walks over the visible categories and units) and written back.
// What is written must read again without error into the same database, and writing that
// gives the same bytes.
#include "core/database/database_file.h"
#include "core/database/database_storage.h"
#include "core/database/units_database.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quantora {
namespace {

using fuzz::Require;

// A list that shows only ASCII, as a list with a font lacking the accented letters would.
class AsciiNameList : public SampleNameList {
public:
    std::vector<std::string> RoundTrip(const std::vector<std::string>& names) override {
        std::vector<std::string> shown = names;
        for (std::string& name : shown) {
            for (char& c : name) {
                if (static_cast<unsigned char>(c) >= 0x80) {
                    c = '?';
                }
            }
        }
        return shown;
    }
};

bool SameFactor(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

bool SameUnit(const UnitRecord& a, const UnitRecord& b) {
    return a.Name == b.Name && a.ReferenceUnit == b.ReferenceUnit && a.Custom == b.Custom &&
           a.Hidden == b.Hidden && SameFactor(a.Factor, b.Factor) &&
           a.DefaultOrder == b.DefaultOrder;
}

bool SameDatabase(const UnitsDatabase& a, const UnitsDatabase& b) {
    if (a.CategoryCount() != b.CategoryCount()) {
        return false;
    }
    for (std::size_t c = 0; c < a.CategoryCount(); ++c) {
        const CategoryRecord& x = a.CategoryAt(c);
        const CategoryRecord& y = b.CategoryAt(c);
        if (x.Name != y.Name || x.Custom != y.Custom || x.Hidden != y.Hidden ||
            x.Units.size() != y.Units.size()) {
            return false;
        }
        for (std::size_t u = 0; u < x.Units.size(); ++u) {
            if (!SameUnit(x.Units[u], y.Units[u])) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::uint8_t> Written(const UnitsDatabase& database) {
    MemoryStream stream;
    WriteDatabaseFile(database, stream);
    return stream.Bytes();
}

// The walks of the window's category list and of each category's unit list with hidden
// records left out. A database with categories always shows one: when all are hidden, the
// walk unhides the first.
void WalkVisible(UnitsDatabase& database) {
    std::vector<std::string> categories;
    database.SetHideHidden(true);
    database.FirstVisibleCategory();
    while (database.SkipHiddenCategories()) {
        categories.push_back(database.CurrentCategoryName());
        database.FirstUnit();
        while (database.SkipHiddenUnits()) {
            database.NextVisibleUnit();
        }
        database.NextVisibleCategory();
    }
    for (const std::string& category : categories) {
        database.SortUnitsByName(category);
        for (database.FirstSorted(); database.SkipHiddenSorted(); database.NextVisibleSorted()) {
            Require(database.CurrentSortedHidden() == 0, "the sorted walk skips hidden units");
        }
    }
    database.SetHideHidden(false);
    Require(database.CategoryCount() == 0 || !categories.empty(),
            "a database with categories shows at least one");
}

} // namespace
} // namespace quantora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quantora;
    UnitsDatabase first;
    MemoryStream file(std::vector<std::uint8_t>(data, data + size));
    try {
        ReadDatabaseFile(first, file);
    } catch (const Tfileexception&) {
        return 0; // refused: the program reads the shipped file instead
    }
    if (first.PristineFile()) {
        AsciiNameList list;
        CheckNameCharacters(first, list);
    }
    WalkVisible(first);

    const std::vector<std::uint8_t> written = Written(first);
    UnitsDatabase second;
    MemoryStream again(written);
    try {
        ReadDatabaseFile(second, again);
    } catch (const Tfileexception&) {
        Require(false, "a written database reads again");
    }
    Require(SameDatabase(first, second), "a written database reads as the database written");
    Require(Written(second) == written, "writing what was read back gives the same bytes");
    return 0;
}
