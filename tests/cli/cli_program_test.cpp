// Runs the built quantora-cli as a user would: in a program folder of its own, with its
// database and settings file beside it.
#include "core/database/database_file.h"
#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quantora {
namespace {

namespace fs = std::filesystem;

// The outcome of one run: what the program wrote to standard output and to standard error, and its
// exit status, which is -1 when it did not exit normally.
struct RunResult {
    std::string out;
    std::string err;
    int status = -1;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, because both
// iterators are then at the end.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file with exactly these bytes; binary mode keeps "\r\n" and every other byte as
// given.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes the text one literal word for the shell. It wraps the text in single quotes and closes,
// escapes and reopens the quotes around each single quote, so it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The small database the tests convert with.
void WriteFixtureDatabase(const fs::path& path, DatabaseMagic magic = DatabaseMagic::FromFlags) {
    UnitsDatabase db;
    db.AddCategory("Length", 0);
    db.AddUnit("Length", "meter", "", 1.0L, 0);
    db.AddUnit("Length", "foot", "", 0.3048L, 0);
    db.AddUnit("Length", "inch", "", 0.0254L, 0);
    db.AddUnit("Length", "yard", "", 0.9144L, 0);
    db.AddUnit("Length", "league", "", 4828.032L, 0);
    // The result is discarded. SetCurrentUnitHidden on the next line hides the current unit, and
    // the runs below expect league to be the unit that --no-hidden removes.
    db.UnitExists("Length", "league");
    db.SetCurrentUnitHidden(1);
    db.AddCategory("Pressure", 0);
    db.AddUnit("Pressure", "dyne/centimeter\xB2", "", 1.0L, 0);
    db.AddUnit("Pressure", "bar", "", 1e6L, 0);
    db.AddUnit("Pressure", "atmosphere (standard)", "", 1013250.0L, 0);
    db.AddCategory("Temperature", 0);
    db.AddUnit("Temperature", "Celsius", "", 491.67L, 0);
    db.AddUnit("Temperature", "Fahrenheit", "", 459.67L, 0);
    db.AddUnit("Temperature", "Kelvin", "", 0.0L, 0);
    db.AddCategory("Numbers", 0);
    db.AddUnit("Numbers", "decimal", "", 10.0L, 0);
    db.AddUnit("Numbers", "hexadecimal", "", 16.0L, 0);
    db.AddUnit("Numbers", "Roman numerals", "", 0.0L, 0);
    // Fractions gets no units, yet --list still names it.
    db.AddCategory("Fractions", 0);
    // The file goes to the path SetUp gives, units.dat beside the copied program, which is the
    // database the program reads when no --db is given.
    FileStream out(path, FileStream::Mode::CreateWrite);
    WriteDatabaseFile(db, out, magic);
    out.Close();
}

class CliProgramTest : public ::testing::Test {
protected:
    // Each test gets a folder of its own, named by process id and test name, so runs side by side
    // never share files; whatever an earlier run left there is removed first.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quantora-cli-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The program runs from this copy, so the database, aliases and settings file it finds are
        // those written into this folder.
        fs::copy_file(fs::path(QUANTORA_BUILD_DIR) / "quantora-cli", folder_ / "quantora-cli");
        WriteFixtureDatabase(folder_ / "units.dat");
    }
    // Removes the folder with the program copy and every file a run wrote.
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the program through the shell with `input` as its standard input. Both outputs go to
    // files that are read only after the run has ended, so nothing has to read them while the
    // program runs.
    RunResult Cli(const std::vector<std::string>& args, const std::string& input = "") {
        // The input file is written even when it is empty, so the program reads an immediate end
        // of input and never the terminal.
        WriteFile(folder_ / "stdin.txt", input);
        std::string command = Quote((folder_ / "quantora-cli").string());
        for (const std::string& arg : args) {
            command += " " + Quote(arg);
        }
        // Every path is quoted like the arguments, so a temporary folder with spaces in its name
        // still works.
        command += " <" + Quote((folder_ / "stdin.txt").string()) + " >" +
                   Quote((folder_ / "stdout.txt").string()) + " 2>" +
                   Quote((folder_ / "stderr.txt").string());
        // std::system waits for the shell and returns a wait status; WIFEXITED and WEXITSTATUS
        // turn it into the program's exit code.
        const int raw = std::system(command.c_str());
        RunResult run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadFile(folder_ / "stdout.txt");
        run.err = ReadFile(folder_ / "stderr.txt");
        return run;
    }

    // A run and what it must give: exit status, standard output and standard error.
    struct Expected {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    // Checks every case without stopping at the first mismatch, and each failure message names the
    // arguments that failed.
    void ExpectRuns(const std::vector<Expected>& cases) {
        for (const Expected& c : cases) {
            const RunResult run = Cli(c.args);
            EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
            EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
            EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.args);
        }
    }

    // The test's own folder, set by SetUp and removed by TearDown.
    fs::path folder_;
};

TEST_F(CliProgramTest, SingleResults) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Names match without regard to case. A quantity may name its units in place of -f, and "5
    // foot + 3 inch" is 63 inch. Fixed format with 2 digits prints 0.9144 as 0.91. Thousands
    // format with 1 digit prints 100 meter, 3937.007874 inch, as "3,937.0". With --output-gauge,
    // one standard atmosphere reads 0.
    const std::vector<Case> cases = {
        {{"-c", "Length", "-f", "foot", "-t", "meter", "3"}, "0.9144\n"},
        {{"-c", "length", "-f", "FOOT", "-t", "Meter", "3"}, "0.9144\n"},
        {{"-c", "Length", "-t", "inch", "5 foot + 3 inch"}, "63\n"},
        {{"-c", "Length", "-f", "foot", "-t", "meter", "--", "-3"}, "-0.9144\n"},
        {{"-c", "Length", "-f", "foot", "-t", "meter", "--format", "fixed", "--digits", "2", "3"},
         "0.91\n"},
        {{"-c", "Length", "-f", "meter", "-t", "inch", "--format=thousands", "--digits=1", "100"},
         "3,937.0\n"},
        {{"-c", "Pressure", "-f", "atmosphere (standard)", "-t", "bar", "1"}, "1.01325\n"},
        {{"-c", "Pressure", "-f", "atmosphere (standard)", "-t", "atmosphere (standard)",
          "--output-gauge", "1"},
         "0\n"},
        {{"-c", "Temperature", "-f", "Celsius", "-t", "Fahrenheit", "100"}, "212\n"},
        {{"-c", "Numbers", "-f", "hexadecimal", "-t", "decimal", "ff"}, "255\n"},
        {{"-c", "Numbers", "-f", "decimal", "-t", "Roman numerals", "14"}, "XIV\n"},
    };
    for (const Case& c : cases) {
        const RunResult run = Cli(c.args);
        // Standard error is added to the failure message to show why a run gave no result.
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args) << "\n" << run.err;
        EXPECT_EQ(run.status, 0) << ::testing::PrintToString(c.args);
    }
}

TEST_F(CliProgramTest, CombinationInEveryStyle) {
    struct Case {
        std::string style;
        std::string out;
    };
    // 1.75 foot splits into 1 foot and 0.75 × 12 = 9 inch; the three styles differ only in how
    // each count and unit are written. The units are asked for as inch and then foot, yet foot
    // comes first in the result.
    for (const Case& c : {Case{"0", "(1) foot + (9) inch\n"}, Case{"1", "1 foot + 9 inch\n"},
                          Case{"2", "foot (1) + inch (9)\n"}}) {
        const RunResult run = Cli(
            {"-c", "Length", "-f", "foot", "-t", "inch", "-t", "foot", "--style", c.style, "1.75"});
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.status, 0);
    }
    // Here the quantity names its units: 11 + 3 = 14 inch, which is 1 foot and 2 inch over.
    EXPECT_EQ(
        Cli({"-c", "Length", "-t", "foot", "-t", "inch", "--style", "1", "11 inch + 3 inch"}).out,
        "1 foot + 2 inch\n");
}

TEST_F(CliProgramTest, AllResultsInListOrder) {
    // --unsorted keeps the order the units were added in, and --no-hidden drops league; 1 foot is
    // 1/3 yard, printed with ten significant digits.
    RunResult run = Cli({"-c", "Length", "-f", "foot", "--all", "--unsorted", "--no-hidden", "1"});
    EXPECT_EQ(run.out, "0.3048 meter\n1 foot\n12 inch\n0.3333333333 yard\n");
    EXPECT_EQ(run.status, 0);
    // --sorted orders the units by name, and --hidden brings league back at 0.3048 / 4828.032 =
    // 6.313131313E-5 league.
    run = Cli({"-c", "Length", "-f", "foot", "--all", "--sorted", "--hidden", "1"});
    EXPECT_EQ(run.out, "1 foot\n12 inch\n6.313131313E-5 league\n0.3048 meter\n"
                       "0.3333333333 yard\n");
}

TEST_F(CliProgramTest, MessagesAndErrorsHaveTheirExitStatus) {
    // A quantity that gives a message instead of a result exits 1 and writes the message on
    // standard output. Unknown names exit 2 and write on standard error, after the program's name,
    // with the closest names. Under --no-hidden the hidden league is unknown and left out of the
    // suggestions.
    ExpectRuns({
        {{"-c", "Length", "-f", "foot", "-t", "meter", "1/0"},
         1,
         "invalid or incomplete expression\n",
         ""},
        {{"-c", "Lenght", "-f", "foot", "-t", "meter", "1"},
         2,
         "",
         "quantora-cli: unknown category \"Lenght\"; closest: \"Length\", \"Pressure\", "
         "\"Numbers\"\n"},
        {{"-c", "Length", "-f", "feet", "-t", "meter", "1"},
         2,
         "",
         "quantora-cli: unknown unit \"feet\"; closest: \"foot\", \"meter\", \"inch\"\n"},
        {{"-c", "Length", "-f", "league", "-t", "meter", "--no-hidden", "1"},
         2,
         "",
         "quantora-cli: unknown unit \"league\"; closest: \"meter\", \"yard\", \"foot\"\n"},
        {{"-c", "Length", "-t", "meter"}, 2, "", "quantora-cli: the quantity is missing\n"},
        {{"--db", "missing.dat", "--list"},
         2,
         "",
         "quantora-cli: missing.dat: No such file or directory\n"},
    });
}

