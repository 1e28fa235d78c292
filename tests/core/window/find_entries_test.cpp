#include "core/window/find_entries.h"

#include "core/database/units_database.h"
#include "core/text/name_folding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

void AddCategory(UnitsDatabase& database, const char* name,
                 std::initializer_list<const char*> units, bool hidden = false) {
    database.LoadCategory(name, 0, hidden ? 1 : 0);
    for (const char* unit : units) {
        UnitRecord record;
        record.Name = unit;
        record.Factor = 1;
        database.LoadUnit(name, record, true);
    }
}

// Entries sorted by their folded display texts, so that the expectations read in order.
class FindEntriesTest : public ::testing::Test {
protected:
    FindEntriesTest() {
        AddCategory(database_, "Length", {"Foot", "ftm (fathom)", "meter"});
        AddCategory(database_, "Lens power", {"diopter"});
        AddCategory(database_, "Speed", {"ft/s", "knot"}, true);
        AddCategory(database_, "\xC9nergie", {"\xC9lectronvolt"});
        entries_ = BuildFindEntries(database_);
        SortFindEntries(entries_, [this](std::size_t a, std::size_t b) {
            return CompareFoldedNames(entries_[a].Display, entries_[b].Display) < 0;
        });
    }

    Strings Matches(const char* search, bool startOnly) const {
        Strings texts;
        for (std::size_t index : FilterFindEntries(entries_, search, startOnly)) {
            texts.push_back(entries_[index].Display);
        }
        return texts;
    }

    UnitsDatabase database_;
    std::vector<FindEntry> entries_;
};

TEST_F(FindEntriesTest, EveryCategoryAndUnitHiddenOnesIncludedWithItsDisplayText) {
    EXPECT_EQ(Matches("", true),
              (Strings{"diopter    [Lens power]", "Foot    [Length]", "ft/s    [Speed]",
                       "ftm (fathom)    [Length]", "knot    [Speed]", "Length    [Category]",
                       "Lens power    [Category]", "meter    [Length]", "Speed    [Category]",
                       "\xC9lectronvolt    [\xC9nergie]", "\xC9nergie    [Category]"}));
    const auto foot = std::find_if(entries_.begin(), entries_.end(),
                                   [](const FindEntry& entry) { return entry.Name == "Foot"; });
    ASSERT_NE(foot, entries_.end());
    EXPECT_FALSE(foot->IsCategory);
    EXPECT_EQ(foot->Category, "Length");
    EXPECT_EQ(foot->Display, "Foot    [Length]");
    const auto speed = std::find_if(entries_.begin(), entries_.end(),
                                    [](const FindEntry& entry) { return entry.Name == "Speed"; });
    ASSERT_NE(speed, entries_.end());
    EXPECT_TRUE(speed->IsCategory);
    EXPECT_EQ(speed->Display, "Speed    [Category]");
}

TEST_F(FindEntriesTest, FiltersByStartOrAnywhereIgnoringCase) {
    struct Case {
        const char* search;
        bool startOnly;
        Strings expected;
    };
    const Case cases[] = {
        {"ft", true, {"ft/s    [Speed]", "ftm (fathom)    [Length]"}},
        {"FT", true, {"ft/s    [Speed]", "ftm (fathom)    [Length]"}},
        // The bracket is part of the text: units of every category starting "len", not the
        // category entries, whose bracket says Category.
        {"[len",
         false,
         {"diopter    [Lens power]", "Foot    [Length]", "ftm (fathom)    [Length]",
          "meter    [Length]"}},
        {"[len", true, {}},
        {"category]",
         false,
         {"\xC9nergie    [Category]", "Length    [Category]", "Lens power    [Category]",
          "Speed    [Category]"}},
        {"\xE9nergie", true, {"\xC9nergie    [Category]"}},
        {"t/", false, {"ft/s    [Speed]"}},
        {"no such text", false, {}},
    };
    for (const Case& c : cases) {
        Strings got = Matches(c.search, c.startOnly);
        Strings want = c.expected;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.search << (c.startOnly ? " (start)" : " (anywhere)");
    }
}

TEST_F(FindEntriesTest, MatchesComeInSortedOrderAndAnEmptySearchListsAll) {
    const std::vector<std::size_t> all = FilterFindEntries(entries_, "", false);
    ASSERT_EQ(all.size(), entries_.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], i);
    }
    const std::vector<std::size_t> some = FilterFindEntries(entries_, "o", false);
    EXPECT_EQ(some.size(), 9u);
    EXPECT_TRUE(std::is_sorted(some.begin(), some.end()));
}

} // namespace
} // namespace quantora
