// Checks the shipped default.aliases that the build writes beside default.dat: the program reads
// it (a file that did not parse would silently give no aliases at all), and every symbol and
// alias in it belongs to a unit of default.dat under the name the database stores.

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace quantora {
namespace {

TEST(DefaultAliasesTest, ReadsBackAndNamesOnlyShippedUnits) {
    std::ifstream in(std::string(QUANTORA_BUILD_DIR "/") + kAliasesFileName, std::ios::binary);
    ASSERT_TRUE(in) << "default.aliases is missing beside default.dat";
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::optional<UnitAliases> aliases = UnitAliases::Parse(text);
    ASSERT_TRUE(aliases.has_value()) << "default.aliases does not parse";

    UnitsDatabase database;
    FileStream stream(QUANTORA_BUILD_DIR "/default.dat", FileStream::Mode::Read);
    ReadDatabaseFile(database, stream);

    // Every item line of the file, found again through the units of the database.
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        lines += line.starts_with("symbol\t") || line.starts_with("alias\t");
        start = end == std::string::npos ? text.size() : end + 1;
    }
    std::size_t found = 0;
    for (std::size_t i = 0; i < database.CategoryCount(); ++i) {
        const CategoryRecord& category = database.CategoryAt(i);
        for (const UnitRecord& unit : category.Units) {
            found += aliases->Of(category.Name, unit.Name).size();
        }
    }
    EXPECT_EQ(found, lines) << "some symbols or aliases name no unit of default.dat";
}

// The dimensions of the shipped categories, as the program reads them from the generated file:
// categories that must share one (a torque is no energy to guess, but has its dimension) and
// categories that must not (a rate of rotation is no frequency, a byte no number).
TEST(DefaultAliasesTest, ShippedCategoriesHaveTheirDimensions) {
    const UnitAliases aliases =
        UnitAliases::ReadFile(std::string(QUANTORA_BUILD_DIR "/") + kAliasesFileName);
    const auto text = [&](const char* category) -> std::string {
        const std::optional<Dimension> dimension = aliases.DimensionOf(category);
        return dimension ? dimension->ToText() : "(none)";
    };
    struct Case {
        const char* category;
        const char* dimension;
    };
    const Case cases[] = {
        {"Length", "length"},
        {"Area", "length^2"},
        {"Volume", "length^3"},
        {"Speed", "length time^-1"},
        {"Acceleration", "length time^-2"},
        {"Energy", "length^2 mass time^-2"},
        {"Torque", "length^2 mass time^-2"},
        {"Power", "length^2 mass time^-3"},
        {"Pressure", "length^-1 mass time^-2"},
        {"Density", "length^-3 mass"},
        {"Data Storage", "information"},
        {"Data Transfer Rate", "time^-1 information"},
        {"Angular Velocity", "time^-1 angle"},
        {"Frequency Wavelength", "time^-1"},
        {"Fuel Efficiency", "length^-2"},
        {"Temperature", "temperature"},
        {"Temperature Difference", "temperature"},
        {"Electric Potential", "length^2 mass time^-3 current^-1"},
        {"Luminous Flux", "luminosity angle^2"},
        {"Prefixes", "1"},
        {"Numbers", "(none)"},
        {"Fractions", "(none)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.category), c.dimension) << c.category;
    }

    // Every category of default.dat but the ways of writing numbers has a dimension.
    UnitsDatabase database;
    FileStream stream(QUANTORA_BUILD_DIR "/default.dat", FileStream::Mode::Read);
    ReadDatabaseFile(database, stream);
    std::set<std::string> without;
    for (std::size_t i = 0; i < database.CategoryCount(); ++i) {
        const std::string& name = database.CategoryAt(i).Name;
        if (!aliases.DimensionOf(name)) {
            without.insert(name);
        }
    }
    EXPECT_EQ(without, (std::set<std::string>{"Fractions", "Numbers"}));
}

} // namespace
} // namespace quantora
