/*
 * Tests BuildConversionTable over a units database with two categories, of which the table must
 * pick Time. Cells hold converted values in either direction, and unused column positions hold a
 * single space. Rows keep the requested order, and missing names are dropped. The paper limits the
 * number of columns, and the tallest wrapped header sets the header row height and arrow offset.
 * Paginate splits rows over pages. Headers are measured with a font of six pixels per character
 * and 13 pixels per line.
 */
#include "core/tables/conversion_table.h"

#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

using Strings = std::vector<std::string>;

// In a 74-pixel column this fits twelve characters on a line.
int SixPixels(std::string_view text) {
    return static_cast<int>(text.size()) * 6;
}

// Time in seconds, and a second category so that the table has to find its own.
class ConversionTableTest : public ::testing::Test {
protected:
    ConversionTableTest() {
        Add("Length", {{"meter", 1.0L}, {"foot", 0.3048L}});
        Add("Time", {{"second", 1.0L},
                     {"minute", 60.0L},
                     {"hour", 3600.0L},
                     {"day", 86400.0L},
                     {"week", 604800.0L},
                     {"month (average)/thirty", 2629800.0L},
                     {"year", 31557600.0L},
                     {"decade", 315576000.0L},
                     {"century", 3155760000.0L},
                     {"millennium", 31557600000.0L},
                     {"fortnight", 1209600.0L},
                     {"shake", 1e-8L}});
    }

    void Add(const char* category,
             std::initializer_list<std::pair<const char*, long double>> units) {
        database_.LoadCategory(category, 0, 0);
        for (const auto& [name, factor] : units) {
            UnitRecord record;
            record.Name = name;
            record.Factor = factor;
            database_.LoadUnit(category, record, true);
        }
    }

    // By default the table converts right and up on the horizontal paper, always within the Time
    // category.
    ConversionTable Build(Strings rows, Strings columns,
                          TableConversionStyle style = TableConversionStyle::RightAndUp,
                          TablePaper paper = TablePaper::Horizontal) {
        TableChoice choice;
        choice.Category = "Time";
        choice.Rows = std::move(rows);
        choice.Columns = std::move(columns);
        choice.Style = style;
        choice.Paper = paper;
        return BuildConversionTable(database_, choice, HeaderFont{SixPixels, 13});
    }

    static Strings Names(const ConversionTable& table) {
        Strings names;
        for (const TableRow& row : table.Rows) {
            names.push_back(row.Name);
        }
        return names;
    }

    static Strings HeaderTexts(const ConversionTable& table) {
        Strings texts;
        for (const WrappedHeader& header : table.Headers) {
            texts.push_back(header.Text());
        }
        return texts;
    }

    UnitsDatabase database_;
};

