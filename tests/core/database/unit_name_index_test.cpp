#include "core/database/unit_name_index.h"

#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

using Place = UnitNameIndex::Place;
using Places = std::vector<Place>;

// Units whose symbols and aliases come from a file's text, from lines added later and from a
// category taken apart before the index is built; a category name held twice, a custom unit and
// a hidden one.
class UnitNameIndexTest : public ::testing::Test {
protected:
    UnitNameIndexTest() {
        const auto add = [this](const char* category, const char* unit, bool custom,
                                bool hidden = false) {
            UnitRecord record;
            record.Name = unit;
            record.Factor = 1;
            record.Custom = custom ? 1 : 0;
            record.Hidden = hidden ? 1 : 0;
            database_.LoadUnit(category, record, true);
        };
        database_.LoadCategory("Length", 0, 0);
        add("Length", "meter", false); // 0.0
        add("Length", "foot", false);  // 0.1
        add("Length", "point", false); // 0.2
        add("Length", "mile", true);   // 0.3, custom
        database_.LoadCategory("Volume", 0, 0);
        add("Volume", "pint (US)", false);  // 1.0
        add("Volume", "Feet", false, true); // 1.1, hidden, named like an alias of foot
        database_.LoadCategory("Length", 0, 0);
        add("Length", "foot", false); // 2.0, a second Length
        database_.LoadCategory("Typography", 0, 0);
        add("Typography", "point", false); // 3.0
        std::optional<UnitAliases> aliases = UnitAliases::Parse("Quantora aliases 1\n"
                                                                "category\tLength\n"
                                                                "symbol\tfoot\tft\n"
                                                                "alias\tfoot\tfeet\n"
                                                                "symbol\tmeter\tm\n"
                                                                "symbol\tpoint\tpt\n"
                                                                "symbol\tmile\tmi\n"
                                                                "category\tVolume\n"
                                                                "symbol\tpint (US)\tpt\n"
                                                                "symbol\tpint (US)\tPT\n"
                                                                "category\tTypography\n"
                                                                "symbol\tpoint\tpt\n"
                                                                "alias\tpoint\tpoints\n");
        aliases->Add("Typography", "point", {"Pts", false});
        aliases->Of("Volume", "pint (US)"); // Volume taken apart before the index
        database_.SetAliases(std::move(*aliases));
    }

    UnitsDatabase database_;
};

TEST_F(UnitNameIndexTest, AliasesFindTheSameUnitsBySearchAndByTable) {
    struct Case {
        const char* typed;
        Places expected;
    };
    const Case cases[] = {
        // A symbol in every category of its name, in database order, each unit once.
        {"ft", {{0, 1}, {2, 0}}},
        {"FT", {}}, // a symbol matches only as written
        {"FEET", {{0, 1}, {2, 0}}},
        {"pt", {{0, 2}, {1, 0}, {3, 0}}},
        {"PT", {{1, 0}}},
        // Added after the file was read, ignoring case.
        {"pts", {{3, 0}}},
        {"points", {{3, 0}}},
        // Custom units have their names only.
        {"mi", {}},
        {"meter", {}},
        {"", {}},
    };
    UnitNameIndex searched(database_, 1000);
    UnitNameIndex table(database_, 0);
    Places found;
    for (const Case& c : cases) {
        searched.WithAlias(c.typed, found);
        EXPECT_EQ(found, c.expected) << c.typed << " by search";
        table.WithAlias(c.typed, found);
        EXPECT_EQ(found, c.expected) << c.typed << " by table";
    }
    // After its look-ups by search, an index builds its table and answers alike.
    UnitNameIndex both(database_, 2);
    for (const Case& c : cases) {
        both.WithAlias(c.typed, found);
        EXPECT_EQ(found, c.expected) << c.typed;
    }
}

TEST_F(UnitNameIndexTest, NamesIgnoringAccentsAndCaseAndCategoriesOfOneName) {
    UnitNameIndex index(database_);
    const auto named = [&index](const char* typed) {
        const auto places = index.NamedIgnoringAccents(typed);
        return Places(places.begin(), places.end());
    };
    EXPECT_EQ(named("FOOT"), (Places{{0, 1}, {2, 0}}));
    EXPECT_EQ(named("feet"), (Places{{1, 1}})); // hidden units are in the index
    EXPECT_EQ(named("Mile"), (Places{{0, 3}}));
    EXPECT_EQ(named("ft"), Places{});
    EXPECT_EQ(index.FirstOfName(2), 0u);
    const auto like = index.NamedLike(0);
    EXPECT_EQ(std::vector<std::uint32_t>(like.begin(), like.end()),
              (std::vector<std::uint32_t>{0, 2}));
}

} // namespace
} // namespace quantora
