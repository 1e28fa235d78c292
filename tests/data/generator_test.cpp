// Runs the generator of default.dat on small sources in a temporary folder: good sources give
// the factors, flags and order they describe, and the symbols and aliases in default.aliases
// beside it; each fault stops it with "file:line: reason", a non-zero exit and no output file.

#include "core/database/byte_stream.h"
#include "core/database/database_file.h"
#include "core/database/dimension.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;

// Adjacent string literals are joined at compile time, so QUANTORA_BUILD_DIR has to expand to a
// string literal for this path to build.
const char* const kGenerator = QUANTORA_BUILD_DIR "/make-default-database";

// Holds what one run of the generator left behind: its decoded exit status and the full text it
// wrote to standard error and standard output.
struct RunResult {
    // Set to -1 when the shell did not exit normally, for example when a signal ended it; see Run.
    int exitCode = 0;
    std::string errors;
    std::string printed;
};

// Gives each test its own empty folder under the system temporary directory. Every source, the
// manifest, the captured output and the generator's outputs live there, and TearDown deletes all
// of it, so no test sees another test's files.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name ends in one number from std::random_device, which keeps test processes
        // running at the same time apart.
        folder_ = fs::temp_directory_path() /
                  ("quantora_generator_" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    // remove_all deletes the folder with everything in it, including the files the generator wrote
    // and anything a failed check left behind.
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode writes the text byte for byte, so the "\r\n" line ends of the first test reach
    // the generator as written. The unnamed stream is flushed and closed at the end of the
    // statement, before any run starts.
    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // Writes the sources (name, text) and a manifest listing them in order, runs the
    // generator and returns its exit code and standard error.
    RunResult Run(const std::vector<std::pair<std::string, std::string>>& sources) {
        // Writes one name per line, in the order given. The generator reads the sources in
        // manifest order, and that order decides the category order checked in the first test.
        std::string manifest;
        for (const auto& [name, text] : sources) {
            WriteFile(name, text);
            manifest += name + "\n";
        }
        WriteFile("manifest.txt", manifest);
        // Passes the generator the manifest path and the output path as its two arguments. The
        // shell sends standard output to out.txt and standard error to err.txt, and each path sits
        // in single quotes so that a space in the temporary directory does not split it.
        std::string command = std::string("'") + kGenerator + "' '" +
                              (folder_ / "manifest.txt").string() + "' '" + Output().string() +
                              "' >'" + (folder_ / "out.txt").string() + "' 2>'" +
                              (folder_ / "err.txt").string() + "'";
        // On POSIX, std::system blocks until the shell has finished and returns its wait status,
        // which the macros below decode.
        int status = std::system(command.c_str());
        RunResult result;
        // A normal exit gives its own code and any other end gives -1. The non-zero checks count
        // -1 as a refusal, and the zero checks report it as a failure.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The shell creates both redirect files before the generator starts, so they exist after
        // every run, and they are empty when nothing was printed.
        result.errors = ReadFile(folder_ / "err.txt");
        result.printed = ReadFile(folder_ / "out.txt");
        return result;
    }

    // Reads the whole file as raw bytes. A file that does not exist gives an empty string, because
    // the stream fails to open and the iterator starts at its end.
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // This is the output path handed to the generator; the aliases file is expected beside it in
    // the same test folder.
    fs::path Output() const { return folder_ / "default.dat"; }
    fs::path AliasesOutput() const { return folder_ / kAliasesFileName; }

    // Removes what an earlier run wrote, so that a refused run can be seen to write nothing.
    void RemoveOutputs() {
        // When the file is absent, fs::remove returns false instead of throwing, so this call is
        // harmless before the first run.
        fs::remove(Output());
        fs::remove(AliasesOutput());
    }

    // The aliases file the last run wrote, read as the program reads it.
    UnitAliases ReadAliases() {
        // Parses the text the way the program would. If the file fails to parse, the check records
        // a non-fatal failure and an empty UnitAliases comes back, so later lookups fail their own
        // checks instead of crashing.
        std::optional<UnitAliases> aliases = UnitAliases::Parse(ReadFile(AliasesOutput()));
        EXPECT_TRUE(aliases.has_value()) << "the aliases file does not parse";
        return aliases ? std::move(*aliases) : UnitAliases{};
    }

    // Fills the database from default.dat through ReadDatabaseFile. Call it only after a run that
    // exited with 0, because a refused run leaves no file to read.
    void Load(UnitsDatabase& database) {
        FileStream stream(Output(), FileStream::Mode::Read);
        ReadDatabaseFile(database, stream);
    }

    // Set by SetUp, one per test; every path the fixture builds starts here.
    fs::path folder_;
};

