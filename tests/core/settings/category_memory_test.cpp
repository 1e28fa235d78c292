/*
 * Tests how each category's remembered input is kept. Positions are packed as pairs of base-36
 * digits, and per-category keys are read and written in a section named after the category.
 * Clearing empties the memory of every category in a database with a single file replacement.
 */
#include "core/settings/category_memory.h"

#include "core/database/units_database.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

TEST(PositionCodesTest, EncodesTwoBase36DigitsPerPosition) {
    struct Case {
        std::vector<int> positions;
        const char* codes;
    };
    // Digits run 0-9 then A-Z, so a position is high*36+low: 36 is "10" and 1295 is 35*36+35,
    // "ZZ". 1296, -1 and 4000 fall outside 0..1295 and are dropped, leaving only "05".
    const Case cases[] = {
        {{0, 35, 36}, "000Z10"},
        {{9, 10, 1295}, "090AZZ"},
        {{1296, -1, 5, 4000}, "05"}, // what two digits cannot hold is left out
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodePositions(c.positions), c.codes);
    }
}

TEST(PositionCodesTest, DecodesPairsSkippingWhatDoesNotDecode) {
    struct Case {
        const char* codes;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"000Z10", {0, 35, 36}}, {"0Z", {35}}, {"0z", {}}, // lower case is no digit
        {"0Z1", {35}},                                     // an odd last character is ignored
        {"!!0A", {10}}, // a bad pair is skipped, the next still counts
        {"A!0B", {11}}, // one bad character spoils its whole pair
        {"ZZ10", {1295, 36}},    {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodePositions(c.codes), c.positions) << c.codes;
    }
    // 1296 = 36*36 is every value two digits hold, so this checks the round trip over the whole
    // range.
    std::vector<int> all(1296);
    for (int i = 0; i < 1296; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    EXPECT_EQ(DecodePositions(EncodePositions(all)), all);
}

class CategoryMemoryTest : public ::testing::Test {
protected:
    fs::path Ini() const { return folder / "quantora.ini"; }
    TemporaryFolder folder;
};

TEST_F(CategoryMemoryTest, KeysLiveInTheCategorysSection) {
    IniStore store(Ini());
    WriteCategoryMemoryKey(store, "Length", "hodnota", "5 foot + 3 inch");
    WriteCategoryMemoryKey(store, "Length", "list1", "[more]");
    WriteCategoryMemoryKey(store, "Length", "list2m", "000Z10");
    WriteCategoryMemoryKey(store, "Temperature", "list2", "kelvin");
    // Only keys written to Length show in its memory: list2 went to Temperature, so it reads empty
    // here, and a category with no section reads all empty.
    const CategoryMemory length = ReadCategoryMemoryKeys(store, "Length");
    EXPECT_EQ(length.hodnota, "5 foot + 3 inch");
    EXPECT_EQ(length.list1, "[more]");
    EXPECT_EQ(length.list2, "");
    EXPECT_EQ(length.list2m, "000Z10");
    EXPECT_EQ(ReadCategoryMemoryKeys(store, "Temperature").list2, "kelvin");
    EXPECT_EQ(ReadCategoryMemoryKeys(store, "Mass").hodnota, "");
}

TEST_F(CategoryMemoryTest, ClearingEmptiesEveryCategoryByItsKind) {
    WriteTextFile(Ini(), "[Temperature]\nhodnota=20\nlist1=celsius\nlist2=kelvin\n\n"
                         "[Length]\nhodnota=5\nlist1=foot\nlist2=meter\nlist2m=01\n\n"
                         "[Mass]\nhodnota=2\nlist1=gram\nlist2m=00\n\n"
                         "[Other]\nkeep=1\n");
    UnitsDatabase database;
    database.AddCategory("Temperature", 0);
    database.AddCategory("Length", 0);
    database.AddCategory("Mass", 0);
    database.AddCategory("Numbers", 0);
    IniStore store(Ini());
    ClearAllCategoryMemory(store, database);
    // Existing keys are emptied in place and keep their order, and the section of no category
    // stays. Numbers, which had no section, is appended after a blank line with list1, list2 and
    // hodnota.
    EXPECT_EQ(ReadTextFile(Ini()), "[Temperature]\nhodnota=\nlist1=\nlist2=\n\n"
                                   "[Length]\nhodnota=\nlist1=\nlist2=\nlist2m=\n\n"
                                   "[Mass]\nhodnota=\nlist1=\nlist2m=\n\n"
                                   "[Other]\nkeep=1\n\n"
                                   "[Numbers]\nlist1=\nlist2=\nhodnota=\n");
}

// Every category's memory is cleared in one replacement of the file: all of it or, when the
// file is refused, none of it, quietly.
TEST_F(CategoryMemoryTest, ClearingIsOneWriteThatARefusalLeavesUndone) {
    const std::string stored = "[Length]\nhodnota=5\nlist1=foot\nlist2m=01\n\n"
                               "[Mass]\nhodnota=2\nlist1=gram\nlist2m=00\n";
    UnitsDatabase database;
    database.AddCategory("Length", 0);
    database.AddCategory("Mass", 0);
    // The refused case runs first, then the accepted one, and the file is rewritten each time.
    // writes == 1 shows one replacement for the whole clear, and no exception escapes even when it
    // is refused.
    for (const bool refused : {true, false}) {
        WriteTextFile(Ini(), stored);
        int writes = 0;
        IniStore store(Ini(), [&](const fs::path& path, const std::string& contents) {
            ++writes;
            // The && short-circuits, so a refused run never touches the file.
            return !refused && IniStore::ReplaceFile(path, contents);
        });
        ClearAllCategoryMemory(store, database);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(ReadTextFile(Ini()), refused ? stored
                                               : "[Length]\nhodnota=\nlist1=\nlist2m=\n\n"
                                                 "[Mass]\nhodnota=\nlist1=\nlist2m=\n");
    }
}

} // namespace
} // namespace quantora
