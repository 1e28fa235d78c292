/*
 * Checks the Palm export byte for byte. ExportPalmDatabases writes a values database and a names
 * database from a UnitsDatabase, either to two streams or to two file paths. The tests build small
 * databases through the public editing calls and export them with a chosen version. They compare
 * the output with expected bytes made of the shared 78-byte header, an 8-byte entry per record,
 * two zero bytes, and then the records. Other tests cover the path overload's result and errors,
 * SamePalmFile's refusal of one file for both outputs, and how DrawPalmVersion picks a version.
 */
#include "export/palm/palm_export.h"

#include "core/database/units_database.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quantora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The 78-byte header both files share, with their own name and type.
Bytes Header(const std::string& name, const std::string& type, std::uint16_t version,
             std::uint16_t records) {
    // The name fills the first 32 bytes, zero-padded; resize would also cut a longer name to 32.
    Bytes out(name.begin(), name.end());
    out.resize(32, 0);
    // Two zero bytes, then the version big-endian, so 0x1234 gives 0x12 then 0x34.
    out.insert(out.end(),
               {0, 0, static_cast<std::uint8_t>(version >> 8), static_cast<std::uint8_t>(version)});
    // Eight fixed bytes, identical in both files and for every export these tests make.
    out.insert(out.end(), {0xBE, 0xFD, 0xA7, 0xFF, 0xBE, 0xFD, 0xA7, 0xFF});
    out.resize(out.size() + 16, 0);
    // The four-byte type, then four letters that both files share.
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), {'Z', 'K', 'M', 'r'});
    out.resize(out.size() + 8, 0);
    // The record count is big-endian; the header totals 32 + 4 + 8 + 16 + 4 + 4 + 8 + 2 = 78
    // bytes.
    out.insert(out.end(),
               {static_cast<std::uint8_t>(records >> 8), static_cast<std::uint8_t>(records)});
    return out;
}

// Takes a by value, so the header passed in is extended as a copy and the caller's value is
// untouched.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Exported {
    Bytes values;
    Bytes names;
};

// Runs the stream overload into memory streams, so no files are touched.
Exported Export(UnitsDatabase& db, std::uint16_t version) {
    MemoryStream values;
    MemoryStream names;
    ExportPalmDatabases(db, values, names, version);
    return {values.Bytes(), names.Bytes()};
}

TEST(PalmExportTest, PressureBarExampleByteForByte) {
    UnitsDatabase db;
    db.AddCategory("Pressure", 0);
    db.AddUnit("Pressure", "bar", "", 100000.0L, 0);
    const Exported files = Export(db, 0x1234);

    // The header (78) plus two 8-byte entries plus two zero bytes makes 96, where the first entry
    // (0x60) puts record 0. Record 0 takes 8 bytes, so record 1 starts at 0x68 = 104, and its 12
    // bytes end the file at 116.
    const Bytes values = Concat(Header("ZKMr-values", "valu", 0x1234, 2),
                                {0, 0, 0, 0x60, 0,    0,    0,    0, 0, 0, 0, 0x68, 0,
                                 0, 0, 0, 0,    0,    0,    1,    0, 1, 0, 1, 0,    0, // record 0
                                 0, 1, 0, 0,    0x40, 0xF8, 0x6A, 0, 0, 0, 0, 0});     // record 1
    // Same 96-byte prefix; "Pressure" and its NUL fill 96..104, so record 1 starts at 0x69 = 105,
    // and "bar" with its NUL ends the file at 109.
    const Bytes names =
        Concat(Header("ZKMr-names", "name", 0x1234, 2),
               {0, 0, 0,   0x60, 0,   0,   0,   0,   0,   0,   0, 0x69, 0,   0,   0, 0,
                0, 0, 'P', 'r',  'e', 's', 's', 'u', 'r', 'e', 0, 'b',  'a', 'r', 0});
    EXPECT_EQ(files.values.size(), 116u);
    EXPECT_EQ(files.names.size(), 109u);
    EXPECT_EQ(files.values, values);
    EXPECT_EQ(files.names, names);
}