TEST_F(GeneratorTest, BuildsTheCategoriesAndFactorsTheSourcesDescribe) {
    // Two files: categories follow the manifest, then the order within each file; the first
    // file refers forwards to a category of the second.
    RunResult result = Run({
        {"one.units", "# a comment line\r\n"
                      "category Length [dimension length]   # a trailing comment\r\n"
                      "meter = 1 [base]\r\n"
                      "foot = 0.3048\r\n"
                      "yard = 3 foot\r\n"
                      "third = 1/3 yard\r\n"
                      "rod = 16.5 foot [hidden]\r\n"
                      "size#2 = 2 * (3 + 4)\r\n"
                      "\r\n"
                      "category Other [hidden] [dimension 1]\r\n"
                      "unit = 1 [base]\r\n"
                      "power = 2^3^2\r\n"
                      "negative power = 10^-2\r\n"
                      "small = 1.602176634e-19\r\n"
                      "forward = {Later: Réaumur} - 1\r\n"
                      "circle = 2 pi\r\n"},
        {"two.units", "category Later [dimension 1]\n"
                      "Réaumur = 491.67\n"
                      "base = 1 [base]\n"},
    });
    // This is an ASSERT rather than an EXPECT because a refused run leaves no default.dat, and the
    // reads below would then fail in confusing ways.
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    // Reads the first four bytes raw, before any parsing, so the magic is checked apart from
    // ReadDatabaseFile.
    std::ifstream in(Output(), std::ios::binary);
    std::string magic(4, '\0');
    in.read(magic.data(), 4);
    EXPECT_EQ(magic, "ZKM0");

    UnitsDatabase database;
    Load(database);
    // The three categories are Length and Other from one.units, then Later from two.units. They
    // follow manifest order even though Other already refers to Later.
    ASSERT_EQ(database.CategoryCount(), 3u);
    const CategoryRecord& length = database.CategoryAt(0);
    EXPECT_EQ(length.Name, "Length");
    EXPECT_EQ(length.Hidden, 0);
    // The six units are meter, foot, yard, third, rod and size#2. The comment line, the blank line
    // and the trailing "# a trailing comment" produce no units.
    ASSERT_EQ(length.Units.size(), 6u);
    EXPECT_EQ(length.Units[2].Name, "yard");
    // Exact equality holds because the expected value comes from the same long double operation, 3
    // times 0.3048.
    EXPECT_EQ(length.Units[2].Factor, 3 * 0.3048L);
    // "1/3 yard" is evaluated as (1/3) times yard, that is 0.333… times 0.9144 = 0.3048. Reading
    // it as 1 divided by 3 yards would give about 0.3645 instead.
    EXPECT_EQ(length.Units[3].Factor, 1.0L / 3 * (3 * 0.3048L)); // juxtaposition after "/"
    EXPECT_EQ(length.Units[4].Hidden, 1);
    EXPECT_EQ(length.Units[5].Name, "size#2"); // a '#' inside a name is no comment
    // 2 * (3 + 4) = 14, so the parentheses override the usual precedence of * over +.
    EXPECT_EQ(length.Units[5].Factor, 14);
    for (std::size_t i = 0; i < length.Units.size(); ++i) {
        // DefaultOrder counts from 1 in the order the units appear within their category, hidden
        // units included, running from meter at 1 to size#2 at 6.
        EXPECT_EQ(length.Units[i].DefaultOrder, static_cast<std::int32_t>(i + 1));
    }

    const CategoryRecord& other = database.CategoryAt(1);
    // Other writes [hidden] before [dimension], so markers on a category line may come in either
    // order.
    EXPECT_EQ(other.Hidden, 1);
    ASSERT_EQ(other.Units.size(), 6u);
    // 2^3^2 is read as 2^(3^2) = 2^9 = 512; grouping from the left would give 64.
    EXPECT_EQ(other.Units[1].Factor, 512); // "^" is right associative
    // The minus after "^" is taken as the sign of the exponent, so 10^-2 = 0.01.
    EXPECT_EQ(other.Units[2].Factor, 0.01L);
    // Comparing with a long double literal checks that the digits were not first rounded through
    // double, whose nearest value differs.
    EXPECT_EQ(other.Units[3].Factor, 1.602176634e-19L); // read in long double, not double
    // "{Later: Réaumur}" names a unit of a category that is defined later, in the next file,
    // giving 491.67 - 1 = 490.67.
    EXPECT_EQ(other.Units[4].Factor, 491.67L - 1);
    // This is 2 times pi, narrowed to double and compared within 1e-15 rather than exactly.
    EXPECT_NEAR(static_cast<double>(other.Units[5].Factor), 6.283185307179586, 1e-15);

    // Names go to code page 1252: "é" is the single byte 0xE9.
    EXPECT_EQ(database.CategoryAt(2).Units[0].Name, "R\xE9"
                                                    "aumur");

    // Without any symbol or alias the aliases file is still written, with the dimensions only,
    // so that it never belongs to an older database.
    EXPECT_EQ(ReadFile(AliasesOutput()), "Quantora aliases 1\n"
                                         "category\tLength\n#dimension\tlength\n"
                                         "category\tOther\n#dimension\t1\n"
                                         "category\tLater\n#dimension\t1\n");
}

