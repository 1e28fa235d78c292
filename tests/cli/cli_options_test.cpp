/*
 * Tests ParseCommandLine on argument lists alone, without starting the program. Each test reads
 * the mode and option fields it returns, or its error text, which is empty when the arguments
 * parse. The cases cover one conversion with all of its options, quantities that begin with a
 * minus sign, the modes other than conversion, and the exact wording of each usage error.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantora {
namespace {

TEST(CliOptionsTest, ConversionsAndTheirOptions) {
    // Options come both as "--name=value" and as "--name value", -t may repeat, and the words left
    // after the options make up the quantity.
    const ParsedCommandLine parsed = ParseCommandLine(
        {"-c",       "Length", "--from=foot", "-t", "yard",      "--to",          "inch",
         "--format", "fixed",  "--digits",    "3",  "--style=2", "--input-gauge", "--unsorted",
         "--hidden", "5",      "foot",        "+",  "3",         "inch"});
    ASSERT_EQ(parsed.error, "");
    const CliOptions& o = parsed.options;
    EXPECT_EQ(o.mode, CliOptions::Mode::Convert);
    EXPECT_EQ(o.category, "Length");
    EXPECT_EQ(o.from, "foot");
    // Each -t or --to adds one output unit, kept in the order given.
    EXPECT_EQ(o.to, (std::vector<std::string>{"yard", "inch"}));
    // The five trailing words are joined with single spaces into one quantity.
    EXPECT_EQ(o.quantity, "5 foot + 3 inch");
    // "fixed" comes back as 2: its place, counted from 0, in the list auto, scientific, fixed,
    // thousands that the --format error names.
    EXPECT_EQ(o.format, 2);
    EXPECT_EQ(o.digits, 3);
    EXPECT_EQ(o.style, 2);
    EXPECT_TRUE(o.inputGauge);
    EXPECT_FALSE(o.outputGauge);
    // --unsorted sets sorted to false instead of leaving it unset.
    EXPECT_EQ(o.sorted, false);
    EXPECT_EQ(o.hidden, true);
    // A later --no-hidden overrides an earlier --hidden; with neither given, hidden stays unset.
    EXPECT_EQ(ParseCommandLine({"--list", "--hidden", "--no-hidden"}).options.hidden, false);
    EXPECT_EQ(ParseCommandLine({"--list"}).options.hidden, std::nullopt);
}

TEST(CliOptionsTest, NegativeQuantities) {
    struct Case {
        std::vector<std::string> args;
        std::string quantity;
    };
    // A word that begins with a minus sign but is no option is taken as the quantity, with or
    // without "--"; after "--" even "-t" is a word of the quantity.
    const std::vector<Case> cases = {
        {{"-c", "Length", "-f", "foot", "-t", "meter", "--", "-3"}, "-3"},
        {{"-c", "Length", "-f", "foot", "-t", "meter", "-3"}, "-3"},
        {{"-c", "Length", "-f", "foot", "-t", "meter", "--", "-(2+1)", "-t"}, "-(2+1) -t"},
        {{"-c", "Length", "-f", "foot", "-t", "meter", "-(2+1)", "-,5"}, "-(2+1) -,5"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.quantity, c.quantity);
    }
}

TEST(CliOptionsTest, OtherModes) {
    EXPECT_EQ(ParseCommandLine({"--batch"}).options.mode, CliOptions::Mode::Batch);
    // --help is the mode even beside an option that would otherwise be an unknown-option error.
    EXPECT_EQ(ParseCommandLine({"--help", "--nonsense"}).options.mode, CliOptions::Mode::Help);
    EXPECT_EQ(ParseCommandLine({"--version"}).options.mode, CliOptions::Mode::Version);
    // -a with -f and no -t gives All mode.
    const ParsedCommandLine all = ParseCommandLine({"-c", "Mass", "-a", "-f", "gram", "3"});
    EXPECT_EQ(all.options.mode, CliOptions::Mode::All);
    const ParsedCommandLine list = ParseCommandLine({"--list", "Length", "--db", "x.dat"});
    EXPECT_EQ(list.error, "");
    EXPECT_EQ(list.options.listCategory, "Length");
    EXPECT_EQ(list.options.databaseFile, "x.dat");
    EXPECT_FALSE(ParseCommandLine({"--list"}).options.listCategory.has_value());
    // --export-palm takes two values: first the values file, then the names file.
    const ParsedCommandLine palm =
        ParseCommandLine({"--export-palm", "v.pdb", "n.pdb", "--palm-version", "77"});
    EXPECT_EQ(palm.error, "");
    EXPECT_EQ(palm.options.valuesFile, "v.pdb");
    EXPECT_EQ(palm.options.namesFile, "n.pdb");
    EXPECT_EQ(palm.options.palmVersion, 77);
}

TEST(CliOptionsTest, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty argument list is an error too, because some mode has to be asked for.
    const std::vector<Case> cases = {
        {{}, "nothing to do: give -t/--to UNIT, --all, --batch, --list or --export-palm"},
        {{"--all", "5"}, "-c/--category is missing (or give -f UNIT)"},
        {{"-c", "Length", "-t", "meter"}, "the quantity is missing"},
        {{"-c", "Length", "-t"}, "option -t needs a value"},
        {{"-c", "Length", "-t", "m", "--all", "5"},
         "choose one of -t/--to, --all, --batch, --list and --export-palm"},
        {{"--format", "roman"}, "--format is one of auto, scientific, fixed, thousands"},
        {{"--digits", "13"}, "--digits needs a number from 0 to 12"},
        {{"--digits", "2x"}, "--digits needs a number from 0 to 12"},
        {{"--style", "3"}, "--style is 0, 1 or 2"},
        {{"--palm-version", "70000"}, "--palm-version needs a number from 0 to 65535"},
        {{"--frobnicate"}, "unknown option --frobnicate (see --help)"},
        {{"--hidden=1"}, "option --hidden takes no value"},
        {{"--batch", "extra"}, "unexpected argument extra"},
        {{"--export-palm", "v.pdb"}, "option --export-palm needs a value"},
    };
    for (const Case& c : cases) {
        // PrintToString names the failing argument list in the message.
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << ::testing::PrintToString(c.args);
    }
}

} // namespace
} // namespace quantora
