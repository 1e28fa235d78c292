// Names with numbers in the sorted views the user reads: the unit lists, the category tabs and
// the Find dialog count "base 2", "base 3" ... "base 10" in order.

#include "dialog_driver.h"
#include "support/window_probe.h"
#include "ui/main/category_tab_bar.h"
#include "ui/main/main_window_fixture.h"
#include "ui/manage/find_dialog.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// The fixture database mixes letter case and numbers in unit and category names, and the settings
// open on Bases with unit and category sorting turned on.
class SortedNamesTest : public testing::MainWindowFixture {
protected:
    SortedNamesTest() {
        WriteDatabase({{"Bases",
                        {{"base 11", 1},
                         {"Base 3", 1},
                         {"base 36", 1},
                         {"base 2", 1},
                         {"base 10", 1},
                         {"binary", 1}}},
                       {"Area 51", {{"acre", 1}}},
                       {"Area 7", {{"are", 1}}}});
        WriteSettings("[general]\nAktualCate=Bases\nGeSoUnit=1\nGeSoCate=1\nGeDiCate=1\n");
    }
};

TEST_F(SortedNamesTest, ListsTabsAndFindCountInOrder) {
    TForm1& window = Start();
    // Numbers are compared by value, so 2, 3, 10, 11 and 36 come in that order. Letter case is
    // ignored, so Base 3 sits among them, and binary follows every base name.
    const Strings bases{"base 2", "Base 3", "base 10", "base 11", "base 36", "binary"};
    // Both unit lists read the same sorted order.
    EXPECT_EQ(Names(List1(), false), bases);
    EXPECT_EQ(Names(List2(), false), bases);

    // Categories are sorted whenever the lists are rebuilt.
    window.Rebuild(RebuildScope::AllLists);
    // Area 7 comes before Area 51 for the same reason.
    auto* tabs = Find<CategoryTabBar>("TabControl1Tabs");
    Strings tabNames;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabNames.push_back(tabs->tabText(tab).toStdString());
    }
    EXPECT_EQ(tabNames, (Strings{"Area 7", "Area 51", "Bases"}));

    FindDialog find(testing::WindowProbe::Database(window), testing::WindowProbe::Settings(window),
                    &window);
    find.show();
    auto* search = testing::Child<QLineEdit>(&find, "SearchEdit");
    // "ba" matches the five base units and the Bases category, and the category line comes after
    // the units.
    testing::TypeInto(search, "ba");
    EXPECT_EQ(testing::Items(testing::Child<QListWidget>(&find, "MatchList")),
              (Strings{"base 2    [Bases]", "Base 3    [Bases]", "base 10    [Bases]",
                       "base 11    [Bases]", "base 36    [Bases]", "Bases    [Category]"}));
    find.close();
}

} // namespace
} // namespace quantora
