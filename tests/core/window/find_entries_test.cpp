/*
 * Tests building the find list of every category and unit, filtering it by a search text, and
 * showing a match. Each entry's display text is a unit name, four spaces and its category in
 * brackets, or a category name followed by [Category]. Filters run over that whole text ignoring
 * case, either from its start or anywhere, and return indices into the entry list in its order.
 * Other names from a UnitAliases set also find shipped units, and a match found through one shows
 * that name in parentheses.
 */
#include "core/window/find_entries.h"

#include "core/database/unit_aliases.h"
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

// Loads a category and its units, each with Factor 1; the hidden flag goes to the category only.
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
        // The comparator gets indices and reads entries_ itself. The expectations rely on this
        // folded order, where case is ignored, so diopter precedes Foot.
        SortFindEntries(entries_, [this](std::size_t a, std::size_t b) {
            return CompareFoldedNames(entries_[a].Display, entries_[b].Display) < 0;
        });
    }

    Strings Matches(const char* search, bool startOnly) const {
        Strings texts;
        for (const FindMatch& match : FilterFindEntries(entries_, search, startOnly)) {
            // FindMatchText takes the match as well as the entry, since a match through another
            // name adds that name to the text.
            texts.push_back(FindMatchText(entries_[match.Entry], match));
        }
        return texts;
    }

    UnitsDatabase database_;
    std::vector<FindEntry> entries_;
};

TEST_F(FindEntriesTest, EveryCategoryAndUnitHiddenOnesIncludedWithItsDisplayText) {
    // An empty search from the start lists all eleven entries, the hidden Speed and its units
    // among them.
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
    // Both sides are sorted, so these cases test membership only; order is tested separately
    // below.
    for (const Case& c : cases) {
        Strings got = Matches(c.search, c.startOnly);
        Strings want = c.expected;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.search << (c.startOnly ? " (start)" : " (anywhere)");
    }
}

TEST_F(FindEntriesTest, MatchesComeInSortedOrderAndAnEmptySearchListsAll) {
    const std::vector<FindMatch> all = FilterFindEntries(entries_, "", false);
    ASSERT_EQ(all.size(), entries_.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // With an empty anywhere search every entry matches, and match i points at entry i.
        EXPECT_EQ(all[i].Entry, i);
    }
    const std::vector<FindMatch> some = FilterFindEntries(entries_, "o", false);
    // Nine hold an o: the four category entries through [Category], plus five unit entries such as
    // diopter, Foot and knot.
    EXPECT_EQ(some.size(), 9u);
    EXPECT_TRUE(
        std::is_sorted(some.begin(), some.end(),
                       [](const FindMatch& a, const FindMatch& b) { return a.Entry < b.Entry; }));
}

// Shipped units with symbols and other names, and a custom unit whose name the aliases file
// also gives aliases, which a custom unit does not have.
class FindEntriesAliasTest : public ::testing::Test {
protected:
    FindEntriesAliasTest() {
        // Each unit goes into the category loaded just before it; the custom flag is what keeps
        // the aliases file's names from finding sea speed.
        const auto add = [this](const char* category, const char* unit, bool custom) {
            UnitRecord record;
            record.Name = unit;
            record.Factor = 1;
            record.Custom = custom ? 1 : 0;
            database_.LoadUnit(category, record, true);
        };
        database_.LoadCategory("Pressure", 0, 0);
        add("Pressure", "pound-force/inch\xB2", false);
        // Speed is loaded hidden, so its units show that hidden units are found too.
        database_.LoadCategory("Speed", 0, 1);
        add("Speed", "mile/hour", false);
        add("Speed", "sea speed", true);
        database_.LoadCategory("Temperature", 0, 0);
        add("Temperature",
            "R\xE9"
            "aumur",
            false);
        UnitAliases aliases;
        aliases.Add("Pressure", "pound-force/inch\xB2", {"psi", true});
        aliases.Add("Speed", "mile/hour", {"mph", true});
        aliases.Add("Speed", "mile/hour", {"miles per hour", false});
        aliases.Add("Speed", "sea speed", {"kn", true});
        aliases.Add("Temperature",
                    "R\xE9"
                    "aumur",
                    {"\xB0R\xE9", true});
        // Aliases are set before the entries are built, and the expectations show the built
        // entries carrying the other names.
        database_.SetAliases(std::move(aliases));
        entries_ = BuildFindEntries(database_);
    }

    Strings Matches(const char* search, bool startOnly) const {
        Strings texts;
        for (const FindMatch& match : FilterFindEntries(entries_, search, startOnly)) {
            texts.push_back(FindMatchText(entries_[match.Entry], match));
        }
        return texts;
    }

    UnitsDatabase database_;
    std::vector<FindEntry> entries_;
};

TEST_F(FindEntriesAliasTest, SymbolsAndOtherNamesFindTheirUnitsAndShowTheNameFound) {
    struct Case {
        const char* search;
        bool startOnly;
        Strings expected;
    };
    const Case cases[] = {
        {"psi", true, {"pound-force/inch\xB2    [Pressure]    (psi)"}},
        {"PSI", false, {"pound-force/inch\xB2    [Pressure]    (psi)"}},
        // Hidden units are found as by their names; the first name that holds the text shows.
        {"mph", true, {"mile/hour    [Speed]    (mph)"}},
        {"per h", false, {"mile/hour    [Speed]    (miles per hour)"}},
        {"ph", true, {}},
        // The display text holding the text needs no other name.
        {"hour", false, {"mile/hour    [Speed]"}},
        // Accents and case ignored in the other names.
        {"\xB0re",
         true,
         {"R\xE9"
          "aumur    [Temperature]    (\xB0R\xE9)"}},
        // A custom unit has its name only.
        {"kn", false, {}},
    };
    // Compared in the returned order, since each case expects at most one match. ph finds nothing
    // from the start because neither mph nor miles per hour begins with it.
    for (const Case& c : cases) {
        EXPECT_EQ(Matches(c.search, c.startOnly), c.expected)
            << c.search << (c.startOnly ? " (start)" : " (anywhere)");
    }
}

} // namespace
} // namespace quantora
