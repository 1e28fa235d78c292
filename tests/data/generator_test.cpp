// Runs the generator of default.dat on small sources in a temporary folder: good sources give
// the factors, flags and order they describe; each fault stops it with "file:line: reason",
// a non-zero exit and no output file.

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;

const char* const kGenerator = QUANTORA_BUILD_DIR "/make-default-database";

struct RunResult {
    int exitCode = 0;
    std::string errors;
};

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quantora_generator_" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // Writes the sources (name, text) and a manifest listing them in order, runs the
    // generator and returns its exit code and standard error.
    RunResult Run(const std::vector<std::pair<std::string, std::string>>& sources) {
        std::string manifest;
        for (const auto& [name, text] : sources) {
            WriteFile(name, text);
            manifest += name + "\n";
        }
        WriteFile("manifest.txt", manifest);
        std::string command = std::string("'") + kGenerator + "' '" +
                              (folder_ / "manifest.txt").string() + "' '" + Output().string() +
                              "' >'" + (folder_ / "out.txt").string() + "' 2>'" +
                              (folder_ / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        RunResult result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(folder_ / "err.txt");
        result.errors.assign(std::istreambuf_iterator<char>(err), {});
        return result;
    }

    fs::path Output() const { return folder_ / "default.dat"; }

    void Load(UnitsDatabase& database) {
        FileStream stream(Output(), FileStream::Mode::Read);
        ReadDatabaseFile(database, stream);
    }

    fs::path folder_;
};

TEST_F(GeneratorTest, BuildsTheCategoriesAndFactorsTheSourcesDescribe) {
    // Two files: categories follow the manifest, then the order within each file; the first
    // file refers forwards to a category of the second.
    RunResult result = Run({
        {"one.units", "# a comment line\r\n"
                      "category Length   # a trailing comment\r\n"
                      "meter = 1 [base]\r\n"
                      "foot = 0.3048\r\n"
                      "yard = 3 foot\r\n"
                      "third = 1/3 yard\r\n"
                      "rod = 16.5 foot [hidden]\r\n"
                      "size#2 = 2 * (3 + 4)\r\n"
                      "\r\n"
                      "category Other [hidden]\r\n"
                      "unit = 1 [base]\r\n"
                      "power = 2^3^2\r\n"
                      "negative power = 10^-2\r\n"
                      "small = 1.602176634e-19\r\n"
                      "forward = {Later: Réaumur} - 1\r\n"
                      "circle = 2 pi\r\n"},
        {"two.units", "category Later\n"
                      "Réaumur = 491.67\n"
                      "base = 1 [base]\n"},
    });
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    std::ifstream in(Output(), std::ios::binary);
    std::string magic(4, '\0');
    in.read(magic.data(), 4);
    EXPECT_EQ(magic, "ZKM0");

    UnitsDatabase database;
    Load(database);
    ASSERT_EQ(database.CategoryCount(), 3u);
    const CategoryRecord& length = database.CategoryAt(0);
    EXPECT_EQ(length.Name, "Length");
    EXPECT_EQ(length.Hidden, 0);
    ASSERT_EQ(length.Units.size(), 6u);
    EXPECT_EQ(length.Units[2].Name, "yard");
    EXPECT_EQ(length.Units[2].Factor, 3 * 0.3048L);
    EXPECT_EQ(length.Units[3].Factor, 1.0L / 3 * (3 * 0.3048L)); // juxtaposition after "/"
    EXPECT_EQ(length.Units[4].Hidden, 1);
    EXPECT_EQ(length.Units[5].Name, "size#2"); // a '#' inside a name is no comment
    EXPECT_EQ(length.Units[5].Factor, 14);
    for (std::size_t i = 0; i < length.Units.size(); ++i) {
        EXPECT_EQ(length.Units[i].DefaultOrder, static_cast<std::int32_t>(i + 1));
    }

    const CategoryRecord& other = database.CategoryAt(1);
    EXPECT_EQ(other.Hidden, 1);
    ASSERT_EQ(other.Units.size(), 6u);
    EXPECT_EQ(other.Units[1].Factor, 512); // "^" is right associative
    EXPECT_EQ(other.Units[2].Factor, 0.01L);
    EXPECT_EQ(other.Units[3].Factor, 1.602176634e-19L); // read in long double, not double
    EXPECT_EQ(other.Units[4].Factor, 491.67L - 1);
    EXPECT_NEAR(static_cast<double>(other.Units[5].Factor), 6.283185307179586, 1e-15);

    // Names go to code page 1252: "é" is the single byte 0xE9.
    EXPECT_EQ(database.CategoryAt(2).Units[0].Name, "R\xE9"
                                                    "aumur");
}

TEST_F(GeneratorTest, NameLengthIsCountedInCodePage1252Characters) {
    // 50 "é" take 100 bytes of UTF-8 but 50 bytes in the database: accepted.
    std::string fifty;
    for (int i = 0; i < 50; ++i) {
        fifty += "é";
    }
    RunResult accepted = Run({{"a.units", "category A\n" + fifty + " = 1 [base]\n"}});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.errors;

    RunResult refused = Run({{"a.units", "category A\nbase = 1 [base]\n" + fifty + "x = 2\n"}});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.errors.find("a.units:3: unit name"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("longer than 50"), std::string::npos) << refused.errors;
}

