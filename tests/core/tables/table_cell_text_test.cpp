#include "core/tables/table_cell_text.h"

#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quantora {
namespace {

struct CellTextCase {
    const char* name;
    TableResultFormat format;
    long double value;
    const char* expected;
};

constexpr auto kGeneral = TableResultFormat::General;
constexpr auto kScientific = TableResultFormat::Scientific;

// The C library's locale is German throughout: the texts must not pick up its comma.
class TableCellTextTest : public ::testing::TestWithParam<CellTextCase> {
    testing::ScopedCommaLocale locale_;
};

TEST_P(TableCellTextTest, WritesTheNotation) {
    const CellTextCase& c = GetParam();
    EXPECT_EQ(TableCellText(c.value, c.format, '.'), c.expected);
}

constexpr CellTextCase kCases[] = {
    // General, fixed: ten decimals cut to twelve characters, trailing zeros dropped.
    {"GeneralInteger", kGeneral, 24.0L, "24"},
    {"GeneralRoundsAtTheTenthDecimal", kGeneral, 1.0L / 24.0L, "0.0416666667"},
    {"GeneralCutKeepsTwelveCharacters", kGeneral, 123456789.5L, "123456789.5"},
    {"GeneralCutDoesNotRound", kGeneral, 2.0L / 3.0L * 100.0L, "66.666666666"},
    {"GeneralCutShortensLargeValues", kGeneral, 12345678901.0L / 10.0L + 0.06L, "1234567890.1"},
    {"GeneralCutDropsBarePoint", kGeneral, -9999999999.9L, "-9999999999"},
    {"GeneralNegative", kGeneral, -0.0125L, "-0.0125"},
    {"GeneralSmallestFixed", kGeneral, 0.00001L, "0.00001"},
    {"GeneralBelowTenToTheTen", kGeneral, 9999999999.0L, "9999999999"},
    // Factors that binary cannot hold exactly do not show their last bit at the cut.
    {"GeneralKilometreInMicrometres", kGeneral, 1000.0L / 1e-6L, "1000000000"},
    {"GeneralMileInMicrometres", kGeneral, 1609.344L / 1e-6L, "1609344000"},
    {"GeneralMicrometreInKilometres", kGeneral, 1e-6L / 1e-3L * 1e-2L, "0.00001"},
    // General, exponent: from 1e10 up without the "+", below 1e-5 with the sign kept.
    {"GeneralTenToTheTen", kGeneral, 1e10L, "1.0000000E10"},
    {"GeneralLargeNegative", kGeneral, -2.5e12L, "-2.5000000E12"},
    {"GeneralHundredsExponent", kGeneral, 1e123L, "1.0000000E123"},
    {"GeneralSmall", kGeneral, 0.00000123456700L, "1.2345670E-06"},
    {"GeneralSmallRoundsEighthDigit", kGeneral, 1.234567891e-7L, "1.2345679E-07"},
    {"GeneralSmallNegative", kGeneral, -9.5e-6L, "-9.5000000E-06"},
    {"GeneralTinyExponent", kGeneral, 3e-150L, "3.0000000E-150"},
    {"GeneralZeroKeepsPlus", kGeneral, 0.0L, "0.0000000E+00"},
    // Scientific: two exponent digits (three where needed), no "+".
    {"ScientificInteger", kScientific, 24.0L, "2.4000000E01"},
    {"ScientificSmall", kScientific, 0.0125L, "1.2500000E-02"},
    {"ScientificOne", kScientific, 1.0L, "1.0000000E00"},
    {"ScientificRounds", kScientific, 1.0L / 24.0L, "4.1666667E-02"},
    {"ScientificNegative", kScientific, -123456789.5L, "-1.2345679E08"},
    {"ScientificHundredsExponent", kScientific, 6.02214076e123L, "6.0221408E123"},
    {"ScientificNegativeHundreds", kScientific, 1.6e-119L, "1.6000000E-119"},
    // A unit of factor zero divides by zero; the cell says so instead of a number.
    {"Infinite", kGeneral, std::numeric_limits<long double>::infinity(), "INF"},
    {"NegativeInfinite", kScientific, -std::numeric_limits<long double>::infinity(), "-INF"},
    {"Undefined", kGeneral, std::numeric_limits<long double>::quiet_NaN(), "NAN"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TableCellTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TableCellText, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(TableCellText(1.0L / 24.0L, kGeneral, ','), "0,0416666667");
    EXPECT_EQ(TableCellText(0.0125L, kScientific, ','), "1,2500000E-02");
    EXPECT_EQ(TableCellText(1e10L, kGeneral, ','), "1,0000000E10");
    // Trailing zeros go up to the separator, whatever it is.
    EXPECT_EQ(TableCellText(-24.0L, kGeneral, ','), "-24");
    EXPECT_EQ(TableCellText(2.5L, kGeneral, ','), "2,5");
}

TEST(TableCellValue, DividesTheFactorsInTheChosenDirection) {
    // hour and day in seconds.
    const long double hour = 3600.0L;
    const long double day = 86400.0L;
    EXPECT_EQ(
        TableCellText(TableCellValue(hour, day, TableConversionStyle::RightAndUp), kGeneral, '.'),
        "0.0416666667");
    EXPECT_EQ(
        TableCellText(TableCellValue(hour, day, TableConversionStyle::DownAndLeft), kGeneral, '.'),
        "24");
}

} // namespace
} // namespace quantora