TEST_F(GeneratorTest, NameLengthIsCountedInCodePage1252Characters) {
    // 50 "é" take 100 bytes of UTF-8 but 50 bytes in the database: accepted.
    std::string fifty;
    // Each "é" takes two bytes in this UTF-8 source, so fifty is 100 bytes long but only 50 code
    // page 1252 characters.
    for (int i = 0; i < 50; ++i) {
        fifty += "é";
    }
    // Exactly 50 characters is the limit itself, so this name is accepted.
    RunResult accepted = Run({{"a.units", "category A [dimension 1]\n" + fifty + " = 1 [base]\n"}});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.errors;

    RunResult refused =
        Run({{"a.units", "category A [dimension 1]\nbase = 1 [base]\n" + fifty + "x = 2\n"}});
    EXPECT_NE(refused.exitCode, 0);
    // The two parts are searched for separately, so the exact wording between them does not
    // matter.
    EXPECT_NE(refused.errors.find("a.units:3: unit name"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("longer than 50"), std::string::npos) << refused.errors;
}

// Describes one bad second source: a label for failure messages, the source text, the line the
// report should name, and a piece of the reason that is matched as a substring.
struct BadSource {
    const char* what;
    const char* text;   // the second of two files; the first is always good
    // Counted from 1 within bad.units alone, not across the whole manifest.
    int line;           // where the fault is reported
    const char* reason; // a part of the reason
};

const BadSource kBadSources[] = {
    {"unknown unit", "category B [dimension 1]\nmeter = 1 [base]\nyard = 3 foot\n", 3,
     "unknown unit \"foot\""},
    {"unit of another category", "category B [dimension 1]\nbase = 1 [base]\nx = meter\n", 3,
     "unknown unit"},
    {"duplicate ignoring case", "category B [dimension 1]\nmeter = 1 [base]\nMeter = 2\n", 3,
     "duplicate unit"},
    {"character outside code page 1252",
     "category B [dimension 1]\nbase = 1 [base]\n\xD0\xBC\xD0\xB5 = 2\n", 3,
     "outside code page 1252"},
    {"zero factor", "category B [dimension 1]\nbase = 1 [base]\nnothing = 2 - 2\n", 3, "is zero"},
    {"negative factor", "category B [dimension 1]\nbase = 1 [base]\nbelow = -2\n", 3,
     "is negative"},
    {"unit before any category", "# comment\nmeter = 1 [base]\ncategory B [dimension 1]\n", 2,
     "unit before any category"},
    {"line of neither kind", "category B [dimension 1]\nbase = 1 [base]\nfoot 0.3048\n", 3,
     "expected"},
    {"missing parenthesis", "category B [dimension 1]\nbase = 1 [base]\nx = 3 * (2 + 1\n", 3,
     "missing ')'"},
    {"trailing operator", "category B [dimension 1]\nbase = 1 [base]\nx = 3 *\n", 3,
     "expression ends too early"},
    {"empty expression", "category B [dimension 1]\nbase = 1 [base]\nx =  \n", 3, "expected"},
    {"division by zero", "category B [dimension 1]\nbase = 1 [base]\nx = 1 / (base - 1)\n", 3,
     "division by zero"},
    {"unknown marker", "category B [dimension 1]\nbase = 1 [shown]\n", 2, "unknown marker"},
    {"second base unit", "category B [dimension 1]\nbase = 1 [base]\nsame = base [base]\n", 3,
     "second base unit"},
    {"no base unit", "\ncategory B [dimension 1]\nx = 2\n", 2, "has no base unit"},
    {"unit of factor 1 not marked", "category B [dimension 1]\nbase = 1\nx = 2\n", 1,
     "has no base unit"},
    {"base unit of another factor", "category B [dimension 1]\nx = 1\nbase = 2 [base]\n", 3,
     "factor other than 1"},
    {"base marker on a category", "category B [base] [dimension 1]\nbase = 1 [base]\n", 1,
     "marks a unit"},
    {"reciprocal category without a base",
     "category Fuel Efficiency [dimension length^-2]\nliter/100 km = 100\n", 1, "has no base unit"},
    {"base unit among number systems", "category Numbers [dimension none]\ndecimal = 10 [base]\n",
     2, "has no base unit"},
    {"duplicate category", "category length [dimension length]\nbase = 1 [base]\n", 1,
     "duplicate category"},
    {"reserved category name", "category Category [dimension 1]\nbase = 1 [base]\n", 1, "reserved"},
    {"unknown category in a reference",
     "category B [dimension 1]\nbase = 1 [base]\nx = {Nowhere: meter}\n", 3,
     "unknown category \"Nowhere\""},
    {"unknown unit in a reference",
     "category B [dimension 1]\nbase = 1 [base]\nx = {Length: furlong}\n", 3,
     "unknown unit \"furlong\" in category \"Length\""},
    {"circular reference",
     "category B [dimension 1]\nbase = 1 [base]\nx = {C: y}\ncategory C [dimension 1]\nbase = 1 "
     "[base]\ny = {B: x}\n",
     6, "circular reference"},
    {"number system base out of range", "category Numbers [dimension none]\nbase 37 = 37\n", 2,
     "whole base from 2 to 36"},
};

// Symbols and aliases: what an item may be, and that every item of a category leads to one unit.
const BadSource kBadAliases[] = {
    {"parenthesis in an item", "category B [dimension 1]\nbase = 1 [base] [alias gallon (US)]\n", 2,
     "alias \"gallon (US)\" has the character '('"},
    {"comma without a space", "category B [dimension 1]\nbase = 1 [base] [alias bee,bees]\n", 2,
     "has the character ','"},
    {"tab in an item", "category B [dimension 1]\nbase = 1 [base] [symbol b\tb]\n", 2,
     "control character"},
    {"two spaces in a row", "category B [dimension 1]\nbase = 1 [base] [alias sq  ft]\n", 2,
     "alias \"sq  ft\" has two spaces in a row"},
    {"space after the separator", "category B [dimension 1]\nbase = 1 [base] [alias a,  b]\n", 2,
     "alias \" b\" begins or ends with a space"},
    {"empty item", "category B [dimension 1]\nbase = 1 [base] [alias a, , b]\n", 2, "empty alias"},
    {"empty marker", "category B [dimension 1]\nbase = 1 [base] [symbol]\n", 2,
     "empty [symbol] marker"},
    {"item outside code page 1252",
     "category B [dimension 1]\nbase = 1 [base] [symbol \xD0\xBC\xD0\xBC]\n", 2,
     "outside code page 1252"},
    {"item longer than 50",
     "category B [dimension 1]\nbase = 1 [base] [alias "
     "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxy]\n",
     2, "longer than 50 (51 characters)"},
    {"leading digit", "category B [dimension 1]\nbase = 1 [base] [symbol 2b]\n", 2,
     "symbol \"2b\" begins with '2'"},
    {"leading sign", "category B [dimension 1]\nbase = 1 [base] [alias -b]\n", 2,
     "begins with '-'"},
    {"leading point", "category B [dimension 1]\nbase = 1 [base] [alias .b]\n", 2,
     "begins with '.'"},
    {"a number without a leading digit", "category B [dimension 1]\nbase = 1 [base] [alias e5]\n",
     2, "alias \"e5\" is a number"},
    {"clash with another unit's name",
     "category B [dimension 1]\nbase = 1 [base]\nfoot = 2 [alias BASE]\n", 3,
     "alias \"BASE\" of \"foot\" clashes with the unit \"base\" (ignoring case)"},
    // Reported where the clash shows: on the later line.
    {"clash with a later unit's name",
     "category B [dimension 1]\nbase = 1 [base] [symbol yd]\nYD = 2\n", 3,
     "the unit \"YD\" clashes with the symbol \"yd\" of \"base\" (ignoring case)"},
    {"clash with another unit's alias",
     "category B [dimension 1]\nbase = 1 [base]\nfoot = 2 [alias feet]\nfoot (US survey) = 3 "
     "[alias feet]\n",
     4, "alias \"feet\" of \"foot (US survey)\" clashes with the alias \"feet\" of \"foot\""},
    {"alias clashes ignoring case",
     "category B [dimension 1]\nbase = 1 [base]\nfoot = 2 [alias feet]\nyard = 3 [alias Feet]\n", 4,
     "clashes with the alias \"feet\" of \"foot\" (ignoring case)"},
    {"redundant own name", "category B [dimension 1]\nbase = 1 [base]\nfoot = 2 [alias Foot]\n", 3,
     "alias \"Foot\" of \"foot\" repeats the unit's own name"},
    {"an item twice on one unit",
     "category B [dimension 1]\nbase = 1 [base]\nfoot = 2 [alias feet] [alias FEET]\n", 3,
     "alias \"FEET\" of \"foot\" clashes with the alias \"feet\" of \"foot\""},
    {"two equal symbols",
     "category B [dimension 1]\nbase = 1 [base]\nmillimeter = 2 [symbol mm]\nmicromillimeter = 3 "
     "[symbol mm]\n",
     4, "symbol \"mm\" of \"micromillimeter\" clashes with the symbol \"mm\" of \"millimeter\""},
    {"symbol and alias differing only in case",
     "category B [dimension 1]\nbase = 1 [base]\nmillimeter = 2 [symbol mm]\nmegameter = 3 [alias "
     "Mm]\n",
     4, "alias \"Mm\" of \"megameter\" clashes with the symbol \"mm\" of \"millimeter\""},
    {"alias against a symbol on one unit",
     "category B [dimension 1]\nbase = 1 [base] [alias B2] [symbol b2]\n", 2,
     "symbol \"b2\" of \"base\" clashes with the alias \"B2\" of \"base\""},
    {"tab in the name of a unit with aliases",
     "category B [dimension 1]\nbase = 1 [base]\nfo\tot = 2 [alias feet]\n", 3,
     "cannot have a tab"},
    {"marker on a category line", "category B [alias bee] [dimension 1]\nbase = 1 [base]\n", 1,
     "mark a unit, not a category"},
    {"marker in Fractions", "category Fractions [dimension none]\nhalf = 0.5 [alias semi]\n", 2,
     "\"Fractions\" has no symbols or aliases"},
    {"unknown marker of that family", "category B [dimension 1]\nbase = 1 [base] [symbols b]\n", 2,
     "unknown marker [symbols b]"},
};

// Dimensions: every category states one, well formed, and a definition that names units comes
// out in its category's dimension. good.units gives Length the dimension length.
const BadSource kBadDimensions[] = {
    {"missing dimension", "category B\nbase = 1 [base]\n", 1,
     "category \"B\" states no dimension (mark it [dimension ...], or [dimension none]"},
    {"missing dimension on a hidden category", "\ncategory B [hidden]\nbase = 1 [base]\n", 2,
     "category \"B\" states no dimension"},
    {"unknown base quantity", "category B [dimension length money]\nbase = 1 [base]\n", 1,
     "malformed dimension \"length money\""},
    {"exponent that is no whole number", "category B [dimension length^1.5]\nbase = 1 [base]\n", 1,
     "malformed dimension \"length^1.5\""},
    {"exponent out of range", "category B [dimension time^-100]\nbase = 1 [base]\n", 1,
     "malformed dimension \"time^-100\""},
    {"a quotient written as in a unit", "category B [dimension length/time]\nbase = 1 [base]\n", 1,
     "malformed dimension \"length/time\""},
    {"empty dimension marker", "category B [dimension]\nbase = 1 [base]\n", 1,
     "empty [dimension] marker"},
    {"two dimension markers", "category B [dimension 1] [dimension length]\nbase = 1 [base]\n", 1,
     "second [dimension] marker"},
    {"dimension on a unit", "category B [dimension 1]\nbase = 1 [base] [dimension 1]\n", 2,
     "[dimension] marks a category, not a unit"},
    // A speed defined through a length alone: the division by the time was forgotten.
    {"cross-category definition in another dimension",
     "category Time [dimension time]\nsecond = 1 [base]\n"
     "category Speed [dimension length time^-1]\nmeter/second = 1 [base]\n"
     "kilometer/second = {Length: meter} / {Time: second} * 1000\n"
     "foot/second = {Length: meter} * 0.3048\n",
     6,
     "\"foot/second\" is defined with the dimension length, but its category \"Speed\" has the "
     "dimension length time^-1"},
    // Units of its own category count with the category's dimension.
    {"own unit times a length",
     "category Area [dimension length^2]\nsquare = 1 [base]\n"
     "cube = square {Length: meter}\n",
     3,
     "\"cube\" is defined with the dimension length^3, but its category \"Area\" has the "
     "dimension length^2"},
    {"unit of a category without dimension",
     "category N [dimension none]\nunit = 1 [base]\ncategory B [dimension 1]\nbase = 1 [base]\n"
     "x = {N: unit}\n",
     5, "\"x\" is defined through a unit without a dimension"},
    {"sum of unlike dimensions", "category B [dimension length]\nbase = 1 [base]\nx = base + 1\n",
     3, "'+' between the dimensions length and 1"},
    {"power of a unit by a fraction",
     "category B [dimension length]\nbase = 1 [base]\nx = base^0.5\n", 3,
     "a power of the dimension length needs a whole exponent"},
    {"power of a unit beyond the exponents",
     "category B [dimension length]\nbase = 1 [base]\n"
     "x = base^100\n",
     3, "dimension out of range"},
    {"power of a unit by a huge exponent",
     "category B [dimension length]\nbase = 1 [base]\n"
     "x = base^1e30\n",
     3, "dimension out of range"},
    {"exponent that is a unit", "category B [dimension 1]\nbase = 1 [base]\nx = 2^base\n", 3,
     "an exponent must be a number, not a unit"},
};

// The three tables are walked as spans of one element type, so a single loop body checks every bad
// source.
TEST_F(GeneratorTest, FaultsStopWithFileLineAndReason) {
    for (const auto& table :
         {std::span<const BadSource>(kBadSources), std::span<const BadSource>(kBadAliases),
          std::span<const BadSource>(kBadDimensions)}) {
        for (const BadSource& bad : table) {
            // All entries share one folder, so the outputs of an earlier entry are cleared first;
            // otherwise a leftover file could hide whether this run wrote one.
            RemoveOutputs();
            // good.units always comes first, so the "bad.units:N: " prefix shows that the line
            // count restarts for each file and that the report names the right file.
            RunResult result =
                Run({{"good.units", "category Length [dimension length]\nmeter = 1 [base]\n"},
                     {"bad.units", bad.text}});
            EXPECT_NE(result.exitCode, 0) << bad.what;
            std::string where = "bad.units:" + std::to_string(bad.line) + ": ";
            EXPECT_NE(result.errors.find(where), std::string::npos)
                << bad.what << ": expected " << where << " in: " << result.errors;
            EXPECT_NE(result.errors.find(bad.reason), std::string::npos)
                << bad.what << ": expected \"" << bad.reason << "\" in: " << result.errors;
            // Nothing written, not even the temporary files.
            EXPECT_EQ(ReadFile(folder_ / "out.txt"), "") << bad.what;
            // Checks the .tmp names too: a refused run must leave neither the finished files nor
            // the temporary ones beside them.
            for (const char* name :
                 {"default.dat", "default.aliases", "default.dat.tmp", "default.aliases.tmp"}) {
                EXPECT_FALSE(fs::exists(folder_ / name)) << bad.what << ": " << name;
            }
        }
    }
}

TEST_F(GeneratorTest, SymbolsAndAliasesGoToTheAliasesFileUnderTheStoredNames) {
    RunResult result = Run({
        {"a.units",
         "category Length [dimension length]\n"
         // Markers in any order, a kind more than once: the items keep the written order.
         "meter = 1 [alias metre] [base] [symbol m] [alias meters, metres]\n"
         // Symbols may differ in case alone, on different units or on one.
         "millimeter = 0.001 meter [symbol mm]\n"
         "megameter = 1e6 meter [symbol Mm] [hidden]\n"
         "micrometer = 1e-6 meter [symbol µm, um]\n"
         "bit = 1 [symbol b, B]\n"
         "square foot = 2 [alias sq ft]\n"
         "category Temperature [dimension temperature]\n"
         "Réaumur = 491.67 [symbol °Ré]\n"
         "Fahrenheit = 459.67 [symbol °F, F] [alias degF]\n"},
        // The same item in another category: each category is its own world.
        {"b.units", "category Typography [dimension length]\npica = 1 [base] [symbol m]\n"},
    });
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // The 11 symbols are m, mm, Mm, µm, um, b, B, °Ré, °F, F and pica's m. The 5 aliases are
    // metre, meters, metres, sq ft and degF. So the counts add up across categories and include
    // hidden units.
    EXPECT_NE(result.printed.find("11 symbols, 5 aliases"), std::string::npos) << result.printed;

    const UnitAliases aliases = ReadAliases();
    using Items = std::vector<std::pair<std::string, bool>>;
    // Turns the stored items of one unit into (text, is symbol) pairs in stored order, so that
    // whole lists can be compared at once.
    auto itemsOf = [&aliases](const std::string& category, const std::string& unit) {
        Items items;
        for (const UnitAlias& alias : aliases.Of(category, unit)) {
            items.emplace_back(alias.Text, alias.Symbol);
        }
        return items;
    };
    // [base] sits between the items and adds none of its own. "meters, metres" splits at the comma
    // and space into two aliases.
    EXPECT_EQ(itemsOf("Length", "meter"),
              (Items{{"metre", false}, {"m", true}, {"meters", false}, {"metres", false}}));
    // megameter is hidden yet keeps its symbol, and Mm sits beside millimeter's mm because symbols
    // may differ in case alone.
    EXPECT_EQ(itemsOf("Length", "megameter"), (Items{{"Mm", true}}));
    // In code page 1252, µ is the single byte 0xB5.
    EXPECT_EQ(itemsOf("Length", "micrometer"), (Items{{"\xB5m", true}, {"um", true}}));
    EXPECT_EQ(itemsOf("Length", "square foot"), (Items{{"sq ft", false}}));
    // Unit names and items in code page 1252, as the database stores them.
    EXPECT_EQ(itemsOf("Temperature", "R\xE9"
                                     "aumur"),
              (Items{{"\xB0R\xE9", true}}));
    // "\xB0" and "F" are written as separate literals because F is a hex digit and would otherwise
    // join the escape. The ° sign is 0xB0.
    EXPECT_EQ(itemsOf("Temperature", "Fahrenheit"), (Items{{"\xB0"
                                                            "F",
                                                            true},
                                                           {"F", true},
                                                           {"degF", false}}));
    // pica's "m" equals meter's symbol without a clash, because each category is checked on its
    // own.
    EXPECT_EQ(itemsOf("Typography", "pica"), (Items{{"m", true}}));
    // A lookup needs both category and unit: Fahrenheit exists only in Temperature, so it gives
    // nothing under Length.
    EXPECT_TRUE(itemsOf("Length", "Fahrenheit").empty());
}

TEST_F(GeneratorTest, TheMarkedBaseUnitMayHaveSynonyms) {
    // Other units of factor 1 are synonyms of the base, in linear and reciprocal categories.
    RunResult result =
        Run({{"s.units", "category Volume [dimension length^3]\nmeter³ = 1 [base]\nstere = meter³\n"
                         "kiloliter = stere [hidden]\n"
                         "category Fuel Efficiency [dimension length^-2]\nmeter/liter = 1 [base]\n"
                         "liter/meter = 1\n"}});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    UnitsDatabase database;
    Load(database);
    // The units here are meter³, stere and kiloliter. stere and kiloliter come out with factor 1
    // and are not refused as second base units, since only meter³ carries [base]. The Fuel
    // Efficiency category is checked only through the exit code.
    const CategoryRecord& volume = database.CategoryAt(0);
    ASSERT_EQ(volume.Units.size(), 3u);
    EXPECT_EQ(volume.Units[1].Factor, 1);
    EXPECT_EQ(volume.Units[2].Factor, 1);
    // A synonym of the base keeps its own hidden flag.
    EXPECT_EQ(volume.Units[2].Hidden, 1);
}

TEST_F(GeneratorTest, ZeroFactorsAreAllowedWhereTheyMeanSomething) {
    RunResult result = Run(
        {{"s.units", "category Temperature [dimension temperature]\nKelvin = 0\nCelsius = 491.67\n"
                     "category Numbers [dimension none]\nRoman numerals = 0\nbinary = 2\n"}});
    // Compare "zero factor" among the bad sources: a factor of 0 is refused in an ordinary
    // category but accepted in Temperature and Numbers, and neither of these two marks a base
    // unit.
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

// What the dimension check lets through, what reaches default.aliases, and the categories of one
// dimension listed on the way.
TEST_F(GeneratorTest, DimensionsGoToTheAliasesFileAndSharedOnesAreListed) {
    // Every definition here passes the dimension check. "odd" adds two lengths, divides by a time
    // and adds 2 of its own unit. "square meter" inverts meter^-2 back to length^2. "joule-alike"
    // borrows Energy's unit because Torque has the same dimension.
    RunResult result = Run({
        {"a.units", "category Length [dimension length]\n"
                    "meter = 1 [base] [symbol m]\n"
                    "foot = 0.3048\n"
                    "category Time [dimension time]\n"
                    "second = 1 [base]\n"
                    "hour = 3600 second\n"
                    "category Speed [dimension length time^-1]\n"
                    "meter/second = 1 [base]\n"
                    "foot/hour = {Length: foot} / {Time: hour}\n"
                    "odd = ({Length: foot} + {Length: meter}) / {Time: second} + 2 meter/second\n"
                    "category Area [dimension length^2]\n"
                    "meter² = 1 [base]\n"
                    "square foot = {Length: foot}^2\n"
                    "square meter = 1 / ({Length: meter}^-2)\n"
                    "category Energy [dimension length^2 mass time^-2]\n"
                    "joule = 1 [base]\n"
                    "category Torque [dimension length^2 mass time^-2]\n"
                    "newton-meter = 1 [base]\n"
                    "joule-alike = {Energy: joule}\n"
                    "category Typography [dimension length]\n"
                    "meter = 1 [base]\n"
                    "point = {Length: foot} / 864\n"},
        {"b.units", "category Numbers [dimension none]\n"
                    "decimal = 10\n"
                    "category Counting [dimension 1]\n"
                    "one = 1 [base]\n"
                    "dozen = 12 one\n"
                    "category Proportion [dimension 1]\n"
                    "one = 1 [base]\n"
                    "percent = one / 100\n"},
    });
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // Each shared dimension once, its categories in their order; no line for a dimension of one
    // category, none for the categories without dimension.
    EXPECT_NE(result.printed.find("  length: Length, Typography\n"), std::string::npos)
        << result.printed;
    // Each base quantity is printed with its exponent. A dimension shared by two categories gets a
    // single line that names both in source order.
    EXPECT_NE(result.printed.find("  length^2 mass time^-2: Energy, Torque\n"), std::string::npos)
        << result.printed;
    EXPECT_NE(result.printed.find("  1: Counting, Proportion\n"), std::string::npos)
        << result.printed;
    // Speed is the only category of length time^-1, so that dimension is never printed.
    EXPECT_EQ(result.printed.find("time^-1"), std::string::npos) << result.printed;
    // Numbers states [dimension none], so it appears in no list.
    EXPECT_EQ(result.printed.find("Numbers"), std::string::npos) << result.printed;

    const UnitAliases aliases = ReadAliases();
    // One expected row; nullopt means no dimension.
    struct Expected {
        const char* category;
        std::optional<std::string> dimension;
    };
    // "Nowhere" is in no source, so DimensionOf gives nothing for it, the same as for Numbers,
    // which is marked none.
    const Expected expected[] = {
        {"Length", "length"},
        {"Time", "time"},
        {"Speed", "length time^-1"},
        {"Area", "length^2"},
        {"Energy", "length^2 mass time^-2"},
        {"Torque", "length^2 mass time^-2"},
        {"Typography", "length"},
        {"Numbers", std::nullopt},
        {"Counting", "1"},
        {"Nowhere", std::nullopt},
    };
    // Compares text rather than Dimension objects, so each stored dimension must print back
    // exactly as the source wrote it.
    for (const Expected& e : expected) {
        const std::optional<Dimension> dimension = aliases.DimensionOf(e.category);
        EXPECT_EQ(dimension ? std::optional<std::string>(dimension->ToText()) : std::nullopt,
                  e.dimension)
            << e.category;
    }
    // The symbols are still there beside the dimensions.
    ASSERT_EQ(aliases.Of("Length", "meter").size(), 1u);
    // The ASSERT above guarantees exactly one item, so indexing [0] is only reached when meter has
    // its single symbol m.
    EXPECT_EQ(aliases.Of("Length", "meter")[0].Text, "m");
}

} // namespace
} // namespace quantora