TEST(PalmExportTest, OnlyThermalResistivityGivesAnEmptyExport) {
    UnitsDatabase db;
    db.AddCategory("Thermal Resistivity", 0);
    db.AddUnit("Thermal Resistivity", "meter-K/watt", "", 1.0L, 0);
    db.AddCategory("Empty", 1);
    const Exported files = Export(db, 7);
    // With no category exported there is one record at 88 = 78 + 8 + 2. It holds only a zero count
    // in values and is empty in names.
    EXPECT_EQ(files.values,
              Concat(Header("ZKMr-values", "valu", 7, 1), {0, 0, 0, 88, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(files.names,
              Concat(Header("ZKMr-names", "name", 7, 1), {0, 0, 0, 88, 0, 0, 0, 0, 0, 0}));
}

TEST(PalmExportTest, CategoriesUnitsAndFlags) {
    UnitsDatabase db;
    db.AddCategory("Empty", 0);
    db.AddCategory("Hidden All", 1);
    for (const char* name : {"a", "b", "c"}) {
        db.AddUnit("Hidden All", name, "", 1.0L, 1);
    }
    db.AddCategory("One Visible", 0);
    db.AddUnit("One Visible", "x", "", 2.0L, 0);
    db.AddUnit("One Visible", "y", "", 0.5L, 1);
    db.SelectCategory("Hidden All");
    for (db.FirstUnit(); db.HasUnit(); db.NextUnit()) {
        db.SetCurrentUnitHidden(1);
    }
    // The expected bytes show y hidden, so this lookup leaves y as the current unit for the call
    // below.
    db.UnitExists("One Visible", "y");
    db.SetCurrentUnitHidden(1);
    db.SelectCategory("One Visible");
    db.FirstUnit();
    db.MoveUnitHere("y"); // list order y, x; default order 2, 1

    const Exported files = Export(db, 2);
    // Values: N = 2, record 0 at 88 + 16 = 104 (14 bytes), record 1 at 118 (36), record 2 at 154.
    const Bytes expectedValues =
        Concat(Header("ZKMr-values", "valu", 2, 3),
               {0, 0, 0, 104, 0, 0, 0, 0, 0, 0, 0, 118, 0, 0, 0, 0, 0, 0, 0, 154, 0, 0, 0, 0, 0, 0,
                0, 2, 0, 1, 0, 3, 1, 0, 0, 2, 0, 2, 0, 0,
                // Hidden All: the first unit shown, the others hidden; factor 1.0.
                0, 1, 1, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
                0, 3, 1, 1, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
                // One Visible in list order: y (order 2, hidden, 0.5), x (order 1, 2.0).
                0, 2, 1, 1, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(files.values, expectedValues);
    const std::string names = std::string("Hidden All") + '\0' + "One Visible" + '\0' + "a" + '\0' +
                              "b" + '\0' + "c" + '\0' + "y" + '\0' + "x" + '\0';
    // Guards begin() + 104, where record 0 starts with three records (78 + 24 + 2). Everything
    // from there on is the names records back to back.
    ASSERT_GE(files.names.size(), 104u);
    EXPECT_EQ(std::string(files.names.begin() + 104, files.names.end()), names);
}

TEST(PalmExportTest, RepairsDefaultOrderBeforeWriting) {
    UnitsDatabase db;
    db.AddCategory("C", 0);
    // A default order of 70000 does not fit the two bytes the file gives a unit's order.
    db.LoadUnit("C", UnitRecord{"u", "", 0, 0, 1.0L, 70000}, false);
    const Exported files = Export(db, 2);
    // With one category and one unit, record 0 sits at 96 and takes 8 bytes, so record 1 starts at
    // 104 with its order, written repaired as 1.
    EXPECT_EQ(files.values[104], 0);
    EXPECT_EQ(files.values[105], 1);
}

TEST(PalmExportTest, WritesFiles) {
    UnitsDatabase db;
    db.AddCategory("Pressure", 0);
    db.AddUnit("Pressure", "bar", "", 100000.0L, 0);
    const auto folder = std::filesystem::temp_directory_path() / "quantora-palm-test";
    std::filesystem::create_directories(folder);
    // Returns true on success; the second call shows that a missing parent folder throws
    // std::system_error instead of returning false.
    EXPECT_TRUE(ExportPalmDatabases(db, folder / "values.pdb", folder / "names.pdb", 9));
    EXPECT_EQ(std::filesystem::file_size(folder / "values.pdb"), 116u);
    EXPECT_EQ(std::filesystem::file_size(folder / "names.pdb"), 109u);
    EXPECT_THROW((void)ExportPalmDatabases(db, folder / "missing" / "v.pdb", folder / "n.pdb", 9),
                 std::system_error);
    std::filesystem::remove_all(folder);
}

// Two paths that name one file, however they are spelt, would write one database over the
// other; the letters compare ignoring case wherever the file may be.
TEST(PalmExportTest, RefusesOneFileForBothDatabases) {
    namespace fs = std::filesystem;
    const testing::TemporaryFolder folder;
    fs::create_directories(folder / "sub");
    testing::WriteTextFile(folder / "values.pdb", "old");
    fs::create_hard_link(folder / "values.pdb", folder / "hard.pdb");
    fs::create_symlink(folder / "values.pdb", folder / "soft.pdb");
    fs::create_directory_symlink(folder / "sub", folder / "subLink");
    // Made relative to the working directory, so one case pairs a relative path with an absolute
    // one.
    const fs::path relative = fs::relative(folder / "new.pdb", fs::current_path());

    struct Case {
        fs::path values;
        fs::path names;
        bool same;
    };
    const std::vector<Case> cases = {
        {folder / "values.pdb", folder / "values.pdb", true},
        {folder / "values.pdb", folder / "sub" / ".." / "." / "values.pdb", true},
        {folder / "values.pdb", folder / "VALUES.pdb", true},
        {folder / "values.pdb", folder / "hard.pdb", true},
        {folder / "soft.pdb", folder / "values.pdb", true},
        {folder / "new.pdb", folder / "New.PDB", true},
        {relative, folder / "new.pdb", true},
        {folder / "sub" / "n.pdb", folder / "subLink" / "n.pdb", true},
        {folder / "values.pdb", folder / "names.pdb", false},
        {folder / "values.pdb", folder / "values.pdb.1", false},
        {folder / "sub" / "values.pdb", folder / "values.pdb", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SamePalmFile(c.values, c.names), c.same) << c.values << " " << c.names;
    }

    UnitsDatabase db;
    db.AddCategory("Pressure", 0);
    db.AddUnit("Pressure", "bar", "", 100000.0L, 0);
    EXPECT_FALSE(ExportPalmDatabases(db, folder / "values.pdb", folder / "Values.pdb", 9));
    EXPECT_FALSE(ExportPalmDatabases(db, folder / "new.pdb", folder / "new.pdb", 9));
    // A refused pair writes neither file: the existing one keeps "old" and the new one is never
    // created.
    EXPECT_EQ(testing::ReadTextFile(folder / "values.pdb"), "old");
    EXPECT_FALSE(fs::exists(folder / "new.pdb"));
}

TEST(PalmExportTest, VersionIsDrawnFromTwoOnAndNeverTheLastOne) {
    struct Case {
        std::int32_t last;
        std::vector<int> draws; // what the random source returns, in turn
        std::uint16_t version;
    };
    const std::vector<Case> cases = {
        {0, {0}, 2},         {0, {32765}, 32767}, {2, {0, 0, 7}, 9}, {32767, {32765, 1}, 3},
        {70000, {100}, 102},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        // Each draw must ask for a number below 32766, and the version is the draw plus 2, drawn
        // again while it equals last. So last 2 with draws 0, 0, 7 gives 2, 2, then 9; last 32767
        // with 32765, 1 gives 32767, then 3; last 70000 never matches.
        const std::uint16_t version = DrawPalmVersion(c.last, [&](int n) {
            EXPECT_EQ(n, 32766);
            return c.draws.at(next++);
        });
        EXPECT_EQ(version, c.version) << c.last;
        // Every listed draw is used; an extra request would already have thrown from at().
        EXPECT_EQ(next, c.draws.size()) << c.last;
    }
    // A real source, over 1000 draws: versions stay within 2..32767 and never equal the last one.
    const RandomBelow random = ClockSeededRandom();
    for (int i = 0; i < 1000; ++i) {
        const std::uint16_t version = DrawPalmVersion(5, random);
        EXPECT_GE(version, 2);
        EXPECT_LE(version, 32767);
        EXPECT_NE(version, 5);
    }
}

} // namespace
} // namespace quantora