// "result too large" is never a result a script can use, even where the window takes it as one.
TEST_F(CliProgramTest, ResultTooLargeExitsOne) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // 3999999 converts, and 4000000 is too large for Roman numerals. 9223372036854775808 is 2^63,
    // one past the largest signed 64-bit value, and the test expects it to be too large for
    // hexadecimal. Under --all the other units still get their results, 4000000 being 3D0900 in
    // hexadecimal, and the run still exits 1.
    const std::vector<Case> cases = {
        {{"-c", "Numbers", "-f", "decimal", "-t", "Roman numerals", "4000000"},
         "result too large\n"},
        {{"-c", "Numbers", "-f", "decimal", "-t", "hexadecimal", "9223372036854775808"},
         "result too large\n"},
        {{"-c", "Numbers", "-f", "decimal", "--all", "4000000"},
         "4000000 decimal\n3D0900 hexadecimal\nresult too large Roman numerals\n"},
    };
    for (const Case& c : cases) {
        const RunResult run = Cli(c.args);
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 1) << ::testing::PrintToString(c.args);
    }
    // A batch line whose result is too large also makes the run exit 1.
    EXPECT_EQ(Cli({"--batch"}, "Numbers\t4000000\tdecimal\tRoman numerals\n").status, 1);
    // 3999999 is the largest quantity here that still converts into Roman numerals, and it exits
    // 0.
    EXPECT_EQ(Cli({"-c", "Numbers", "-f", "decimal", "-t", "Roman numerals", "3999999"}).status, 0);
}

TEST_F(CliProgramTest, BatchWithMixedCategoriesAndErrors) {
    // The expected output has one line for each input line: blank and comment lines get an empty
    // answer, so answers stay in step with the input. An empty FROM field leaves the units to the
    // quantity, and the "\r" before a line break is dropped. Fields after TO are further output
    // units, here foot and inch for 1.75 foot.
    const std::string input = "Length\t3\tfoot\tmeter\n"
                              "\n"
                              "# a comment\n"
                              "Temperature\t-40\tCelsius\tFahrenheit\n"
                              "Length\t5 foot + 3 inch\t\tinch\n"
                              "Length\t1/0\tfoot\tmeter\n"
                              "Length\t1.75\tfoot\tfoot\tinch\r\n"
                              "Nothing\t1\ta\tb\n"
                              "Length\t1\n";
    // --style applies to every line of the batch, so the split result is written as "1 foot + 9
    // inch".
    const RunResult run = Cli({"--batch", "--style", "1"}, input);
    EXPECT_EQ(run.out, "0.9144\n"
                       "\n"
                       "\n"
                       "-40\n"
                       "63\n"
                       "invalid or incomplete expression\n"
                       "1 foot + 9 inch\n"
                       "unknown category \"Nothing\"; closest: \"Length\", \"Numbers\", "
                       "\"Fractions\"\n"
                       "a batch line needs CATEGORY<TAB>QUANTITY<TAB>FROM<TAB>TO\n");
    // With one message line (1/0) and two usage errors in the same batch, the run exits 2; the
    // runs below show 0 and 1 for batches without usage errors.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Cli({"--batch"}, "Length\t3\tfoot\tmeter\n").status, 0);
    EXPECT_EQ(Cli({"--batch"}, "Length\t1/0\tfoot\tmeter\n").status, 1);
}

// A file saved with a byte order mark: the mark is not part of the first category. Elsewhere it
// is a character like any other.
TEST_F(CliProgramTest, BatchSkipsAByteOrderMarkAtTheStart) {
    const std::string mark = "\xEF\xBB\xBF";
    // The mark comes before the first line and again before the second, which follows a "\r\n".
    const RunResult run =
        Cli({"--batch"}, mark + "Length\t3\tfoot\tmeter\r\n" + mark + "Length\t3\tfoot\tmeter\n");
    // Only the first answer is compared: the mark at the very start is skipped, so that line
    // converts.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "0.9144\n");
    // The second line's mark stays part of its category, which the message shows as "?Length".
    EXPECT_NE(run.out.find("unknown category \"?Length\""), std::string::npos) << run.out;
    // Input of the mark alone counts as one empty line and gets one empty answer.
    EXPECT_EQ(Cli({"--batch"}, mark).out, "\n");
}

// Lines of every length around the pieces the batch reads in, and a last line without its
// line break: each is one line, and the next line starts where it ends.
TEST_F(CliProgramTest, BatchLinesOfAnyLengthStayWhole) {
    // The sizes lie on both sides of 4096 and 8192 and far beyond them; each comment line is
    // length + 1 characters long with its "#".
    for (const std::size_t length : {0, 1, 4094, 4095, 4096, 4097, 8191, 8192, 100000}) {
        const std::string comment = "#" + std::string(length, 'x');
        // The second comment ends in "\r\n" and the last line has no line break, so an answer of
        // 24 (2 foot in inch) shows that the last line was still read whole.
        const RunResult run = Cli({"--batch"}, comment + "\nLength\t3\tfoot\tmeter\n" + comment +
                                                   "\r\nLength\t2\tfoot\tinch");
        // Both comments get empty answers, which gives "\n0.9144\n\n24\n" for the four input
        // lines.
        EXPECT_EQ(run.out, "\n0.9144\n\n24\n") << length;
    }
}

// Peak memory of a batch run, in kilobytes, and its output.
struct BatchPeak {
    // Taken from ru_maxrss of the waited child.
    long kilobytes = 0;
    std::string out;
};

// What no input may change: the memory a batch takes stays the same whatever its lines, however
// long and however many new names they bring.
class CliBatchMemoryTest : public CliProgramTest {
protected:
    // Runs the batch over the input `write` puts into the stream. The input is written straight
    // to a file: the program starts as a copy of this test, whose memory must stay small.
    template <typename Write> BatchPeak Peak(Write write) {
        // The input and output files sit in the test folder, which TearDown removes.
        const fs::path in = folder_ / "batch-in.txt";
        const fs::path out = folder_ / "batch-out.txt";
        {
            std::ofstream file(in, std::ios::binary);
            // The stream closes at the end of this block, so all of the input is on disk before
            // the child opens it.
            write(file);
        }
        const std::string program = (folder_ / "quantora-cli").string();
        const pid_t child = ::fork();
        // Only the child takes this branch. It replaces its standard input and output with the two
        // files and then becomes the program, which keeps them across execl.
        if (child == 0) {
            // Under AddressSanitizer freed memory is held back to catch late uses, which would
            // count as memory the batch takes: it is given back at once here.
            const char* options = std::getenv("ASAN_OPTIONS");
            // The options already set are kept and these two are appended after them.
            const std::string asan = std::string(options != nullptr ? options : "") +
                                     ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
            ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
            // Exit code 127 marks a file that cannot be opened or a program that cannot start; the
            // parent then reads no expected output.
            if (!std::freopen(in.c_str(), "rb", stdin) ||
                !std::freopen(out.c_str(), "wb", stdout)) {
                ::_exit(127);
            }
            ::execl(program.c_str(), program.c_str(), "--batch", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        // wait4 fills this with the child's resource use; ru_maxrss is the peak resident size, in
        // kilobytes on Linux.
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        // The output file is read only after the child has ended, so it is complete.
        return {usage.ru_maxrss, ReadFile(out)};
    }
};

TEST_F(CliBatchMemoryTest, ALineOverOneMegabyteIsRefusedAndTheBatchReadsOn) {
    // lines(n) makes an input with one line that converts, preceded, when n > 0, by a line with n
    // digits in its quantity field.
    const auto lines = [](std::size_t longLine) {
        return [longLine](std::ostream& file) {
            if (longLine > 0) {
                // Without a line break for its length, in a field the converter would read.
                file << "Length\t";
                // The line is written 64 KiB at a time, so the test itself never holds it whole:
                // 64 MiB is 1024 such chunks.
                const std::string chunk(1 << 16, '1');
                for (std::size_t written = 0; written < longLine; written += chunk.size()) {
                    file << chunk;
                }
                file << "\tfoot\tmeter\n";
            }
            file << "Length\t3\tfoot\tmeter\n";
        };
    };
    const BatchPeak small = Peak(lines(0));
    const BatchPeak large = Peak(lines(std::size_t{64} << 20));
    // The over-long line gets one message, and the line after it is still answered.
    EXPECT_EQ(large.out, "a batch line is longer than 1 MB and is not read\n0.9144\n");
    // The 64 MB line may add less than 4 MB (4 × 1024 KB) to the peak of the run without it.
    EXPECT_LT(large.kilobytes, small.kilobytes + 4 * 1024);
    // A line just under the limit is read (and its quantity refused as too long).
    const BatchPeak longest = Peak([](std::ostream& file) {
        // 7 bytes of "Length\t", 1048556 digits and 12 bytes of "\tfoot\tmeter\n" make 1048575
        // bytes: one under 1 MiB with the line break counted.
        file << "Length\t" << std::string((1 << 20) - 20, '1') << "\tfoot\tmeter\n";
    });
    // This line is read, and its quantity of a million digits is refused as an expression, not as
    // a line.
    EXPECT_EQ(longest.out, "invalid or incomplete expression\n");
}

TEST_F(CliBatchMemoryTest, NewNamesLineAfterLineTakeNoMoreMemory) {
    // batch(n) writes 2n lines: a unit name not seen before ("unit0", "unit1" and so on), each
    // followed by a line that converts.
    const auto batch = [](int lines) {
        return [lines](std::ostream& file) {
            for (int i = 0; i < lines; ++i) {
                file << "Length\t1\tunit" << i << "\tmeter\n";
                file << "Length\t3\tfoot\tmeter\n";
            }
        };
    };
    // 1000 and 100000 rounds, that is 2000 and 200000 lines.
    const long few = Peak(batch(1000)).kilobytes;
    const BatchPeak many = Peak(batch(100000));
    // Every answer of the look-up is still right after the kept answers start over.
    std::istringstream answers(many.out);
    std::string line;
    int results = 0;
    int unknown = 0;
    // rfind(prefix, 0) == 0 holds only when the line starts with the prefix.
    while (std::getline(answers, line)) {
        results += line == "0.9144" ? 1 : 0;
        unknown += line.rfind("unknown unit \"unit", 0) == 0 ? 1 : 0;
    }
    // Both lines of every round are answered: 100000 results of 3 foot = 0.9144 meter, and 100000
    // unknown units.
    EXPECT_EQ(results, 100000);
    EXPECT_EQ(unknown, 100000);
    // A hundred times as many new names may raise the peak by less than 2 MB.
    EXPECT_LT(many.kilobytes, few + 2 * 1024);
}

// Every batch line answers as it would alone: nothing the line before selected (the units its
// quantity named, the focused scale of Temperature) decides it.
TEST_F(CliProgramTest, BatchLinesDoNotInheritTheSelection) {
    struct Case {
        std::string before;
        std::string line;
    };
    // Each second line leaves FROM empty and gives a bare number, which alone answers "no unit
    // selected"; the line before it names units, either in FROM or in its quantity.
    const std::vector<Case> cases = {
        {"Length\t5 foot + 3 inch\t\tmeter", "Length\t2\t\tmeter"},
        {"Length\t3\tfoot\tmeter", "Length\t2\t\tinch"},
        {"Temperature\t100\tCelsius\tFahrenheit", "Temperature\t100\t\tFahrenheit"},
        {"Numbers\tff\thexadecimal\tdecimal", "Numbers\t12\t\tdecimal"},
    };
    for (const Case& c : cases) {
        const RunResult alone = Cli({"--batch"}, c.line + "\n");
        EXPECT_EQ(alone.out, "no unit selected\n") << c.line;
        const RunResult after = Cli({"--batch"}, c.before + "\n" + c.line + "\n");
        // The first answer, which belongs to the line before, is cut off; what is left must equal
        // the answer of the line alone.
        EXPECT_EQ(after.out.substr(after.out.find('\n') + 1), alone.out) << c.before;
        // Exit 1, which comes from the "no unit selected" line.
        EXPECT_EQ(after.status, 1) << c.before;
    }
}

TEST_F(CliProgramTest, AllResultsOfTemperatureAndNumbers) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // 100 Celsius is 212 Fahrenheit and 373.15 Kelvin, 0 Kelvin is -273.15 Celsius and -459.67
    // Fahrenheit, and 255 is FF in hexadecimal and CCLV in Roman numerals.
    const std::vector<Case> cases = {
        {{"-c", "Temperature", "-f", "Celsius", "--all", "100"},
         "100 Celsius\n212 Fahrenheit\n373.15 Kelvin\n"},
        {{"-c", "Temperature", "-f", "Kelvin", "--all", "0"},
         "-273.15 Celsius\n-459.67 Fahrenheit\n0 Kelvin\n"},
        {{"-c", "Numbers", "-f", "decimal", "--all", "255"},
         "255 decimal\nFF hexadecimal\nCCLV Roman numerals\n"},
    };
    for (const Case& c : cases) {
        const RunResult run = Cli(c.args);
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args) << "\n" << run.err;
        EXPECT_EQ(run.status, 0) << ::testing::PrintToString(c.args);
    }
}

