// Checks that the spellings people type find the shipped unit they mean, through the built
// quantora-cli with default.dat and default.aliases beside it, as an installed copy reads them:
// each spelling converts 1 of itself into the unit's own name and must give 1, so a spelling
// that finds nothing, finds another category or a unit of another size fails. Names that could
// mean several units must stay ambiguous and list them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program in a folder of its own with the shipped files and no settings file, so that the
// defaults apply and nothing of the build folder's window sessions leaks in.
class EverydayNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quantora-names-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const char* file : {"quantora-cli", "default.dat", "default.aliases"}) {
            const fs::path from = fs::path(QUANTORA_BUILD_DIR) / file;
            ASSERT_TRUE(fs::exists(from)) << from << " is missing: build quantora-cli first";
            fs::copy_file(from, folder_ / file);
        }
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The output of a batch run over `input`; hidden units are looked up as well.
    std::string Batch(const std::string& input) {
        std::ofstream(folder_ / "stdin.txt", std::ios::binary) << input;
        const std::string command = "'" + (folder_ / "quantora-cli").string() +
                                    "' --batch --hidden <'" + (folder_ / "stdin.txt").string() +
                                    "' >'" + (folder_ / "stdout.txt").string() + "' 2>/dev/null";
        EXPECT_NE(std::system(command.c_str()), -1);
        return ReadFile(folder_ / "stdout.txt");
    }

    // One result line per batch line "<TAB>1<TAB>from<TAB>to", in order.
    std::vector<std::string>
    ConvertOne(const std::vector<std::pair<std::string, std::string>>& pairs) {
        std::string input;
        for (const auto& [from, to] : pairs) {
            input += "\t1\t" + from + "\t" + to + "\n";
        }
        const std::string out = Batch(input);
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < out.size();) {
            const std::size_t end = out.find('\n', start);
            lines.push_back(out.substr(start, end - start));
            start = end == std::string::npos ? out.size() : end + 1;
        }
        lines.resize(pairs.size());
        return lines;
    }

    fs::path folder_;
};

// A spelling and the name of the unit it must find.
struct Spelling {
    const char* typed;
    const char* unit;
};

const Spelling kSpellings[] = {
    // Symbols, plurals and British spellings of everyday units.
    {"ft", "foot"},
    {"feet", "foot"},
    {"inches", "inch"},
    {"yds", "yard"},
    {"miles", "mile"},
    {"km", "kilometer"},
    {"metres", "meter"},
    {"µm", "micrometer"},
    {"sq ft", "foot²"},
    {"m2", "meter²"},
    {"acres", "acre"},
    {"ha", "hectare"},
    {"cu ft", "foot³"},
    {"cc", "centimeter³"},
    {"litres", "liter"},
    {"ml", "milliliter"},
    {"gal", "gallon (US)"},
    {"qt", "quart (US)"},
    {"cups", "cup (US)"},
    {"tbsp", "tablespoon (US)"},
    {"fl oz", "fluid ounce (US)"},
    {"kgs", "kilogram"},
    {"lbs", "pound"},
    {"oz", "ounce"},
    {"st", "stone"},
    {"tonnes", "tonne"},
    {"hrs", "hour"},
    {"mph", "mile/hour"},
    {"kph", "kilometer/hour"},
    {"knots", "knot"},
    {"psi", "psi (pound-force/inch²)"},
    {"mmHg", "millimeter mercury (conventional)"},
    {"kWh", "kilowatt-hour"},
    {"kcal", "kilocalorie (thermochemical)"},
    {"Btu", "BTU (IT)"},
    {"hp", "horsepower"},
    {"°F", "Fahrenheit"},
    {"degC", "Celsius"},
    {"rpm", "revolution/minute"},
    {"GiB", "gibibyte"},
    // Qualifiers after the name, and the qualified forms people write without parentheses.
    {"pound troy", "pound (troy)"},
    {"lb troy", "pound (troy)"},
    {"ounce troy", "ounce (troy)"},
    {"oz troy", "ounce (troy)"},
    {"gallon imperial", "gallon (UK)"},
    {"quart imperial", "quart (UK)"},
    {"imp pt", "pint (UK)"},
    {"imp fl oz", "fluid ounce (UK)"},
    {"imperial fluid dram", "fluid drachm (UK)"},
    {"ounce fluid", "fluid ounce (US)"},
    {"hundredweight long", "hundredweight (long)"},
    {"ton imperial", "ton (long)"},
    {"foot US survey", "foot (US survey)"},
    {"US survey feet", "foot (US survey)"},
    {"mile US survey", "mile (US survey)"},
    {"chain US survey", "chain (US survey)"},
    {"mil Swedish", "mil (Scandinavian)"},
    {"arc minute", "minute (arc)"},
    {"minute arc", "minute (arc)"},
    {"arc sec", "second (arc)"},
    {"deg K", "Kelvin"},
    {"degree Kelvin", "Kelvin"},
    {"kg force", "kilogram-force"},
    {"tonne force", "tonne-force"},
    {"ton force", "ton-force (short)"},
    {"inch of Hg", "inch mercury (conventional)"},
    {"millimeter of Hg", "millimeter mercury (conventional)"},
    {"feet of water", "foot water (conventional)"},
    {"ft H2O", "foot water (conventional)"},
    {"m H2O", "meter water (conventional)"},
    {"pound per sq inch", "psi (pound-force/inch²)"},
    {"calorie food", "Calorie (food)"},
    {"mpg imp", "mile/gallon (UK)"},
    {"ton TNT", "ton of TNT"},
    {"tonne oil equivalent", "tonne of oil equivalent"},
    {"ton refrigeration", "ton of refrigeration"},
    {"gram mole", "mole"},
    {"pound mole", "pound-mole"},
    {"kilobyte SI std", "kilobyte"},
    {"Rvalue SI", "meter²-kelvin/watt"},
    // Units of the third edition, by their everyday names.
    {"decigram", "decigram"},
    {"Tg", "teragram"},
    {"microbar", "microbar"},
    {"daN", "decanewton"},
    {"dekare", "decare"},
    {"square perch", "rod²"},
    {"wine bottle", "bottle (wine)"},
    {"shot", "shot (US)"},
    {"keg", "keg (US beer)"},
    {"hogshead wine", "hogshead (US)"},
    {"hogshead beer", "hogshead (UK beer)"},
    {"marathon", "marathon"},
    {"rack units", "rack unit"},
    {"calendar year", "year (common)"},
    {"man hours", "man-hour"},
    {"man year", "man-year"},
    {"bells", "bell (ship's time)"},
    {"watches", "watch (ship's time)"},
    {"LD", "lunar distance (mean)"},
    {"light speed", "speed of light"},
    {"galileo", "gal"},
    {"gravity", "standard gravity"},
    {"Rydberg unit", "rydberg"},
    {"right angle", "right angle"},
    {"metercandle", "lux"},
    {"dioptre", "diopter"},
    {"scfh", "standard cubic foot/hour (60 °F, 1 atm)"},
    {"Nm3/h", "normal cubic meter/hour (0 °C, 1 atm)"},
    {"C deg", "Celsius degree"},
    {"F deg", "Fahrenheit degree"},
    {"density water", "water (conventional)"},
    {"density Hg", "mercury (0 °C)"},
    {"density sea water", "sea water (15 °C)"},
    {"density air", "air (dry, 0 °C, 1 atm)"},
    {"density steel", "steel (structural, 20 °C)"},
    {"aluminium", "aluminum (alloy, 20 °C)"},
    {"density copper", "copper (20 °C)"},
};

