/*
 * Tests LoadSettings and SaveSettings, which move a SettingsRecord to and from an IniStore.
 * Loading sets every field from the file or from its default. Saving writes every key in one
 * replacement of the file and reports success as a bool instead of throwing. The tests cover
 * defaults, the round trip, a new file's key order, odd values, hand-edited files and refusals.
 */
#include "core/settings/settings_file.h"

#include "core/settings/category_memory.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quantora {
namespace {

using testing::ReadTextFile;
using testing::TemporaryFolder;
using testing::WriteTextFile;
namespace fs = std::filesystem;

// A record in which every field differs from its default, so a key that is not read or not
// written shows up as a difference.
SettingsRecord ChangedRecord() {
    // top=-11 checks a negative number, palmverze 32767 a large one, and AktualCate a byte outside
    // ASCII.
    SettingsRecord r;
    r.Toolbar971.Visible = false;
    r.Toolbar972.Visible = false;
    r.GeDiCate = false;
    r.GeSoUnit = false;
    r.GeSoCate = true;
    r.GeCaDefa = false;
    r.SwopValue = false;
    r.CalcPath = "/usr/bin/galculator";
    r.ReNumber = 3;
    r.ReDeciPlace = 4;
    r.AktualCate = "Temp\xE9rature";
    r.com1abs = false;
    r.com2abs = false;
    r.maximized = true;
    r.top = -11;
    r.left = 12;
    r.width = 13;
    r.height = 14;
    r.pgsdl5sort = false;
    r.split = true;
    r.tablecategory = "Length";
    r.tableresultformat = 1;
    r.tablepaper = 1;
    r.tableconversionstyle = 1;
    r.premaximized = false;
    r.save = true;
    r.showhidden = false;
    r.showhiddenmulti = false;
    r.sortmulti = false;
    r.tray = true;
    r.pretop = 21;
    r.preleft = 22;
    r.prewidth = 23;
    r.preheight = 24;
    r.multiformat = 2;
    r.palmverze = 32767;
    r.tipbox = false;
    return r;
}

class SettingsFileTest : public ::testing::Test {
protected:
    fs::path Ini() const { return folder / "quantora.ini"; }
    TemporaryFolder folder;
};

TEST_F(SettingsFileTest, NoFileGivesEveryDefault) {
    const IniStore store(Ini());
    // The record starts changed, so equality with a default record shows that loading overwrites
    // every field instead of skipping absent keys.
    SettingsRecord record = ChangedRecord();
    LoadSettings(store, record);
    EXPECT_EQ(record, SettingsRecord{});
    EXPECT_EQ(record.ReDeciPlace, 9);
    EXPECT_EQ(record.ReNumber, 0);
    EXPECT_TRUE(record.GeDiCate);
    EXPECT_FALSE(record.tray);
}

TEST_F(SettingsFileTest, EveryFieldSurvivesSaveAndLoad) {
    IniStore store(Ini());
    // SaveSettings returns false on a refused file, so the save is asserted before the load is
    // compared.
    ASSERT_TRUE(SaveSettings(store, ChangedRecord()));
    SettingsRecord record;
    LoadSettings(store, record);
    EXPECT_EQ(record, ChangedRecord());
}

TEST_F(SettingsFileTest, FileFromScratchListsTheKeysInWritingOrder) {
    IniStore store(Ini());
    ASSERT_TRUE(SaveSettings(store, SettingsRecord{}));
    // Sections come as Toolbar971, Toolbar972, then general. Keys follow the writing order, not
    // the record's: left comes before top and height before width.
    EXPECT_EQ(ReadTextFile(Ini()), "[Toolbar971]\n"
                                   "Visible=1\n"
                                   "\n"
                                   "[Toolbar972]\n"
                                   "Visible=1\n"
                                   "\n"
                                   "[general]\n"
                                   "GeDiCate=1\n"
                                   "GeSoUnit=1\n"
                                   "GeSoCate=0\n"
                                   "GeCaDefa=1\n"
                                   "SwopValue=1\n"
                                   "CalcPath=\n"
                                   "ReNumber=0\n"
                                   "ReDeciPlace=9\n"
                                   "AktualCate=\n"
                                   "com1abs=1\n"
                                   "com2abs=1\n"
                                   "maximized=0\n"
                                   "left=60\n"
                                   "top=50\n"
                                   "height=379\n"
                                   "width=549\n"
                                   "pgsdl5sort=1\n"
                                   "split=0\n"
                                   "tablecategory=\n"
                                   "tableresultformat=0\n"
                                   "tablepaper=0\n"
                                   "tableconversionstyle=0\n"
                                   "premaximized=1\n"
                                   "save=0\n"
                                   "showhidden=1\n"
                                   "showhiddenmulti=1\n"
                                   "sortmulti=1\n"
                                   "tray=0\n"
                                   "preleft=90\n"
                                   "pretop=80\n"
                                   "preheight=410\n"
                                   "prewidth=630\n"
                                   "multiformat=0\n"
                                   "palmverze=0\n"
                                   "explanation=1\n"
                                   "tipbox=1\n");
}

TEST_F(SettingsFileTest, OddValuesReadAsTheStoreReadsThem) {
    WriteTextFile(Ini(), "[general]\n"
                         "GeDiCate=abc\n" // no integer: the default 1
                         "GeSoUnit=2\n"   // any non-zero integer is true
                         "top=0x20\n"
                         "ReNumber=7\n" // kept as it is; the users of the value judge it
                         "tablepaper=5\n"
                         "ReDeciPlace=\n");
    const IniStore store(Ini());
    SettingsRecord record;
    // The two bools start false, so reading true shows the file's text was used: abc falls back to
    // the default 1, and 2 counts as true. An empty ReDeciPlace is no integer and gives 9.
    record.GeDiCate = false;
    record.GeSoUnit = false;
    LoadSettings(store, record);
    EXPECT_TRUE(record.GeDiCate);
    EXPECT_TRUE(record.GeSoUnit);
    EXPECT_EQ(record.top, 32);
    EXPECT_EQ(record.ReNumber, 7);
    EXPECT_EQ(record.tablepaper, 5);
    EXPECT_EQ(record.ReDeciPlace, 9);
}

TEST_F(SettingsFileTest, SaveKeepsCommentsAndForeignSectionsOfAHandEditedFile) {
    WriteTextFile(Ini(), "; my converter settings\n"
                         "[Length]\n"
                         "hodnota=5 foot\n"
                         "\n"
                         "[general]\n"
                         "; two places are enough\n"
                         "ReDeciPlace=2\n"
                         "MyOwnKey=kept\n");
    IniStore store(Ini());
    SettingsRecord record;
    LoadSettings(store, record);
    EXPECT_EQ(record.ReDeciPlace, 2);
    record.ReDeciPlace = 5;
    ASSERT_TRUE(SaveSettings(store, record));
    const std::string after = ReadTextFile(Ini());
    // rfind at position 0 checks that the file starts with this text. Comments, the foreign Length
    // section and MyOwnKey stay, ReDeciPlace changes in place, and keys the file lacked come after
    // the section's last line.
    EXPECT_EQ(after.rfind("; my converter settings\n[Length]\nhodnota=5 foot\n\n[general]\n"
                          "; two places are enough\nReDeciPlace=5\nMyOwnKey=kept\nGeDiCate=1\n",
                          0),
              0u)
        << after;
    // ReDeciPlace appears only once, so the save updated the old line instead of adding a second.
    EXPECT_EQ(after.find("ReDeciPlace", after.find("ReDeciPlace") + 1), std::string::npos);
}

// The settings are saved in one replacement of the file, so a refused save reports it and
// leaves the file exactly as it was, never half of the settings in it.
TEST_F(SettingsFileTest, RefusedSaveReportsItAndLeavesTheFileAsItWas) {
    const std::string stored = "[general]\nReDeciPlace=2\n";
    WriteTextFile(Ini(), stored);
    int writes = 0;
    // Counting attempts: SaveSettings tries exactly once and returns false instead of letting
    // IniWriteError out.
    IniStore store(Ini(), [&](const fs::path&, const std::string&) {
        ++writes;
        return false;
    });
    EXPECT_FALSE(SaveSettings(store, ChangedRecord()));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(ReadTextFile(Ini()), stored);
}

TEST_F(SettingsFileTest, ReadOnlyFileIsSaved) {
    WriteTextFile(Ini(), "[general]\nReDeciPlace=2\n");
    // Only owner_read is left. The store's constructor adds owner write back, so the save succeeds
    // and a fresh store reads 6.
    fs::permissions(Ini(), fs::perms::owner_read);
    IniStore store(Ini());
    SettingsRecord record;
    LoadSettings(store, record);
    record.ReDeciPlace = 6;
    ASSERT_TRUE(SaveSettings(store, record));
    SettingsRecord again;
    LoadSettings(IniStore(Ini()), again);
    EXPECT_EQ(again.ReDeciPlace, 6);
}

TEST_F(SettingsFileTest, FolderWithoutWritePermissionRunsWithStoredSettingsAndLosesChanges) {
    if (!testing::PermissionsBindUs()) {
        GTEST_SKIP() << "permission bits do not bind the superuser; "
                        "RefusedSaveReportsItAndLeavesTheFileAsItWas covers the path";
    }
    const std::string stored = "[general]\nReDeciPlace=2\n; note\n";
    WriteTextFile(Ini(), stored);
    // The folder turns read-only while the file keeps its bits: loading still gives the stored 2,
    // the save reports false, and the file, comment included, is unchanged.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    IniStore store(Ini());
    SettingsRecord record;
    LoadSettings(store, record);
    EXPECT_EQ(record.ReDeciPlace, 2);
    record.ReDeciPlace = 7;
    EXPECT_FALSE(SaveSettings(store, record));
    EXPECT_EQ(ReadTextFile(Ini()), stored);
}

TEST_F(SettingsFileTest, CategoryNamedLikeTheSettingsSectionSharesIt) {
    IniStore store(Ini());
    ASSERT_TRUE(SaveSettings(store, ChangedRecord()));
    // A category called general writes into the settings section, and GENERAL finds the same
    // section because names ignore case. The loaded settings are untouched, no second section
    // appears, and the category keys land after tipbox, the last settings key.
    WriteCategoryMemoryKey(store, "general", "hodnota", "12");
    WriteCategoryMemoryKey(store, "GENERAL", "list1", "foot");
    SettingsRecord record;
    LoadSettings(store, record);
    EXPECT_EQ(record, ChangedRecord());
    const CategoryMemory memory = ReadCategoryMemoryKeys(store, "general");
    EXPECT_EQ(memory.hodnota, "12");
    EXPECT_EQ(memory.list1, "foot");
    const std::string text = ReadTextFile(Ini());
    EXPECT_EQ(text.find("[GENERAL]"), std::string::npos);
    EXPECT_LT(text.find("tipbox=0"), text.find("hodnota=12"));
}

} // namespace
} // namespace quantora