// Temperature and Numbers convert into one unit at a time.
TEST_F(CliProgramTest, SeveralOutputsWhereOnlyOneIsPossibleAreAUsageError) {
    for (const std::string category : {"Temperature", "Numbers"}) {
        const std::string unit = category == "Temperature" ? "Kelvin" : "decimal";
        // The same unit is asked for twice as output, and even that is refused.
        const RunResult run = Cli({"-c", category, "-f", unit, "-t", unit, "-t", unit, "1"});
        EXPECT_EQ(run.status, 2) << category;
        EXPECT_EQ(run.out, "") << category;
        EXPECT_EQ(run.err, "quantora-cli: the category \"" + category +
                               "\" converts into one unit at a time\n");
        const RunResult batch =
            Cli({"--batch"}, category + "\t1\t" + unit + "\t" + unit + "\t" + unit + "\n");
        EXPECT_EQ(batch.status, 2) << category;
        // In a batch the message goes to standard output, without the program's name, and the run
        // still exits 2.
        EXPECT_EQ(batch.out,
                  "the category \"" + category + "\" converts into one unit at a time\n");
    }
}

TEST_F(CliProgramTest, Lists) {
    // Categories come in the order they were added, Fractions included although it has no units.
    EXPECT_EQ(Cli({"--list"}).out, "Length\nPressure\nTemperature\nNumbers\nFractions\n");
    // "length" finds Length, and --unsorted with --no-hidden lists the units in the order they
    // were added, without league.
    EXPECT_EQ(Cli({"--list", "length", "--unsorted", "--no-hidden"}).out,
              "meter\nfoot\ninch\nyard\n");
    // --sorted orders by name, so "atmosphere (standard)" comes before "bar".
    EXPECT_EQ(Cli({"--list", "Pressure", "--sorted"}).out,
              "atmosphere (standard)\nbar\ndyne/centimeter\xC2\xB2\n");
    const RunResult unknown = Cli({"--list", "Nothing"});
    // An unknown category given to --list is a usage error.
    EXPECT_EQ(unknown.status, 2);
}

TEST_F(CliProgramTest, SettingsFileGivesTheDefaults) {
    WriteFile(folder_ / "quantora.ini", "[general]\nReNumber=1\nReDeciPlace=3\nGeSoUnit=0\n");
    // With this settings file, 3 foot prints as 9.14E-001 where the default gives 0.9144.
    EXPECT_EQ(Cli({"-c", "Length", "-f", "foot", "-t", "meter", "3"}).out, "9.14E-001\n");
    // A --format on the command line takes precedence over the settings file.
    EXPECT_EQ(Cli({"-c", "Length", "-f", "foot", "-t", "meter", "--format", "auto", "3"}).out,
              "0.9144\n");
    // Under this file the units come in the order they were added, and league is included because
    // the file does not set showhidden.
    EXPECT_EQ(Cli({"--list", "Length"}).out, "meter\nfoot\ninch\nyard\nleague\n");
    // Running the program leaves the settings file byte for byte as it was.
    EXPECT_EQ(ReadFile(folder_ / "quantora.ini"),
              "[general]\nReNumber=1\nReDeciPlace=3\nGeSoUnit=0\n");

    // A read-only settings file is read and stays read-only.
    fs::permissions(folder_ / "quantora.ini", fs::perms::owner_write, fs::perm_options::remove);
    // The read-only file is still read and gives the same 9.14E-001.
    EXPECT_EQ(Cli({"-c", "Length", "-f", "foot", "-t", "meter", "3"}).out, "9.14E-001\n");
    EXPECT_EQ(fs::status(folder_ / "quantora.ini").permissions() & fs::perms::owner_write,
              fs::perms::none);
}