struct BadSource {
    const char* what;
    const char* text;   // the second of two files; the first is always good
    int line;           // where the fault is reported
    const char* reason; // a part of the reason
};

const BadSource kBadSources[] = {
    {"unknown unit", "category B\nmeter = 1 [base]\nyard = 3 foot\n", 3, "unknown unit \"foot\""},
    {"unit of another category", "category B\nbase = 1 [base]\nx = meter\n", 3, "unknown unit"},
    {"duplicate ignoring case", "category B\nmeter = 1 [base]\nMeter = 2\n", 3, "duplicate unit"},
    {"character outside code page 1252", "category B\nbase = 1 [base]\n\xD0\xBC\xD0\xB5 = 2\n", 3,
     "outside code page 1252"},
    {"zero factor", "category B\nbase = 1 [base]\nnothing = 2 - 2\n", 3, "is zero"},
    {"negative factor", "category B\nbase = 1 [base]\nbelow = -2\n", 3, "is negative"},
    {"unit before any category", "# comment\nmeter = 1 [base]\ncategory B\n", 2,
     "unit before any category"},
    {"line of neither kind", "category B\nbase = 1 [base]\nfoot 0.3048\n", 3, "expected"},
    {"missing parenthesis", "category B\nbase = 1 [base]\nx = 3 * (2 + 1\n", 3, "missing ')'"},
    {"trailing operator", "category B\nbase = 1 [base]\nx = 3 *\n", 3, "expression ends too early"},
    {"empty expression", "category B\nbase = 1 [base]\nx =  \n", 3, "expected"},
    {"division by zero", "category B\nbase = 1 [base]\nx = 1 / (base - 1)\n", 3,
     "division by zero"},
    {"unknown marker", "category B\nbase = 1 [shown]\n", 2, "unknown marker"},
    {"second base unit", "category B\nbase = 1 [base]\nsame = base [base]\n", 3,
     "second base unit"},
    {"no base unit", "\ncategory B\nx = 2\n", 2, "has no base unit"},
    {"unit of factor 1 not marked", "category B\nbase = 1\nx = 2\n", 1, "has no base unit"},
    {"base unit of another factor", "category B\nx = 1\nbase = 2 [base]\n", 3,
     "factor other than 1"},
    {"base marker on a category", "category B [base]\nbase = 1 [base]\n", 1, "marks a unit"},
    {"reciprocal category without a base", "category Fuel Efficiency\nliter/100 km = 100\n", 1,
     "has no base unit"},
    {"base unit among number systems", "category Numbers\ndecimal = 10 [base]\n", 2,
     "has no base unit"},
    {"duplicate category", "category length\nbase = 1 [base]\n", 1, "duplicate category"},
    {"reserved category name", "category Category\nbase = 1 [base]\n", 1, "reserved"},
    {"unknown category in a reference", "category B\nbase = 1 [base]\nx = {Nowhere: meter}\n", 3,
     "unknown category \"Nowhere\""},
    {"unknown unit in a reference", "category B\nbase = 1 [base]\nx = {Length: furlong}\n", 3,
     "unknown unit \"furlong\" in category \"Length\""},
    {"circular reference",
     "category B\nbase = 1 [base]\nx = {C: y}\ncategory C\nbase = 1 [base]\ny = {B: x}\n", 6,
     "circular reference"},
    {"number system base out of range", "category Numbers\nbase 37 = 37\n", 2,
     "whole base from 2 to 36"},
};

TEST_F(GeneratorTest, FaultsStopWithFileLineAndReason) {
    for (const BadSource& bad : kBadSources) {
        fs::remove(Output());
        RunResult result =
            Run({{"good.units", "category Length\nmeter = 1 [base]\n"}, {"bad.units", bad.text}});
        EXPECT_NE(result.exitCode, 0) << bad.what;
        std::string where = "bad.units:" + std::to_string(bad.line) + ": ";
        EXPECT_NE(result.errors.find(where), std::string::npos)
            << bad.what << ": expected " << where << " in: " << result.errors;
        EXPECT_NE(result.errors.find(bad.reason), std::string::npos)
            << bad.what << ": expected \"" << bad.reason << "\" in: " << result.errors;
        EXPECT_FALSE(fs::exists(Output())) << bad.what;
    }
}

TEST_F(GeneratorTest, TheMarkedBaseUnitMayHaveSynonyms) {
    // Other units of factor 1 are synonyms of the base, in linear and reciprocal categories.
    RunResult result = Run({{"s.units", "category Volume\nmeter³ = 1 [base]\nstere = meter³\n"
                                        "kiloliter = stere [hidden]\n"
                                        "category Fuel Efficiency\nmeter/liter = 1 [base]\n"
                                        "liter/meter = 1\n"}});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    UnitsDatabase database;
    Load(database);
    const CategoryRecord& volume = database.CategoryAt(0);
    ASSERT_EQ(volume.Units.size(), 3u);
    EXPECT_EQ(volume.Units[1].Factor, 1);
    EXPECT_EQ(volume.Units[2].Factor, 1);
    EXPECT_EQ(volume.Units[2].Hidden, 1);
}

TEST_F(GeneratorTest, ZeroFactorsAreAllowedWhereTheyMeanSomething) {
    RunResult result = Run({{"s.units", "category Temperature\nKelvin = 0\nCelsius = 491.67\n"
                                        "category Numbers\nRoman numerals = 0\nbinary = 2\n"}});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

} // namespace
} // namespace quantora
