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

} // namespace
} // namespace quantora