TEST_F(CliProgramTest, ProgramFolderDatabaseFallsBackToTheDefault) {
    // With only default.dat beside the program, units.dat is missing, as in a folder where the
    // window never ran.
    fs::rename(folder_ / "units.dat", folder_ / "default.dat");
    // Without units.dat (the window never ran here) the default is read without a word.
    RunResult run = Cli({"-c", "Length", "-f", "foot", "-t", "meter", "3"});
    EXPECT_EQ(run.out, "0.9144\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(fs::exists(folder_ / "units.dat")) << "the command line never writes";

    // A damaged units.dat is reported and left as it is.
    WriteFile(folder_ / "units.dat", "ZKMA");
    // The damaged units.dat is reported on standard error, and the conversion still answers from
    // default.dat.
    run = Cli({"-c", "Length", "-f", "foot", "-t", "meter", "3"});
    EXPECT_EQ(run.out, "0.9144\n");
    EXPECT_EQ(run.err, "quantora-cli: The units database is corrupted. The default database will "
                       "be loaded.\n");
    // The damaged file is neither repaired nor replaced.
    EXPECT_EQ(ReadFile(folder_ / "units.dat"), "ZKMA");
    fs::remove(folder_ / "units.dat");

    fs::remove(folder_ / "default.dat");
    // With neither file present there is no database: the run exits 2 with the default database's
    // message.
    run = Cli({"--list"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Can not load the default database."), std::string::npos) << run.err;
}

TEST_F(CliProgramTest, DamagedDatabaseFilesAreExplained) {
    const std::string bytes = ReadFile(folder_ / "units.dat");
    std::string miscounted = bytes;
    miscounted[4] = static_cast<char>(miscounted[4] + 1); // the record count, low byte first
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    // cut.dat loses its last 3 bytes, empty.dat has none, and miscounted.dat has its announced
    // count raised by one in the low byte.
    const std::vector<Case> cases = {
        {"cut.dat", bytes.substr(0, bytes.size() - 3),
         "it ends too early or holds a malformed record"},
        {"empty.dat", "", "it ends too early or holds a malformed record"},
        {"miscounted.dat", miscounted, "it holds another number of records than it announces"},
    };
    for (const Case& c : cases) {
        WriteFile(folder_ / c.name, c.bytes);
        // Each file is opened through --db with --list; the message names the path and the reason,
        // and nothing is written on standard output.
        const RunResult run = Cli({"--db", (folder_ / c.name).string(), "--list"});
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err, "quantora-cli: " + (folder_ / c.name).string() +
                               ": not a readable units database: " + c.reason + "\n");
    }
}

TEST_F(CliProgramTest, ExportPalmOfAOneUnitDatabase) {
    // One category with one unit keeps the exported files small: 116 and 109 bytes.
    UnitsDatabase db;
    db.AddCategory("Pressure", 0);
    db.AddUnit("Pressure", "bar", "", 100000.0L, 0);
    {
        FileStream out(folder_ / "one.dat", FileStream::Mode::CreateWrite);
        WriteDatabaseFile(db, out);
        out.Close();
    }
    const RunResult run = Cli({"--db", (folder_ / "one.dat").string(), "--export-palm",
                               (folder_ / "values.pdb").string(), (folder_ / "names.pdb").string(),
                               "--palm-version", "258"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string values = ReadFile(folder_ / "values.pdb");
    const std::string names = ReadFile(folder_ / "names.pdb");
    ASSERT_EQ(values.size(), 116u);
    ASSERT_EQ(names.size(), 109u);
    EXPECT_EQ(values.substr(0, 12), std::string("ZKMr-values\0", 12));
    EXPECT_EQ(values.substr(34, 2), "\x01\x02");
    EXPECT_EQ(names.substr(34, 2), "\x01\x02");
    // From offset 78 each file is compared to its end: 38 bytes of the values file and 31 of the
    // names file, which with 78 give the sizes checked above.
    EXPECT_EQ(values.substr(78), std::string("\x00\x00\x00\x60\x00\x00\x00\x00"
                                             "\x00\x00\x00\x68\x00\x00\x00\x00"
                                             "\x00\x00"
                                             "\x00\x01\x00\x01\x00\x01\x00\x00"
                                             "\x00\x01\x00\x00\x40\xF8\x6A\x00\x00\x00\x00\x00",
                                             38));
    EXPECT_EQ(names.substr(78), std::string("\x00\x00\x00\x60\x00\x00\x00\x00"
                                            "\x00\x00\x00\x69\x00\x00\x00\x00"
                                            "\x00\x00"
                                            "Pressure\0bar\0",
                                            31));

    // Without a version one is drawn from 2 to 32767.
    ASSERT_EQ(Cli({"--db", (folder_ / "one.dat").string(), "--export-palm",
                   (folder_ / "v2.pdb").string(), (folder_ / "n2.pdb").string()})
                  .status,
              0);
    const std::string drawn = ReadFile(folder_ / "v2.pdb").substr(34, 2);
    // The drawn version is read back high byte first, the way 258 was written.
    const int version =
        (static_cast<unsigned char>(drawn[0]) << 8) | static_cast<unsigned char>(drawn[1]);
    EXPECT_GE(version, 2);
    EXPECT_LE(version, 32767);
    // Both files of one export carry the same version.
    EXPECT_EQ(ReadFile(folder_ / "n2.pdb").substr(34, 2), drawn);
}

TEST_F(CliProgramTest, ExportPalmRefusesOneFileForBothDatabases) {
    WriteFile(folder_ / "values.pdb", "kept");
    // Three pairs, each of which must be refused as one file: the same path, the same path through
    // "." and in another case, and two new names that differ only in case.
    for (const auto& [values, names] : std::vector<std::pair<fs::path, fs::path>>{
             {folder_ / "values.pdb", folder_ / "values.pdb"},
             {folder_ / "values.pdb", folder_ / "." / "Values.pdb"},
             {folder_ / "new.pdb", folder_ / "NEW.pdb"}}) {
        const RunResult run = Cli({"--export-palm", values.string(), names.string()});
        EXPECT_EQ(run.status, 2) << values << " " << names;
        EXPECT_EQ(run.err, "quantora-cli: You have to enter two different files.\n");
    }
    // Refused pairs write nothing: values.pdb keeps its content and neither new file appears.
    EXPECT_EQ(ReadFile(folder_ / "values.pdb"), "kept");
    EXPECT_FALSE(fs::exists(folder_ / "new.pdb"));
    EXPECT_FALSE(fs::exists(folder_ / "NEW.pdb"));
}

TEST_F(CliProgramTest, SplitResultCarriesWhatItsDigitsRoundUp) {
    // 1.828 meter is 5.9974 foot, that is 5 foot and 11.969 inch. With 0 digits the inch rounds to
    // 12, which is carried as a sixth foot, so the result is 6 foot + 0 inch; the negative
    // quantity carries the same way with its sign on the foot.
    for (const char* quantity : {"1.828", "-1.828"}) {
        const RunResult run = Cli({"-c", "Length", "-f", "meter", "-t", "foot", "-t", "inch",
                                   "--format", "fixed", "--digits", "0", "--", quantity});
        EXPECT_EQ(run.out, quantity[0] == '-' ? "(-6) foot + (0) inch\n" : "(6) foot + (0) inch\n");
    }
}

TEST_F(CliProgramTest, QuantitiesWithAMinusSignAreNoOptions) {
    struct Case {
        std::string quantity;
        std::string out;
    };
    // "-.5" and "-,5" are both half a foot, -0.1524 meter, with the comma read as a decimal point;
    // "-(1+2)" is -3 foot.
    for (const Case& c : {Case{"-3", "-0.9144\n"}, Case{"-.5", "-0.1524\n"},
                          Case{"-,5", "-0.1524\n"}, Case{"-(1+2)", "-0.9144\n"}}) {
        const RunResult run = Cli({"-c", "Length", "-f", "foot", "-t", "meter", c.quantity});
        EXPECT_EQ(run.out, c.out) << c.quantity << "\n" << run.err;
        EXPECT_EQ(run.status, 0) << c.quantity;
    }
    // "-x" does not read as a quantity, and the run exits 2.
    EXPECT_EQ(Cli({"-c", "Length", "-f", "foot", "-t", "meter", "-x"}).status, 2);
}

// Hidden categories and units are listed, converted and found by name as the settings file's
// showhidden says (shown when it says nothing), unless --hidden or --no-hidden says otherwise.
TEST_F(CliProgramTest, HiddenUnitsFollowTheSettingsFile) {
    UnitsDatabase db;
    db.AddCategory("Length", 0);
    db.AddUnit("Length", "meter", "", 1.0L, 0);
    db.AddUnit("Length", "league", "", 4828.032L, 0);
    db.UnitExists("Length", "league");
    db.SetCurrentUnitHidden(1);
    db.AddCategory("Area", 0);
    db.AddUnit("Area", "acre", "", 4046.8564224L, 0);
    // SelectCategory makes Area the current category, so SetCurrentCategoryHidden on the next line
    // hides Area.
    db.SelectCategory("Area");
    db.SetCurrentCategoryHidden(1);
    {
        FileStream out(folder_ / "hidden.dat", FileStream::Mode::CreateWrite);
        WriteDatabaseFile(db, out);
        out.Close();
    }
    // The same file also stands as units.dat, so each case runs once with the program-folder
    // database and once through --db.
    fs::copy_file(folder_ / "hidden.dat", folder_ / "units.dat",
                  fs::copy_options::overwrite_existing);

    struct Case {
        std::string settings; // the settings file, none when empty
        std::vector<std::string> options;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"", {}, true},
        {"[general]\nshowhidden=0\n", {}, false},
        {"[general]\nshowhidden=1\n", {}, true},
        {"", {"--no-hidden"}, false},
        {"[general]\nshowhidden=0\n", {"--hidden"}, true},
        {"[general]\nshowhidden=1\n", {"--no-hidden"}, false},
    };
    // with() returns args with the options appended; args is taken by value, so the caller's list
    // stays as it was.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& options) {
        args.insert(args.end(), options.begin(), options.end());
        return args;
    };
    for (const Case& c : cases) {
        // The settings file of the previous case is removed first; an empty settings string means
        // no file at all.
        fs::remove(folder_ / "quantora.ini");
        if (!c.settings.empty()) {
            WriteFile(folder_ / "quantora.ini", c.settings);
        }
        // Labels each failure with the settings text and the options.
        const std::string name = c.settings + ::testing::PrintToString(c.options);
        for (const std::vector<std::string>& database :
             {std::vector<std::string>{}, {"--db", (folder_ / "hidden.dat").string()}}) {
            // The category list, the unit list, conversion into all units, the hidden unit as
            // input and a unit of the hidden category (named "area" in lower case) all follow
            // `shown`; a hidden name that is not shown is unknown and exits 2.
            EXPECT_EQ(Cli(with(database, with({"--list"}, c.options))).out,
                      c.shown ? "Length\nArea\n" : "Length\n")
                << name;
            EXPECT_EQ(Cli(with(database, with({"--list", "Length", "--unsorted"}, c.options))).out,
                      c.shown ? "meter\nleague\n" : "meter\n")
                << name;
            EXPECT_EQ(
                Cli(with(database, with({"-c", "Length", "-f", "meter", "--all", "--unsorted", "1"},
                                        c.options)))
                    .out,
                c.shown ? "1 meter\n0.0002071237307 league\n" : "1 meter\n")
                << name;
            EXPECT_EQ(Cli(with(database, with({"-c", "Length", "-f", "league", "-t", "meter", "1"},
                                              c.options)))
                          .status,
                      c.shown ? 0 : 2)
                << name;
            EXPECT_EQ(Cli(with(database,
                               with({"-c", "area", "-f", "acre", "-t", "acre", "1"}, c.options)))
                          .status,
                      c.shown ? 0 : 2)
                << name;
        }
    }
}

// A program that writes one line and waits for its answer gets it before it writes the next.
TEST_F(CliProgramTest, BatchAnswersEachLineAsItIsRead) {
    int toCli[2];
    int fromCli[2];
    // toCli carries the test's lines to the program, and fromCli carries its answers back.
    ASSERT_EQ(::pipe(toCli), 0);
    ASSERT_EQ(::pipe(fromCli), 0);
    const std::string program = (folder_ / "quantora-cli").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // In the child the pipe ends become standard input and output, and its copy of the write end
    // is closed, so the program sees end of input once the parent closes its own copy.
    if (child == 0) {
        ::dup2(toCli[0], 0);
        ::dup2(fromCli[1], 1);
        ::close(toCli[1]);
        ::close(fromCli[0]);
        ::execl(program.c_str(), program.c_str(), "--batch", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toCli[0]);
    ::close(fromCli[1]);
    // Reads one line of answer, waiting at most five seconds for it.
    const auto answer = [&]() {
        // Reads one byte at a time, so nothing past the line break is taken; poll waits at most
        // 5000 ms for each byte, and on a timeout or end of output the text read so far comes back
        // with "<no answer>".
        std::string text;
        char c = 0;
        while (text.empty() || text.back() != '\n') {
            pollfd ready{fromCli[0], POLLIN, 0};
            if (::poll(&ready, 1, 5000) <= 0 || ::read(fromCli[0], &c, 1) != 1) {
                return text + "<no answer>";
            }
            text += c;
        }
        return text;
    };
    // ask is true only when every byte of the line was written.
    const auto ask = [&](const std::string& line) {
        return ::write(toCli[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
    };
    // Each line is answered before the next one is written; a program that waited for more input
    // before answering would time out here.
    ASSERT_TRUE(ask("Length\t3\tfoot\tmeter\n"));
    EXPECT_EQ(answer(), "0.9144\n");
    ASSERT_TRUE(ask("# a comment\n"));
    // A comment line gets an empty answer here too.
    EXPECT_EQ(answer(), "\n");
    ASSERT_TRUE(ask("Length\t1/0\tfoot\tmeter\n"));
    EXPECT_EQ(answer(), "invalid or incomplete expression\n");
    ::close(toCli[1]);
    // With the input closed the program ends, so the read finds the end of output and no further
    // answer.
    EXPECT_EQ(answer(), "<no answer>");
    ::close(fromCli[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    // Exit 1, because of the 1/0 line.
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// What --help shows is what the program does: each of its examples converts, and each style it
// shows is the form a split result takes.
// Symbols, aliases and the other look-up rules, with an aliases file beside the program as the
// build puts the shipped one.
class CliLookupTest : public CliProgramTest {
protected:
    void SetUp() override {
        CliProgramTest::SetUp();
        UnitsDatabase db;
        // add() creates a category and its units in the order given, each with its factor.
        const auto add = [&db](const char* category,
                               std::vector<std::pair<const char*, long double>> units) {
            db.AddCategory(category, 0);
            for (const auto& [name, factor] : units) {
                db.AddUnit(category, name, "", factor, 0);
            }
        };
        add("Frequency Wavelength",
            {{"hertz", 1.0L}, {"gigahertz", 1e9L}, {"wavelength in centimetres", 29979245800.0L}});
        add("Length", {{"meter", 1.0L},
                       {"foot", 0.3048L},
                       {"inch", 0.0254L},
                       {"centimeter", 0.01L},
                       {"point", 0.0254L / 72}});
        add("Volume", {{"liter", 1.0L},
                       {"milliliter", 0.001L},
                       {"cup (US)", 0.2365882365L},
                       {"cup (metric)", 0.25L},
                       {"cup (Canadian)", 0.2273045L},
                       {"cup (Japanese)", 0.2L},
                       {"pint (US)", 0.473176473L}});
        add("Temperature", {{"Celsius", 491.67L},
                            {"Fahrenheit", 459.67L},
                            {"R\xE9"
                             "aumur",
                             491.67L}});
        // This database replaces the units.dat that the base SetUp wrote.
        FileStream out(folder_ / "units.dat", FileStream::Mode::CreateWrite);
        WriteDatabaseFile(db, out, DatabaseMagic::FromFlags);
        out.Close();
        // The aliases file starts with its header line; each "category" line opens the category
        // that the "symbol" and "alias" lines after it belong to. "pt" names both point in Length
        // and pint (US) in Volume, and "cm" names a unit of Frequency Wavelength and one of
        // Length.
        WriteFile(folder_ / "default.aliases", "Quantora aliases 1\n"
                                               "category\tFrequency Wavelength\n"
                                               "symbol\tgigahertz\tGHz\n"
                                               "symbol\twavelength in centimetres\tcm\n"
                                               "category\tLength\n"
                                               "symbol\tmeter\tm\n"
                                               "symbol\tfoot\tft\n"
                                               "alias\tfoot\tfeet\n"
                                               "symbol\tinch\tin\n"
                                               "symbol\tcentimeter\tcm\n"
                                               "symbol\tpoint\tpt\n"
                                               "category\tVolume\n"
                                               "symbol\tliter\tL\n"
                                               "symbol\tmilliliter\tml\n"
                                               "alias\tcup (US)\tcups\n"
                                               "symbol\tpint (US)\tpt\n"
                                               "category\tTemperature\n"
                                               "symbol\tCelsius\t\xC2\xB0"
                                               "C\n"
                                               "symbol\tFahrenheit\t\xC2\xB0"
                                               "F\n");
    }
};

TEST_F(CliLookupTest, NamesSymbolsAliasesAndTheCategoryFromTheUnits) {
    // 5 ft 11 in is 71 inch, and 71 × 2.54 = 180.34 cm; 2 cups are 2 × 236.5882365 = 473.176473
    // ml. Where "pt" names units of two categories, "2 cups" picks Volume's pint, which it fills
    // exactly, and "1 in" picks Length's point, of which it holds 72.
    ExpectRuns({
        // Symbols and aliases, in -f and -t and in the quantity; no -c needed.
        {{"-f", "ft", "-t", "m", "3"}, 0, "0.9144\n", ""},
        {{"-t", "cm", "5 ft 11 in"}, 0, "180.34\n", ""},
        {{"-c", "Length", "-f", "FEET", "-t", "meter", "1"}, 0, "0.3048\n", ""},
        {{"-f",
          "\xC2\xB0"
          "F",
          "-t",
          "\xC2\xB0"
          "C",
          "212"},
         0,
         "100\n",
         ""},
        {{"-f", "cups", "-t", "ml", "2"}, 0, "473.176473\n", ""},
        {{"-f", "GHz", "-t", "cm", "2.4"}, 0, "12.49135242\n", ""},
        // A name without its accents, a unique beginning of a name.
        {{"-f", "Reaumur", "-t", "Celsius", "80"}, 0, "100\n", ""},
        {{"-c", "Freq", "-f", "gigah", "-t", "hertz", "1"}, 0, "1000000000\n", ""},
        // Several categories: the one that reads the names as direct units; between equals the
        // first, with a note.
        {{"-f", "m", "-t", "cm", "1"}, 0, "100\n", ""},
        {{"-f", "pt", "-t", "pt", "2"},
         0,
         "2\n",
         "quantora-cli: note: \"pt\", \"pt\" name units of Length, Volume; converting in "
         "Length (-c chooses another)\n"},
        // The units the quantity names decide between equals.
        {{"-t", "pt", "2 cups"}, 0, "1\n", ""},
        {{"-t", "pt", "1 in"}, 0, "72\n", ""},
        // Ambiguous names are listed, never guessed.
        {{"-f", "cup", "-t", "ml", "1"},
         2,
         "",
         "quantora-cli: ambiguous unit \"cup\": cup (Canadian), cup (Japanese), cup (metric), "
         "cup (US)\n"},
        // A unit of another category, and units that share no category.
        {{"-c", "Length", "-f", "liter", "-t", "meter", "1"},
         2,
         "",
         "quantora-cli: unknown unit \"liter\" in the category \"Length\"; it is a unit of "
         "Volume\n"},
        {{"-f", "ft", "-t", "GHz", "1"},
         2,
         "",
         "quantora-cli: no category has all of these units: \"ft\" is a unit of Length; "
         "\"GHz\" is a unit of Frequency Wavelength\n"},
        // Suggestions include the symbols and aliases.
        {{"-c", "Length", "-f", "fet", "-t", "meter", "1"},
         2,
         "",
         "quantora-cli: unknown unit \"fet\"; closest: \"feet\" (foot), \"ft\" (foot), \"foot\"\n"},
    });
}

// A database named by --db keeps the symbols: from beside it, else from beside the program.
// Where several categories have the units, the note on the one chosen comes only when another
// of them would answer otherwise.
TEST_F(CliLookupTest, DatabaseOptionKeepsSymbolsAndNotesOnlyDifferingAnswers) {
    UnitsDatabase db;
    const auto add = [&db](const char* category,
                           std::vector<std::pair<const char*, long double>> units) {
        db.AddCategory(category, 0);
        for (const auto& [name, factor] : units) {
            db.AddUnit(category, name, "", factor, 0);
        }
    };
    // Length and Typography share meter and inch with equal factors; Prefixes has a milli that the
    // aliases below also call "m".
    add("Length", {{"meter", 1.0L}, {"foot", 0.3048L}, {"inch", 0.0254L}, {"centimeter", 0.01L}});
    add("Typography", {{"meter", 1.0L}, {"inch", 0.0254L}, {"point", 0.0254L / 72}});
    add("Volume", {{"liter", 1.0L}, {"pint (US)", 0.473176473L}});
    add("Prefixes", {{"one", 1.0L}, {"milli", 0.001L}});
    // Both folders get the same database, but only "with" gets an aliases file, so "without" falls
    // back to the one CliLookupTest's SetUp put beside the program.
    for (const char* sub : {"with", "without"}) {
        fs::create_directories(folder_ / sub);
        FileStream out(folder_ / sub / "other.dat", FileStream::Mode::CreateWrite);
        WriteDatabaseFile(db, out, DatabaseMagic::FromFlags);
        out.Close();
    }
    WriteFile(folder_ / "with" / "default.aliases", "Quantora aliases 1\n"
                                                    "category\tLength\n"
                                                    "symbol\tmeter\tm\n"
                                                    "symbol\tinch\tin\n"
                                                    "symbol\tfoot\tfoot-symbol\n"
                                                    "category\tTypography\n"
                                                    "symbol\tmeter\tm\n"
                                                    "symbol\tinch\tin\n"
                                                    "symbol\tpoint\tpt\n"
                                                    "category\tVolume\n"
                                                    "symbol\tpint (US)\tpt\n"
                                                    "category\tPrefixes\n"
                                                    "symbol\tmilli\tm\n");
    const std::string with = (folder_ / "with" / "other.dat").string();
    const std::string without = (folder_ / "without" / "other.dat").string();
    // The note for "m": Length, Typography and Prefixes each have a unit called "m", and Length,
    // the first of them, is chosen.
    const std::string note = "quantora-cli: note: \"m\", \"m\" name units of Length, "
                             "Typography, Prefixes; converting in Length (-c chooses another)\n";
    // 1 meter is 1 / 0.0254 = 39.37007874 inch in both Length and Typography, so there is no note.
    // "m" to "m" gives 2 in every category, but in Prefixes between other units, so the note
    // appears. "-t m 5" has no input unit and answers "no unit selected" with exit 1.
    ExpectRuns({
        // The aliases beside the file apply, not those beside the program ("ft" is not there).
        {{"--db", with, "-f", "foot-symbol", "-t", "in", "1"}, 0, "12\n", ""},
        {{"--db", with, "-f", "ft", "-t", "in", "1"},
         2,
         "",
         "quantora-cli: unknown unit \"ft\"; closest: \"pt\" (point), \"pt\" (pint (US)), "
         "\"foot\"\n"},
        // Without aliases beside the file, those beside the program.
        {{"--db", without, "-t", "cm", "5 ft 11 in"}, 0, "180.34\n", ""},
        // Length and Typography agree: no note.
        {{"--db", with, "-f", "m", "-t", "in", "1"}, 0, "39.37007874\n", ""},
        {{"--db", with, "-t", "m", "5"}, 1, "no unit selected\n", ""},
        // The same number between other units, or another number: the note.
        {{"--db", with, "-f", "m", "-t", "m", "2"}, 0, "2\n", note},
        {{"--db", with, "-f", "pt", "-t", "pt", "2"},
         0,
         "2\n",
         "quantora-cli: note: \"pt\", \"pt\" name units of Typography, Volume; converting in "
         "Typography (-c chooses another)\n"},
    });
}

// --search finds units and categories by any of their names, ignoring case and accents, and
// shows each unit's category and symbols; --list CATEGORY --symbols shows them too.
TEST_F(CliLookupTest, SearchAndListWithSymbols) {
    // A search lists each matching category in brackets, and each unit with its category and,
    // after a colon, its symbols (no colon when it has none). --list CATEGORY --symbols gives each
    // unit with its symbol, here by name. An empty search text, --search with another mode and
    // --symbols without --list are usage errors.
    ExpectRuns({
        {{"--search", "ft"}, 0, "foot [Length]: ft\n", ""},
        // By an alias, ignoring case; by a symbol shared by units of two categories.
        {{"--search", "FEE"}, 0, "foot [Length]: ft\n", ""},
        {{"--search", "pt"}, 0, "point [Length]: pt\npint (US) [Volume]: pt\n", ""},
        // Ignoring accents both ways; a category before its units.
        {{"--search", "r\u00E9au"}, 0, "R\u00E9aumur [Temperature]\n", ""},
        {{"--search", "reau"}, 0, "R\u00E9aumur [Temperature]\n", ""},
        {{"--search", "ength"},
         0,
         "[Frequency Wavelength]\nwavelength in centimetres [Frequency Wavelength]: cm\n"
         "[Length]\n",
         ""},
        {{"--search", "furlong"}, 1, "no unit or category contains \"furlong\"\n", ""},
        {{"--search", ""}, 2, "", "quantora-cli: --search needs a text to look for\n"},
        {{"--search", "ft", "--batch"},
         2,
         "",
         "quantora-cli: choose one of -t/--to, --all, --batch, --list, --search and "
         "--export-palm\n"},
        {{"--list", "Length", "--symbols"},
         0,
         "centimeter: cm\nfoot: ft\ninch: in\nmeter: m\npoint: pt\n",
         ""},
        {{"-t", "m", "--symbols", "1 ft"},
         2,
         "",
         "quantora-cli: --symbols goes with --list CATEGORY\n"},
    });
}

// A search shows hidden units only where the list would.
TEST_F(CliProgramTest, SearchFollowsTheHiddenSetting) {
    // "LEAG" and "leag" differ only in case, so the two answers differ because of --hidden and
    // --no-hidden alone.
    ExpectRuns({
        {{"--hidden", "--search", "LEAG"}, 0, "league [Length]\n", ""},
        {{"--no-hidden", "--search", "leag"}, 1, "no unit or category contains \"leag\"\n", ""},
    });
}

// A batch line without a category answers as the same conversion alone does, whatever lines
// with the same unit words after other numbers came before it.
class CliBatchAsAloneTest : public CliProgramTest {
protected:
    // Two categories that both have meter, and foot as given; "ft" is a symbol of Length's foot
    // only.
    void WriteDatabase(const char* other, const char* otherFoot, long double otherFactor) {
        // Replaces both units.dat and default.aliases in the program folder.
        UnitsDatabase db;
        db.AddCategory("Length", 0);
        db.AddUnit("Length", "meter", "", 1.0L, 0);
        db.AddUnit("Length", "foot", "", 0.3048L, 0);
        db.AddCategory(other, 0);
        db.AddUnit(other, "meter", "", 1.0L, 0);
        db.AddUnit(other, otherFoot, "", otherFactor, 0);
        FileStream out(folder_ / "units.dat", FileStream::Mode::CreateWrite);
        WriteDatabaseFile(db, out, DatabaseMagic::FromFlags);
        out.Close();
        // The aliases give "ft" to Length's foot and also to the other category's unit named
        // otherFoot.
        WriteFile(folder_ / "default.aliases", std::string("Quantora aliases 1\n"
                                                           "category\tLength\n"
                                                           "symbol\tfoot\tft\n"
                                                           "category\t") +
                                                   other + "\nsymbol\t" + otherFoot + "\tft\n");
    }
    // Runs each quantity alone with -t meter and collects its output and error in order, then runs
    // the same quantities as one batch of lines without category or FROM; the batch must write
    // exactly what the single runs wrote together.
    void ExpectBatchAnswersAsAlone(const std::vector<std::string>& quantities) {
        std::string batch;
        RunResult alone;
        for (const std::string& quantity : quantities) {
            batch += "\t" + quantity + "\t\tmeter\n";
            const RunResult run = Cli({"-t", "meter", quantity});
            alone.out += run.out;
            alone.err += run.err;
        }
        // At least one single run has to print a note, which shows the database ties the
        // categories; without one the comparison would prove nothing, so the test stops.
        ASSERT_NE(alone.err.find("note"), std::string::npos) << "a line the categories tie on";
        const RunResult run = Cli({"--batch"}, batch);
        EXPECT_EQ(run.out, alone.out);
        EXPECT_EQ(run.err, alone.err);
    }
};

// Survey's unit "2 ft" stands in "12 ft" but not in "13 ft", so only some numbers make Survey
// a second reading of the line.
TEST_F(CliBatchAsAloneTest, UnitsThatTakeInTheNumber) {
    WriteDatabase("Survey", "2 ft", 0.6096L);
    // "12 ft" and "13 ft" alternate, so each comes after a line that was read differently.
    ExpectBatchAnswersAsAlone({"12 ft", "13 ft", "12 ft", "0.5 ft", "13 ft"});
}

// Survey's foot is a little longer: both answer 0 alike, but not 1.
TEST_F(CliBatchAsAloneTest, AnswersAlikeForOneNumberOnly) {
    // Survey's foot is 0.3048000003 meter against 0.3048: 0 ft is 0 in both, while 1 ft differs in
    // the tenth significant digit.
    WriteDatabase("Survey", "foot", 0.3048000003L);
    ExpectBatchAnswersAsAlone({"0 ft", "1 ft", "0 ft", "2.5 ft"});
}

TEST_F(CliLookupTest, BatchLinesMayLeaveTheCategoryOut) {
    const RunResult run = Cli({"--batch"}, "\t5 ft 11 in\t\tcm\n"
                                           "\t1\tcups\tml\n"
                                           "\t1\t\t\n");
    // 1 cup (US) is 236.5882365 ml; the last line names no unit at all, so no category can be
    // found and the run exits 2.
    EXPECT_EQ(run.out, "180.34\n236.5882365\n"
                       "a batch line without a category needs a unit to find it by\n");
    EXPECT_EQ(run.status, 2);
}

// Everyday conversions as a new user types them, through the shipped units, their symbols and
// aliases, each in one attempt and without naming the category.
class EverydayTasksTest : public CliProgramTest {
protected:
    void SetUp() override {
        CliProgramTest::SetUp();
        // Without units.dat the program reads default.dat, here the shipped database copied from
        // the build together with its aliases.
        fs::remove(folder_ / "units.dat");
        for (const char* file : {"default.dat", "default.aliases"}) {
            fs::copy_file(fs::path(QUANTORA_BUILD_DIR) / file, folder_ / file);
        }
    }
};

// Everyday tasks that combine units of several categories, each typed as a user would in one
// attempt; the expected values are worked out here from the exact definitions of the units.
TEST_F(EverydayTasksTest, EverydayCompoundTasksInOneAttemptEach) {
    // The inch is defined as 0.0254 meter; the other lengths and the gallon are built from it, so
    // the expected values follow the same arithmetic as the unit definitions.
    const long double inch = 0.0254L;
    const long double foot = 12 * inch;
    const long double yard = 3 * foot;
    const long double mile = 1760 * yard;
    // 231 cubic inches, in cubic meters.
    const long double gallon = 231 * inch * inch * inch;
    const long double liter = 0.001L;
    const long double pound = 0.45359237L;
    // In newtons: the pound's mass times 9.80665.
    const long double poundForce = pound * 9.80665L;
    const long double hour = 3600;
    const long double byte = 8; // bits
    // In joules: 1000 W for 3600 s.
    const long double kilowattHour = 1000 * hour;
    const long double btu = 1055.05585262L;
    struct Task {
        const char* task;
        std::vector<std::string> args;
        long double expected;
    };
    // For example, 4 GB at 20 Mbit/s is 4e9 × 8 / 2e7 = 1600 s, 0.4444 hours. 30 mpg in L/100km is
    // 1e8 × gallon / (30 × mile), since a cubic meter holds 1000 L and 100 km is 1e5 m.
    const std::vector<Task> tasks = {
        {"download 4 GB at 20 Mbit/s, in hours",
         {"4 GB / (20 Mbit/s) to h"},
         4e9L * byte / 20e6L / hour},
        {"download 700 MB at 8 Mbit/s, in minutes",
         {"-t", "min", "700 MB / (8 Mbit/s)"},
         700e6L * byte / 8e6L / 60},
        {"copy 1 GiB at 100 MB/s, in seconds",
         {"-t", "s", "1 GiB / (100 MB/s)"},
         1073741824.0L / 100e6L},
        {"1 ft*lbf in N*m", {"-f", "ft*lbf", "-t", "N*m", "1"}, foot * poundForce},
        {"20 lbf on a 2 ft wrench, in N m", {"-t", "N m", "20 lbf * 2 ft"}, 40 * foot * poundForce},
        {"50 N on 0.3 m, in lbf*in", {"-t", "lbf*in", "50 N * 0.3 m"}, 15 / (poundForce * inch)},
        {"standard gravity in ft/s^2", {"-t", "ft/s^2", "9.80665 m/s^2"}, 9.80665L / foot},
        {"0 to 60 mph in 10 s, in m/s\u00B2",
         {"-t", "m/s\u00B2", "60 mph / 10 s"},
         60 * mile / hour / 10},
        {"0 to 100 km/h in 8 s, in m/s^2", {"-t", "m/s^2", "100 km/h / 8 s"}, 100000 / hour / 8},
        {"1 g/cm^3 in kg/m^3", {"-t", "kg/m^3", "1 g/cm^3"}, 1000},
        {"water's 1000 kg/m^3 in lb/ft^3",
         {"-t", "lb/ft^3", "1000 kg/m^3"},
         1000 * foot * foot * foot / pound},
        {"5 kg in 20 L, in g/L", {"-t", "g/L", "5 kg / 20 L"}, 250},
        {"1500 W for 3 h, in kWh", {"-t", "kWh", "1500 W * 3 h"}, 4.5L},
        {"1 kW for 3 h, in J", {"1 kW * 3 h to J"}, 3 * kilowattHour},
        {"2 kW for 30 min, in BTU", {"-t", "BTU", "2 kW * 30 min"}, kilowattHour / btu},
        {"30 miles a gallon in L/100km",
         {"-t", "L/100km", "30 mi / 1 gal"},
         1e8L * gallon / (30 * mile)},
        {"40 L for 500 km, in mpg",
         {"-t", "mpg", "40 L / 500 km"},
         500000 / (40 * liter) / (mile / gallon)},
        {"18 kW for an hour over 120 km, in kWh/100km",
         {"-t", "kWh/100km", "18 kW * 1 h / 120 km"},
         15},
        {"60 mi in an hour, in km/h", {"-t", "km/h", "60 mi / 1 h"}, 60 * mile / 1000},
        {"10 km in 45 min, in mph", {"-t", "mph", "10 km / 45 min"}, 10000 / (0.75L * mile)},
        {"100 m in 9.58 s, in m/s", {"-t", "m/s", "100 m / 9.58 s"}, 100 / 9.58L},
        {"a mile a minute, in ft/s", {"-t", "ft/s", "1 mi / 1 min"}, mile / 60 / foot},
        {"10 gal in a minute, in L/min", {"-t", "L/min", "10 gal / 1 min"}, 10 * gallon / liter},
        {"500 L in 10 min, in m^3/h", {"-t", "m^3/h", "500 L / 10 min"}, 3},
        {"120 L in a minute, in gal/min", {"-t", "gal/min", "120 L / 1 min"}, 120 * liter / gallon},
        {"100 lbf on 4 in^2, in psi", {"-t", "psi", "100 lbf / 4 in^2"}, 25},
        {"10 N on 1 cm^2, in Pa", {"-t", "Pa", "10 N / 1 cm^2"}, 1e5L},
        {"a tonne on a square metre, in bar",
         {"-t", "bar", "1000 kg * 9.80665 m/s^2 / 1 m^2"},
         9806.65L / 1e5L},
        {"a 3 m by 4 m room, in ft^2", {"-t", "ft^2", "3 m * 4 m"}, 12 / (foot * foot)},
        {"a 10 cm cube, in L", {"-t", "L", "(10 cm)^3"}, 1},
        {"a 2 ft by 3 ft by 1 ft tank, in gal",
         {"-t", "gal", "2 ft * 3 ft * 1 ft"},
         6 * foot * foot * foot / gallon},
        {"a field of 100 yd by 100 yd, in acres",
         {"-t", "acre", "(100 yd)^2"},
         100 * 100 * yard * yard / 4046.8564224L},
    };
    for (const Task& task : tasks) {
        // Scientific format with 12 digits gives enough precision to check each answer to 1e-10 of
        // its size.
        std::vector<std::string> args = {"--format", "scientific", "--digits", "12"};
        args.insert(args.end(), task.args.begin(), task.args.end());
        const RunResult run = Cli(args);
        // ASSERT stops at the first task that fails to run and shows its standard error.
        ASSERT_EQ(run.status, 0) << task.task << "\n" << run.err;
        // strtold reads the number at the start of the output and stops before the line break.
        const long double value = std::strtold(run.out.c_str(), nullptr);
        // The tolerance scales with the expected value: 1e-8 for an expected 100.
        EXPECT_NEAR(static_cast<double>(value), static_cast<double>(task.expected),
                    std::fabs(static_cast<double>(task.expected)) * 1e-10)
            << task.task << ": " << run.out;
    }
}

TEST_F(EverydayTasksTest, ThirtyTasksInOneAttemptEach) {
    struct Task {
        const char* task;
        std::vector<std::string> args;
        std::string out;
    };
    // The default format prints ten significant digits. For "180 cm in ft and in", 180 / 30.48 =
    // 5.9055 foot, which splits into 5 foot and 0.9055 × 12 = 10.86614173 inch.
    const std::vector<Task> tasks = {
        {"26.2 mi in km", {"-f", "mi", "-t", "km", "26.2"}, "42.1648128"},
        {"5 ft 11 in in cm", {"-t", "cm", "5 ft 11 in"}, "180.34"},
        {"180 cm in ft and in",
         {"-f", "cm", "-t", "ft", "-t", "in", "--style", "1", "180"},
         "5 foot + 10.86614173 inch"},
        {"100 \u00B0F in \u00B0C", {"-f", "\u00B0F", "-t", "\u00B0C", "100"}, "37.77777778"},
        {"60 mph in km/h", {"-f", "mph", "-t", "km/h", "60"}, "96.56064"},
        {"30 mpg in L/100km", {"-f", "mpg", "-t", "L/100km", "30"}, "7.840486111"},
        {"1 acre in m2", {"-f", "acre", "-t", "m2", "1"}, "4046.856422"},
        {"2 cups in ml", {"-t", "ml", "2 cups"}, "473.176473"},
        {"1 atm in psi", {"-f", "atm", "-t", "psi", "1"}, "14.69594878"},
        {"1 kWh in BTU", {"-f", "kWh", "-t", "BTU", "1"}, "3412.141633"},
        {"1 hp in kW", {"-f", "hp", "-t", "kW", "1"}, "0.7456998716"},
        {"FF hex in decimal", {"-f", "hex", "-t", "decimal", "FF"}, "255"},
        {"2026 in roman", {"-f", "decimal", "-t", "roman", "2026"}, "MMXXVI"},
        {"2.4 GHz as a wavelength in cm", {"-f", "GHz", "-t", "cm", "2.4"}, "12.49135242"},
        {"1 ly in km", {"-f", "ly", "-t", "km", "1"}, "9.460730473E12"},
        {"1 nmi in m", {"-f", "nmi", "-t", "m", "1"}, "1852"},
        {"1 ozt in g", {"-f", "ozt", "-t", "g", "1"}, "31.1034768"},
        {"1 kcal in kJ", {"-f", "kcal", "-t", "kJ", "1"}, "4.184"},
        {"12 pt in mm", {"-f", "pt", "-t", "mm", "12"}, "4.233333333"},
        {"1 GiB in bytes", {"-f", "GiB", "-t", "bytes", "1"}, "1073741824"},
        {"100 Mbps in MB/s", {"-f", "Mbps", "-t", "MB/s", "100"}, "12.5"},
        {"50 N\u00B7m in lbf\u00B7ft",
         {"-f", "N\u00B7m", "-t", "lbf\u00B7ft", "50"},
         "36.87810746"},
        {"5 gal in L", {"-f", "gal", "-t", "L", "5"}, "18.92705892"},
        {"11 st 4 lb in kg", {"-t", "kg", "11 st 4 lb"}, "71.66759446"},
        {"90 \u00B0 in rad", {"-f", "\u00B0", "-t", "rad", "90"}, "1.570796327"},
        {"12000 BTU/h in kW", {"-f", "BTU/h", "-t", "kW", "12000"}, "3.516852842"},
        {"32 psi gauge in kPa",
         {"--input-gauge", "--output-gauge", "-f", "psi", "-t", "kPa", "32"},
         "220.6322334"},
        {"1 kg in lb", {"-f", "kg", "-t", "lb", "1"}, "2.204622622"},
        {"1 L in cup", {"-f", "L", "-t", "cup", "1"}, "4.226752838"},
        {"1 mi in km", {"-f", "mi", "-t", "km", "1"}, "1.609344"},
    };
    for (const Task& task : tasks) {
        const RunResult run = Cli(task.args);
        EXPECT_EQ(run.out, task.out + "\n") << task.task << "\n" << run.err;
        EXPECT_EQ(run.status, 0) << task.task;
    }
}

// Where several units share a short name, the common US unit carries it and the others keep
// their qualified names: the shipped data gives "gal" and "cup" to the US units.
TEST_F(EverydayTasksTest, ShortNamesSharedByUnitsMeanTheUsUnit) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // gal to gallon (US) gives 1, so gal is the US gallon, and a UK gallon is 1.200949926 of them;
    // kcal converts to the thermochemical kilocalorie at 1.
    const std::vector<Case> cases = {
        {{"-f", "gal", "-t", "gallon (US)", "1"}, "1\n"},
        {{"-f", "cup", "-t", "cup (US)", "1"}, "1\n"},
        {{"-f", "gallon (UK)", "-t", "gal", "1"}, "1.200949926\n"},
        {{"-f", "kcal", "-t", "kilocalorie (thermochemical)", "1"}, "1\n"},
    };
    for (const Case& c : cases) {
        const RunResult run = Cli(c.args);
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args) << "\n" << run.err;
    }
    // Without their bare symbols the qualified units are named in full or listed.
    const RunResult ambiguous = Cli({"-c", "Volume", "-f", "gallon (U", "-t", "L", "1"});
    EXPECT_EQ(ambiguous.status, 2);
    EXPECT_EQ(ambiguous.err, "quantora-cli: ambiguous unit \"gallon (U\": gallon (UK), "
                             "gallon (US dry), gallon (US)\n");
}

// Qualified names with or without their parentheses, through the shipped units and without
// naming the category.
TEST_F(EverydayTasksTest, QualifiedNamesWithOrWithoutParentheses) {
    // The parentheses may be left out, or written without a space before them: "gallon UK" is
    // 4.54609 L.
    ExpectRuns({
        {{"-f", "mpg (UK)", "-t", "L/100km", "30"}, 0, "9.416031211\n", ""},
        {{"-f", "gallon UK", "-t", "L", "1"}, 0, "4.54609\n", ""},
        {{"-c", "Volume", "-f", "gallon(UK)", "-t", "gallon US", "1"}, 0, "1.200949926\n", ""},
        {{"-f", "gallon (U", "-t", "L", "1"},
         2,
         "",
         "quantora-cli: ambiguous unit \"gallon (U\": gallon (UK), gallon (US dry), gallon "
         "(US)\n"},
    });
}

// "QUANTITY to UNIT" in one argument or batch field converts as if the unit were the output
// unit; a quantity in Temperature or Numbers may end in its input unit.
TEST_F(EverydayTasksTest, QuantityToUnitAndUnitsAfterTheNumber) {
    const std::string twice = "the quantity \"5 ft to m\" names its output unit after \"to\"; "
                              "give it there or as the output unit, not both";
    const std::string farad =
        "quantora-cli: ambiguous unit \"F\": Fahrenheit (Temperature), farad (Capacitance)\n";
    const std::string nothing =
        "quantora-cli: nothing to do: give -t/--to UNIT, --all, --batch, --list or "
        "--export-palm\n";
    // 98.6 °F is (98.6 - 32) × 5 / 9 = 37 °C, and 300 K is 300 - 273.15 = 26.85 °C. "F" alone is
    // ambiguous between Fahrenheit and farad unless other units decide, as µF does. An output unit
    // given both after "to" and by -t is refused, and so is a "to" with no known unit after it,
    // which leaves nothing to do.
    ExpectRuns({
        {{"5 ft to m"}, 0, "1.524\n", ""},
        {{"5", "ft", "to", "m"}, 0, "1.524\n", ""},
        {{"-c", "Length", "3 ft to in"}, 0, "36\n", ""},
        {{"98.6 \u00B0F to \u00B0C"}, 0, "37\n", ""},
        {{"255 decimal to hex"}, 0, "FF\n", ""},
        {{"FF hex to decimal"}, 0, "255\n", ""},
        {{"37 Celsius to F"}, 0, "98.6\n", ""},
        {{"-40 degF to C"}, 0, "-40\n", ""},
        {{"300 K to \u00B0C"}, 0, "26.85\n", ""},
        {{"5 ft 11 in to cm"}, 0, "180.34\n", ""},
        // The input unit after the number, with -t.
        {{"-t", "C", "98.6 \u00B0F"}, 0, "37\n", ""},
        {{"-t", "\u00B0C", "98.6 F"}, 0, "37\n", ""},
        {{"-t", "hex", "255 decimal"}, 0, "FF\n", ""},
        // F is a farad where the other units are capacitances.
        {{"-t", "F", "1000 \u00B5F"}, 0, "0.001\n", ""},
        // Where nothing else decides, both are listed.
        {{"-t", "F", "2 F"}, 2, "", farad},
        {{"2 F to F"}, 2, "", farad},
        // The output unit given twice, and a "to" whose right side names no unit.
        {{"-t", "m", "5 ft to m"}, 2, "", "quantora-cli: " + twice + "\n"},
        {{"5 ft to bogus"}, 2, "", nothing},
        // A right side of units of another dimension is said to be so.
        {{"-c", "Length", "3 ft to kg"}, 2, "", "quantora-cli: 3 ft is a length; kg is a mass\n"},
        {{"5 ft to"}, 2, "", nothing},
        // What read before reads the same.
        {{"-t", "m", "5 ft"}, 0, "1.524\n", ""},
        {{"-c", "Temperature", "-t", "Celsius", "98.6"}, 1, "no unit selected\n", ""},
    });
    // The fourth line gives "to m" and also cm in TO, so it gets the twice message; the fifth has
    // nothing after "to"; the last converts 98.6 F into 37 C.
    const RunResult batch = Cli({"--batch"}, "\t5 ft to m\t\t\n"
                                             "\t255 decimal to hex\t\t\n"
                                             "Length\t3 ft to in\t\t\n"
                                             "\t5 ft to m\t\tcm\n"
                                             "\t5 ft to\t\t\n"
                                             "Temperature\t98.6 F\t\tC\n");
    EXPECT_EQ(batch.out, "1.524\nFF\n36\n" + twice +
                             "\na batch line without a category needs a unit to find it by\n37\n");
    // The usage errors on two of the lines make the run exit 2.
    EXPECT_EQ(batch.status, 2);
}

// In Numbers a quantity with the prefix of a base is read in that base whatever the input
// unit, where the category has a unit of that base; elsewhere the prefix is refused as before.
TEST_F(CliProgramTest, PrefixedNumbersReadInTheirBase) {
    // 0x0A is 10, which is X in Roman numerals, and 0X1F is 31. 0xZZ holds digits that hexadecimal
    // lacks. "0b1" has no binary unit here, so it reads as an invalid decimal, and in Length a
    // prefix makes the expression invalid.
    ExpectRuns({
        {{"-c", "Numbers", "-f", "decimal", "-t", "decimal", "0xff"}, 0, "255\n", ""},
        {{"-c", "Numbers", "-f", "Roman numerals", "-t", "decimal", "0X1F"}, 0, "31\n", ""},
        {{"-c", "Numbers", "-t", "Roman numerals", "0x0A"}, 0, "X\n", ""},
        {{"0x10 to decimal"}, 0, "16\n", ""},
        // Digits the prefix's base does not have are named by that base's unit.
        {{"-c", "Numbers", "-f", "decimal", "-t", "decimal", "0xZZ"},
         1,
         "Invalid hexadecimal number\n",
         ""},
        // No binary unit in this category: the text is a decimal number, as before.
        {{"-c", "Numbers", "-f", "decimal", "-t", "hexadecimal", "0b1"},
         1,
         "Invalid decimal number\n",
         ""},
        {{"-c", "Length", "-f", "meter", "-t", "foot", "0x10"},
         1,
         "invalid or incomplete expression\n",
         ""},
    });
}

// The prefixes of the shipped number systems.
TEST_F(EverydayTasksTest, PrefixedNumbers) {
    // 0b101 is 5 and 0o17 is 15, which is F in hexadecimal, because the shipped units include
    // these bases.
    ExpectRuns({
        {{"-f", "hex", "-t", "decimal", "0xFF"}, 0, "255\n", ""},
        {{"-f", "hex", "-t", "decimal", "0b101"}, 0, "5\n", ""},
        {{"0o17 to hex"}, 0, "F\n", ""},
        {{"0xFF to decimal"}, 0, "255\n", ""},
    });
}

// The examples of the help convert with the shipped units, symbols and dimensions.
TEST_F(EverydayTasksTest, HelpIsTrue) {
    const std::string help = Cli({"--help"}).out;
    // Examples are searched for only from "Examples:" onwards.
    std::istringstream lines(help.substr(help.find("Examples:")));
    std::string line;
    int examples = 0;
    while (std::getline(lines, line)) {
        const std::string prefix = "  quantora-cli ";
        // Only lines that begin with "  quantora-cli " are examples; the rest of such a line is
        // split into the arguments.
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        // Words split at spaces, with "..." holding one word.
        std::vector<std::string> args;
        std::string word;
        bool quoted = false;
        bool inWord = false;
        // The space added at the end closes the last word.
        for (const char c : line.substr(prefix.size()) + " ") {
            if (c == '"') {
                quoted = !quoted;
                // A quote starts a word even when nothing follows it, so "" gives an empty
                // argument.
                inWord = true;
            } else if (c == ' ' && !quoted) {
                if (inWord) {
                    args.push_back(word);
                }
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        const RunResult run = Cli(args);
        EXPECT_EQ(run.status, 0) << line << "\n" << run.out << run.err;
        EXPECT_NE(run.out, "") << line;
        ++examples;
    }
    // At least one example has to be found, so a renamed heading cannot let the test pass with
    // nothing checked.
    EXPECT_GT(examples, 0);
    EXPECT_NE(
        Cli({"-c", "Temperature", "-f", "Celsius", "--all", "100"}).out.find("212 Fahrenheit"),
        std::string::npos);

    for (const std::string style : {"0", "1", "2"}) {
        // A style's line in the help is found by a line break, 26 spaces, the style number and two
        // spaces; the rest of that line is what 1.75 foot has to print in that style.
        const std::string marker = "\n                          " + style + "  ";
        const std::size_t at = help.find(marker);
        ASSERT_NE(at, std::string::npos) << style;
        const std::size_t from = at + marker.size();
        const std::string shown = help.substr(from, help.find('\n', from) - from);
        EXPECT_EQ(Cli({"-c", "Length", "-f", "foot", "-t", "foot", "-t", "inch", "--style", style,
                       "1.75"})
                      .out,
                  shown + "\n");
    }
    // The help has to state the range and the purpose of --digits.
    EXPECT_NE(help.find("--digits N            0 to 12: the decimal places of fixed and thousands"),
              std::string::npos);
}

TEST_F(CliProgramTest, HelpAndVersion) {
    const RunResult help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--export-palm VALUES NAMES"), std::string::npos);
    const RunResult version = Cli({"--version"});
    EXPECT_EQ(version.out.rfind("quantora-cli ", 0), 0u);
    // An unknown option exits 2.
    EXPECT_EQ(Cli({"--bogus"}).status, 2);
}

// --explain writes how each quantity was read and the factor after its answer, or why it was
// refused; in a batch each such line starts with "# ". A comma that probably groups thousands
// gets a note: among the explanation, or on standard error alone so that the answers stay as
// scripts expect them.
TEST_F(CliProgramTest, ExplanationAfterTheAnswer) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
        std::string err;
        int status;
    };
    const std::string note =
        "the comma is read as the decimal point: write 12500 for twelve thousand five hundred";
    // "12,500" is read as 12.5 meter, which is 41.01049869 foot, and gets the comma note; "1,5"
    // gets none. With --explain the note is one of the explanation lines, and without it the note
    // goes to standard error. A misspelt unit is explained with a suggestion, and Temperature
    // gives its formula. In a batch, each explanation line starts with "# ", a blank line stays
    // blank, 1/0 is explained as division by zero, and the run exits 1.
    const std::vector<Case> cases = {
        {{"-c", "Length", "-t", "meter", "--explain", "5 foot 11 inch"},
         "",
         "1.8034\nread as 5 foot + 11 inch\n1 foot = 0.3048 meter; 1 inch = 0.0254 meter\n",
         "",
         0},
        {{"-c", "Length", "-f", "meter", "-t", "foot", "--explain", "12,500"},
         "",
         "41.01049869\nread as 12.500 meter\n1 meter = 3.280839895 foot; 1 foot = 0.3048 "
         "meter\n" +
             note + "\n",
         "",
         0},
        {{"-c", "Length", "-f", "meter", "-t", "foot", "12,500"},
         "",
         "41.01049869\n",
         "quantora-cli: note: " + note + "\n",
         0},
        {{"-c", "Length", "-f", "meter", "-t", "foot", "1,5"}, "", "4.921259843\n", "", 0},
        {{"-c", "Length", "-f", "foot", "-t", "meter", "--explain", "5 fot"},
         "",
         "invalid or incomplete expression\nunknown unit \"fot\"; did you mean foot?\n",
         "",
         1},
        {{"-c", "Temperature", "-f", "Celsius", "-t", "Fahrenheit", "--explain", "100"},
         "",
         "212\nread as 100 Celsius\nFahrenheit = Celsius \xC3\x97 9/5 + 32\n",
         "",
         0},
        {{"--batch", "--explain"},
         "Length\t5 foot 11 "
         "inch\t\tmeter\nLength\t1/0\tfoot\tmeter\n\nLength\t12,500\tmeter\tfoot\n",
         "1.8034\n# read as 5 foot + 11 inch\n# 1 foot = 0.3048 meter; 1 inch = 0.0254 meter\n"
         "invalid or incomplete expression\n# division by zero\n\n41.01049869\n# read as 12.500 "
         "meter\n# 1 meter = 3.280839895 foot; 1 foot = 0.3048 meter\n# " +
             note + "\n",
         "",
         1},
        {{"--batch"},
         "Length\t12,500\tmeter\tfoot\n",
         "41.01049869\n",
         "quantora-cli: note: " + note + "\n",
         0},
    };
    for (const Case& c : cases) {
        // Adds the arguments and the input to every failure inside this loop.
        SCOPED_TRACE(::testing::PrintToString(c.args) + " " + c.input);
        const RunResult run = Cli(c.args, c.input);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
    // The help has to list --explain.
    EXPECT_NE(Cli({"--help"}).out.find("\n  --explain "), std::string::npos);
}

// With the shipped units: symbols are explained by the units' names, also where the units are
// of several categories.
TEST_F(EverydayTasksTest, ExplanationNamesTheUnitsOfSymbols) {
    // With the symbols "m", "ft" and "in", the explanation names meter, foot and inch.
    EXPECT_EQ(Cli({"-c", "Length", "-t", "m", "--explain", "5 ft 11 in"}).out,
              "1.8034\nread as 5 foot + 11 inch\n1 foot = 0.3048 meter; 1 inch = 0.0254 meter\n");
    // 4 GB at 20 Mbit/s takes 1600 s, 26.66666667 minutes; the explanation names gigabyte, megabit
    // and second, and gives no factor line.
    EXPECT_EQ(Cli({"--explain", "4 GB / (20 Mbit/s) to min"}).out,
              "26.66666667\nread as 4 gigabyte / (20 megabit/second)\n");
    // mpg and L/100km are related by a formula rather than a factor, so the explanation gives that
    // formula.
    EXPECT_EQ(Cli({"-f", "mpg", "-t", "L/100km", "--explain", "30"}).out,
              "7.840486111\nread as 30 mile/gallon (US)\nL/100km = 235.2145833 / mpg\n");
}

} // namespace
} // namespace quantora