TEST_F(EverydayNamesTest, SpellingsFindTheUnitTheyMean) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Spelling& row : kSpellings) {
        pairs.emplace_back(row.typed, row.unit);
    }
    const std::vector<std::string> results = ConvertOne(pairs);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(results[i], "1")
            << "\"" << pairs[i].first << "\" should be the unit \"" << pairs[i].second << "\"";
    }
}

// A name and the units it could mean, all of which the refusal must list.
struct Ambiguity {
    const char* typed;
    std::vector<std::string> units;
};

TEST_F(EverydayNamesTest, NamesOfSeveralUnitsStayAmbiguous) {
    const std::vector<Ambiguity> cases = {
        {"barrel", {"barrel (oil)", "barrel (US liquid)", "barrel (UK beer)"}},
        {"minim", {"minim (US)", "minim (UK)"}},
        {"cable", {"cable length (US)", "cable length (UK)", "cable length (international)"}},
        {"hogshead", {"hogshead (US)", "hogshead (UK beer)"}},
        {"water", {"water (4 °C)", "water (conventional)"}},
        {"air", {"air (dry, 0 °C, 1 atm)", "air (ICAO standard, 15 °C)"}},
        {"man", {"man-hour", "man-week", "man-month", "man-year"}},
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Ambiguity& row : cases) {
        pairs.emplace_back(row.typed, row.typed);
    }
    const std::vector<std::string> results = ConvertOne(pairs);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string prefix = "ambiguous unit \"" + std::string(cases[i].typed) + "\": ";
        ASSERT_TRUE(results[i].starts_with(prefix)) << results[i];
        const std::string listed = ", " + results[i].substr(prefix.size()) + ",";
        for (const std::string& unit : cases[i].units) {
            EXPECT_NE(listed.find(", " + unit + ","), std::string::npos)
                << cases[i].typed << " does not list " << unit << ": " << results[i];
        }
    }
}

// A material's density reads in the quantity text too, as a specific gravity would be written.
TEST_F(EverydayNamesTest, QuantityMayNameAMaterialDensity) {
    EXPECT_EQ(Batch("\t7.85 density water\t\tkg/m3\n\t2 density air\t\tg/L\n"),
              "7850\n2.584495347\n");
}

} // namespace
} // namespace quantora