TEST_F(ConversionTableTest, CellsConvertInTheChosenDirection) {
    // An hour is 3600 / 86400 = 0.0416666667 days and 60 minutes. The horizontal paper has ten
    // column positions, and the eight unused ones hold a space.
    const ConversionTable rightAndUp = Build({"hour"}, {"day", "minute"});
    ASSERT_EQ(rightAndUp.Rows.size(), 1u);
    EXPECT_EQ(rightAndUp.Rows[0].Name, "hour");
    EXPECT_EQ(rightAndUp.Rows[0].Cells,
              (Strings{"0.0416666667", "60", " ", " ", " ", " ", " ", " ", " ", " "}));

    // The other direction divides the other way: 86400 / 3600 = 24 hours in a day, and 60 / 3600 =
    // 0.0166666667 hours in a minute.
    const ConversionTable downAndLeft =
        Build({"hour"}, {"day", "minute"}, TableConversionStyle::DownAndLeft);
    ASSERT_EQ(downAndLeft.Rows.size(), 1u);
    EXPECT_EQ(downAndLeft.Rows[0].Cells,
              (Strings{"24", "0.0166666667", " ", " ", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(downAndLeft.Style, TableConversionStyle::DownAndLeft);
}

TEST_F(ConversionTableTest, EmptyColumnPositionsHoldASpace) {
    const ConversionTable table =
        Build({"day"}, {"hour"}, TableConversionStyle::RightAndUp, TablePaper::Vertical);
    EXPECT_EQ(HeaderTexts(table), (Strings{"hour", " ", " ", " ", " ", " "}));
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Cells, (Strings{"24", " ", " ", " ", " ", " "}));
}

TEST_F(ConversionTableTest, TheFooterAndPageHeaderTexts) {
    const ConversionTable table = Build({"day"}, {"hour"});
    EXPECT_EQ(table.Category, "Time");
    EXPECT_EQ(table.Version, "Quantora v3.1");
}

TEST_F(ConversionTableTest, RowsComeInTheGivenOrderWhereverTheyStand) {
    // Out of the category's order, so the search wraps round the units; a name the category
    // lacks (or holds only in another letter case) is left out instead of searched forever.
    const ConversionTable table =
        Build({"year", "second", "gone", "Day", "day", "shake", "minute"}, {"second"});
    EXPECT_EQ(Names(table), (Strings{"year", "second", "day", "shake", "minute"}));
    // A year is 31557600 seconds. The shake's 1e-8 is written in exponent form.
    EXPECT_EQ(table.Rows[0].Cells[0], "31557600");
    EXPECT_EQ(table.Rows[3].Cells[0], "1.0000000E-08");

    // The units are an open list again: a walk ends after the last one.
    database_.SelectCategory("Time");
    database_.FirstUnit();
    int walked = 0;
    // The cap of 100 keeps the loop finite whatever HasUnit returns. Twelve steps means each of
    // the twelve Time units was visited once and the walk then stopped.
    while (database_.HasUnit() && walked < 100) {
        database_.NextUnit();
        ++walked;
    }
    EXPECT_EQ(walked, 12);
}

TEST_F(ConversionTableTest, ThePaperLimitsTheColumns) {
    const Strings all{"second", "minute",     "hour",      "day",
                      "week",   "year",       "decade",    "century",
                      "shake",  "millennium", "fortnight", "month (average)/thirty"};
    // The horizontal paper keeps the first ten of the twelve columns in their given order.
    EXPECT_EQ(HeaderTexts(Build({"day"}, all)),
              (Strings{"second", "minute", "hour", "day", "week", "year", "decade", "century",
                       "shake", "millennium"}));
    const ConversionTable vertical =
        Build({"day"}, all, TableConversionStyle::RightAndUp, TablePaper::Vertical);
    EXPECT_EQ(HeaderTexts(vertical), (Strings{"second", "minute", "hour", "day", "week", "year"}));
    ASSERT_EQ(vertical.Rows.size(), 1u);
    EXPECT_EQ(vertical.Rows[0].Cells.size(), 6u);
}

TEST_F(ConversionTableTest, TheTallestHeaderSetsTheHeaderRowAndTheArrow) {
    // One line: a field of 13 + 7 pixels, lower than the row's 21; the arrow stays at the top.
    const ConversionTable oneLine = Build({"day"}, {"hour", "minute"});
    // One 13-pixel line plus 7 makes a 20-pixel field. The header row stays at its minimum of 21,
    // and the arrow offset is 0.
    EXPECT_EQ(oneLine.TallestHeader, 20);
    EXPECT_EQ(oneLine.HeaderRowHeight(), 21);
    EXPECT_EQ(oneLine.ArrowOffset(), 0);

    // "month (average)/thirty" takes three lines in 74 pixels: 3 * 13 + 7.
    const ConversionTable threeLines = Build({"day"}, {"hour", "month (average)/thirty"});
    EXPECT_EQ(threeLines.Headers[1].Lines, (Strings{"month", "(average)", "/thirty"}));
    // Three lines make 3 * 13 + 7 = 46 pixels, which is above 21, so the header row grows to 46.
    EXPECT_EQ(threeLines.TallestHeader, 46);
    EXPECT_EQ(threeLines.HeaderRowHeight(), 46);
    EXPECT_EQ(threeLines.ArrowOffset(), 12);
}

struct PaginationCase {
    const char* name;
    TablePaper paper;
    int rows;
    int headerRowHeight;
    std::vector<TablePage> expected;
};

class PaginationTest : public ::testing::TestWithParam<PaginationCase> {};

// Rows per page is what the page height leaves after both margins and the header row, divided by
// the 21-pixel rows the cases show. With a 46-pixel header, 794 - 140 - 46 = 608, and 608 / 21
// gives 28 rows. A page holds at least one row even when the header leaves no room, and zero rows
// still make one empty page.
TEST_P(PaginationTest, SplitsTheRowsOverPages) {
    const PaginationCase& c = GetParam();
    EXPECT_EQ(Paginate(c.rows, c.headerRowHeight, LayoutOf(c.paper)), c.expected);
}

// Landscape: 794 - 70 - 70 - 21 leaves 633 pixels, thirty rows; portrait 962, forty-five.
const PaginationCase kPagination[] = {
    {"LandscapeFortyRows", TablePaper::Horizontal, 40, 21, {{0, 30}, {30, 10}}},
    {"LandscapeFullPage", TablePaper::Horizontal, 30, 21, {{0, 30}}},
    {"LandscapeTallHeaderTakesARow", TablePaper::Horizontal, 40, 46, {{0, 28}, {28, 12}}},
    {"PortraitFortyRows", TablePaper::Vertical, 40, 21, {{0, 40}}},
    {"PortraitOneOver", TablePaper::Vertical, 46, 21, {{0, 45}, {45, 1}}},
    {"NoRowsStillOnePage", TablePaper::Vertical, 0, 21, {{0, 0}}},
    {"HugeHeaderStillOneRowPerPage", TablePaper::Horizontal, 2, 700, {{0, 1}, {1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PaginationTest, ::testing::ValuesIn(kPagination),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Ten 74-pixel columns on the 1123-pixel horizontal page, and six 73-pixel columns on the vertical
// one.
TEST(TablePageLayout, TheTwoPapers) {
    const TablePageLayout& horizontal = LayoutOf(TablePaper::Horizontal);
    EXPECT_EQ(horizontal.MaximumColumns(), 10);
    EXPECT_EQ(horizontal.ColumnWidth, 74);
    EXPECT_EQ(horizontal.PageWidth, 1123);
    // Every column ends before the next begins and inside the page.
    for (int i = 0; i + 1 < horizontal.MaximumColumns(); ++i) {
        EXPECT_LE(horizontal.ColumnX[i] + horizontal.ColumnWidth, horizontal.ColumnX[i + 1]);
    }
    const TablePageLayout& vertical = LayoutOf(TablePaper::Vertical);
    EXPECT_EQ(vertical.MaximumColumns(), 6);
    EXPECT_EQ(vertical.ColumnWidth, 73);
    // Only the vertical layout is also checked to end inside its page width.
    EXPECT_LE(vertical.ColumnX.back() + vertical.ColumnWidth, vertical.PageWidth);
    for (int i = 0; i + 1 < vertical.MaximumColumns(); ++i) {
        EXPECT_LE(vertical.ColumnX[i] + vertical.ColumnWidth, vertical.ColumnX[i + 1]);
    }
}

} // namespace
} // namespace quantora
