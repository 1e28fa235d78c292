/*
 * Turns the argument list into CliOptions, or into a one-line error, and supplies the --help text.
 * Parser walks the arguments once. Options go first to TakeModeOption and then to
 * TakeResultOption, and arguments that are not options are collected as pieces of the quantity.
 * After the walk, CheckMode joins those pieces and checks that the chosen mode has what it needs.
 * The first error ends the walk and is the one reported; -h, --help and --version end it at once.
 */
#include "cli/cli_options.h"

#include "core/text/ascii.h"

#include <charconv>
#include <string_view>

namespace quantora {
namespace {

// Accepts only a whole text that std::from_chars reads as a decimal int32 within [low, high]. With
// 0..12, "12" gives 12, while "13", "5x", "+5" and "" give nothing; a number beyond int32 fails
// through the error code.
std::optional<std::int32_t> ParseInteger(std::string_view text, std::int32_t low,
                                         std::int32_t high) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Maps a --format name to the number stored in CliOptions::format. Names match exactly, so "Fixed"
// or "sci" give nothing and the caller fails.
std::optional<std::int32_t> FormatNumber(std::string_view name) {
    if (name == "auto") {
        return 0;
    }
    if (name == "scientific") {
        return 1;
    }
    if (name == "fixed") {
        return 2;
    }
    if (name == "thousands") {
        return 3;
    }
    return std::nullopt;
}

// One walk over the arguments. index_ is the next unread argument; Run, Value and --list all
// advance it, so an option that takes a value consumes the following argument before the loop sees
// it.
class Parser {
public:
    // Only a reference is kept, so the vector must outlive the parser.
    explicit Parser(const std::vector<std::string>& arguments) : args_(arguments) {}

    ParsedCommandLine Run() {
        // The pieces that are not options, in order; CheckMode joins them into the quantity.
        std::vector<std::string> quantity;
        bool optionsEnded = false;
        // Stops at the first error, so later arguments are not looked at and cannot replace its
        // message.
        while (index_ < args_.size() && result_.error.empty()) {
            // A copy, because the inline value is erased from it below.
            std::string arg = args_[index_++];
            // A lone "-" is a quantity piece, and so are "-3" or "-.5" by IsNumberLike. After "--"
            // every argument is one.
            if (optionsEnded || arg.size() < 2 || arg[0] != '-' || IsNumberLike(arg)) {
                quantity.push_back(arg);
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            // --name=value
            std::optional<std::string> inlineValue;
            // Only long options carry "=value", split at the first '='. "--search=a=b" searches
            // "a=b", while "-t=m" stays whole and fails as an unknown option.
            if (arg.rfind("--", 0) == 0) {
                const auto equals = arg.find('=');
                if (equals != std::string::npos) {
                    inlineValue = arg.substr(equals + 1);
                    arg.erase(equals);
                }
            }
            // Returns at once: later arguments are not read and CheckMode is skipped, so "--help 5
            // ft" is still help.
            if (arg == "-h" || arg == "--help") {
                result_.options.mode = CliOptions::Mode::Help;
                return result_;
            }
            if (arg == "--version") {
                result_.options.mode = CliOptions::Mode::Version;
                return result_;
            }
            // An option is offered to TakeModeOption first and to TakeResultOption only when that
            // one refuses it. No option name is claimed by both.
            if (!TakeModeOption(arg, inlineValue) && !TakeResultOption(arg, inlineValue)) {
                Fail("unknown option " + arg + " (see --help)");
            }
            // The option has already been applied by now, but the error makes Run return it
            // without checking the mode.
            if (inlineValue && !TakesValue(arg)) {
                Fail("option " + arg + " takes no value");
            }
        }
        if (!result_.error.empty()) {
            return result_;
        }
        // modeSet_ tells CheckMode whether Convert was chosen by -t or is only the default.
        CheckMode(quantity, modeSet_);
        return result_;
    }

private:
    // Repeating the same mode, as with "-t foot -t inch", is allowed; a different second mode
    // fails. The message names --search only when one of the two clashing modes is Search. The
    // mode is still overwritten, but the error ends the walk.
    void SetMode(CliOptions::Mode mode) {
        if (modeSet_ && result_.options.mode != mode) {
            Fail(mode == CliOptions::Mode::Search ||
                         result_.options.mode == CliOptions::Mode::Search
                     ? "choose one of -t/--to, --all, --batch, --list, --search and "
                       "--export-palm"
                     : "choose one of -t/--to, --all, --batch, --list and --export-palm");
        }
        result_.options.mode = mode;
        modeSet_ = true;
    }

    // The option's value: written after "=", or the next argument.
    std::string Value(const std::string& arg, const std::optional<std::string>& inlineValue) {
        if (inlineValue) {
            return *inlineValue;
        }
        // At the end of the list an empty string comes back with the error, and callers parsing it
        // fail as well. Fail keeps this first message: a final "--digits" gives "option --digits
        // needs a value", not the range message.
        if (index_ >= args_.size()) {
            Fail("option " + arg + " needs a value");
            return {};
        }
        // The next argument is taken whatever it looks like, so in "-t -x" the output unit is
        // "-x".
        return args_[index_++];
    }

    // The options of what to do and with which units and files; false for any other.
    bool TakeModeOption(const std::string& arg, const std::optional<std::string>& inlineValue) {
        CliOptions& o = result_.options;
        if (arg == "-c" || arg == "--category") {
            o.category = Value(arg, inlineValue);
        } else if (arg == "-f" || arg == "--from") {
            o.from = Value(arg, inlineValue);
        } else if (arg == "-t" || arg == "--to") {
            // Each -t adds one output unit; repeating it splits the result over several units.
            o.to.push_back(Value(arg, inlineValue));
            SetMode(CliOptions::Mode::Convert);
        } else if (arg == "-a" || arg == "--all") {
            SetMode(CliOptions::Mode::All);
        } else if (arg == "--batch") {
            SetMode(CliOptions::Mode::Batch);
        } else if (arg == "--list") {
            SetMode(CliOptions::Mode::List);
            if (inlineValue) {
                o.listCategory = *inlineValue;
            } else if (index_ < args_.size() && !args_[index_].starts_with("-")) {
                o.listCategory = args_[index_++];
            }
        } else if (arg == "--search") {
            SetMode(CliOptions::Mode::Search);
            o.searchText = Value(arg, inlineValue);
            // An empty text, as in "--search=", fails. When the value was missing altogether, that
            // earlier message stands instead.
            if (o.searchText.empty() && result_.error.empty()) {
                Fail("--search needs a text to look for");
            }
        } else if (arg == "--symbols") {
            o.listSymbols = true;
        } else if (arg == "--export-palm") {
            SetMode(CliOptions::Mode::ExportPalm);
            // Two values in order, the values file then the names file, each by Value.
            o.valuesFile = Value(arg, inlineValue);
            o.namesFile = Value(arg, inlineValue);
        } else if (arg == "--palm-version") {
            const auto version = ParseInteger(Value(arg, inlineValue), 0, 65535);
            if (!version) {
                Fail("--palm-version needs a number from 0 to 65535");
            }
            // On failure 0 is stored, but the error set above ends the parse before it is used.
            o.palmVersion = static_cast<std::uint16_t>(version.value_or(0));
        } else if (arg == "--db") {
            o.databaseFile = Value(arg, inlineValue);
        } else {
            return false;
        }
        return true;
    }

    // The options of how results are written and which units are listed; false for any other.
    bool TakeResultOption(const std::string& arg, const std::optional<std::string>& inlineValue) {
        CliOptions& o = result_.options;
        if (arg == "--format") {
            // Left unset, format keeps the settings file's value; a bad name sets the error.
            o.format = FormatNumber(Value(arg, inlineValue));
            if (!o.format) {
                Fail("--format is one of auto, scientific, fixed, thousands");
            }
        } else if (arg == "--digits") {
            // The range 0..12 is checked by ParseInteger, so "--digits 13" and "--digits -1" fail
            // alike.
            o.digits = ParseInteger(Value(arg, inlineValue), 0, 12);
            if (!o.digits) {
                Fail("--digits needs a number from 0 to 12");
            }
        } else if (arg == "--style") {
            o.style = ParseInteger(Value(arg, inlineValue), 0, 2);
            if (!o.style) {
                Fail("--style is 0, 1 or 2");
            }
        } else if (arg == "--input-gauge") {
            o.inputGauge = true;
        } else if (arg == "--output-gauge") {
            o.outputGauge = true;
        } else if (arg == "--sorted" || arg == "--unsorted") {
            // Both names set one flag, so the later of --sorted and --unsorted wins.
            o.sorted = arg == "--sorted";
        } else if (arg == "--hidden" || arg == "--no-hidden") {
            // As with sorting, the last of --hidden and --no-hidden wins.
            o.hidden = arg == "--hidden";
        } else if (arg == "--explain") {
            o.explain = true;
        } else {
            return false;
        }
        return true;
    }

    // A quantity with a minus sign, such as -3, -.5, -,5 or -(2+1), is not an option.
    static bool IsNumberLike(const std::string& arg) {
        // Run checks the size before calling this, so arg[1] exists. "-3", "-.5" and "-(2" count
        // as quantities, while "-x" and "--5" do not.
        return arg[0] == '-' &&
               (IsAsciiDigit(arg[1]) || arg[1] == '.' || arg[1] == ',' || arg[1] == '(');
    }

    // The options whose "=value" Run accepts. Only long names are listed, because an inline value
    // is split off only after "--".
    static bool TakesValue(const std::string& arg) {
        return arg == "--category" || arg == "--from" || arg == "--to" || arg == "--list" ||
               arg == "--palm-version" || arg == "--db" || arg == "--search" || arg == "--format" ||
               arg == "--digits" || arg == "--style";
    }

    // Keeps the first message. One option can fail twice, as a missing value and then a bad value,
    // and only the first message is reported.
    void Fail(const std::string& message) {
        if (result_.error.empty()) {
            result_.error = message;
        }
    }

    // Runs only when the walk ended without an error. It sets the quantity even in modes that
    // reject one.
    void CheckMode(const std::vector<std::string>& quantity, bool modeSet) {
        CliOptions& o = result_.options;
        std::string joined;
        for (const std::string& part : quantity) {
            // Pieces are joined with single spaces: the arguments 5, ft, to, m become "5 ft to m",
            // the same text as the single argument "5 ft to m".
            joined += (joined.empty() ? "" : " ") + part;
        }
        o.quantity = joined;
        // --symbols needs List mode. Without a category, List prints only category names, so the
        // flag then does nothing.
        if (o.listSymbols && o.mode != CliOptions::Mode::List) {
            Fail("--symbols goes with --list CATEGORY");
        }
        switch (o.mode) {
        case CliOptions::Mode::Convert:
            // "5 ft to m" may name its output unit; the runner decides whether it does.
            if (!modeSet && joined.find(" to ") == std::string::npos) {
                Fail(kNothingToDo);
            } else if (quantity.empty()) {
                Fail("the quantity is missing");
            }
            break;
        case CliOptions::Mode::All:
            // The units name the category when it is left out; --all has only -f to go by.
            if (o.category.empty() && o.from.empty()) {
                Fail("-c/--category is missing (or give -f UNIT)");
            } else if (quantity.empty()) {
                Fail("the quantity is missing");
            }
            break;
        case CliOptions::Mode::Batch:
        case CliOptions::Mode::List:
        case CliOptions::Mode::Search:
        case CliOptions::Mode::ExportPalm:
            // These modes take no quantity. The first stray piece is named, such as "5" in
            // "--batch 5".
            if (!quantity.empty()) {
                Fail("unexpected argument " + quantity.front());
            }
            break;
        case CliOptions::Mode::Help:
        case CliOptions::Mode::Version:
            break;
        }
    }

    // Shared with Value and --list through index_; ParseCommandLine keeps the vector alive for the
    // whole walk.
    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    // Set by the first mode option; compared in SetMode and passed to CheckMode.
    bool modeSet_ = false;
    ParsedCommandLine result_;
};

} // namespace

// A temporary Parser is made for each call, so no state survives between command lines. Every
// element of arguments is read as an argument.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).Run();
}

// Returned as written. Nothing here derives it from the parser, so an option added to
// TakeModeOption or TakeResultOption appears in --help only when it is also written into this
// text.
std::string UsageText() {
    return R"usage(Usage:
  quantora-cli [OPTIONS] [-c CATEGORY] [-f UNIT] -t UNIT [-t UNIT ...] QUANTITY
  quantora-cli [OPTIONS] [-c CATEGORY] "QUANTITY to UNIT"
  quantora-cli [OPTIONS] [-c CATEGORY] -f UNIT --all QUANTITY
  quantora-cli [OPTIONS] -c CATEGORY --all QUANTITY
  quantora-cli [OPTIONS] --batch            < lines
  quantora-cli [OPTIONS] --list [CATEGORY [--symbols]]
  quantora-cli [OPTIONS] --search TEXT
  quantora-cli [OPTIONS] --export-palm VALUES.pdb NAMES.pdb [--palm-version V]

Converts QUANTITY, a number or an expression that may name units ("5 foot + 3 inch",
"5 ft 11 in"), from the unit -f into the unit -t of the category -c, with the engine and
the units database of the Quantora window.

Conversion:
  -c, --category NAME   the category; may be left out when the units -f and -t name it:
                        the category that has them all. Where several do, one reading
                        them as plain units comes before one reading them as reciprocal
                        units (wavelengths), then one whose units the quantity names,
                        then the first, with a note
  -f, --from UNIT       the input unit; optional when the quantity names its units
  -t, --to UNIT         the output unit; repeat it to split the result over several
                        units, such as -t foot -t inch
  -a, --all             the value in every shown unit of the category, one line each:
                        the value, a space, the unit name, in list order
  --                    ends the options; a quantity that begins with a minus sign
                        and a digit, ".", "," or "(" needs no "--"
  QUANTITY to UNIT      without -t, the quantity may name the output unit after
                        " to " ("5 ft to m", "98.6 F to C"); -t as well is an error.
                        "to" counts only where the words after it name a unit

Units of several categories:
  Where the units of one category do not read the quantity, it may multiply, divide
  and raise units of any categories: "4 GB / (20 Mbit/s)" is a time, "1 kW * 3 h" an
  energy, "9.81 kg m/s²" a force. Units side by side or joined by "·" or "-"
  multiply before "*" and "/" ("60 mi / 1 h" is a speed); "^2", "^-1", "²" and "³"
  raise the unit before them. -f and -t may be written the same way ("-t N*m",
  "-t ft/s^2", "-t kWh/100km"), one output unit at a time. Both sides must be of one
  kind: "3 ft to kg" says "3 ft is a length; kg is a mass". Inside a product or a
  quotient a temperature is a difference of degrees ("W/(m*K)", "W/(m*°F)"). A name
  of units of two kinds ("F": Fahrenheit or farad) is read as the other side of the
  conversion needs it, and listed where that does not decide.

Unit names:
  A unit is found by its exact name, its name ignoring letter case, a symbol (exact
  case: "mm" is not "Mm"), another of its names ignoring case ("feet", "metre"), its
  name without accents ("Reaumur"), or the beginning of one name ("psi"), in this
  order. A name that fits several units is refused with the list of them. Categories
  are found the same ways, without symbols. In the quantity a unit is named by its
  exact name, a symbol or another of its names as a whole word; units side by side
  are added ("5 ft 11 in" is 5 ft + 11 in), and a number after a unit ("5 ft 3") is
  refused. A qualified name may be typed with or without its parentheses ("gallon UK"
  for "gallon (UK)", "mpg (UK)" for "mpg UK").
  In Temperature and Numbers, which take no units in the quantity otherwise, a number
  may be followed by its unit ("98.6 °F", "37 Celsius", "255 decimal"). In Numbers,
  "0x" or "0X", "0b" and "0o" before the digits read them in base 16, 2 or 8 whatever
  the input unit ("0xFF").

Batch:
  --batch               reads lines CATEGORY<TAB>QUANTITY<TAB>FROM<TAB>TO[<TAB>TO...]
                        from standard input (CATEGORY and FROM may be empty) and
                        writes one result line each, as soon as the line is read; blank
                        lines and lines starting with # give empty lines. Each line
                        converts on its own.

Explanation:
  --explain             after each answer, how the quantity was read ("read as 5 foot +
                        11 inch"), the factor or formula behind the result ("1 foot =
                        0.3048 meter; 1 meter = 3.280839895 foot"), or why a quantity
                        was refused ("unknown unit \"fot\"; did you mean foot?"), one
                        line each; in --batch each such line starts with "# ". A comma
                        is the decimal point ("1,5" is 1.5): where one probably groups
                        thousands ("12,500") a note says so, on standard error without
                        --explain.

Listing and export:
  --list [CATEGORY]     the categories, one a line, or the units of CATEGORY
  --symbols             with --list CATEGORY: each unit's symbols after its name
  --search TEXT         every category and unit whose name, symbol or other name
                        contains TEXT, ignoring case and accents, one a line: the
                        unit, its [category] and its symbols
  --export-palm VALUES NAMES
                        writes the two Palm database files of the whole database
  --palm-version V      their version number (default: drawn at random, 2 to 32767)

Result options (the defaults come from the settings file quantora.ini):
  --format auto|scientific|fixed|thousands   the notation of numbers
  --digits N            0 to 12: the decimal places of fixed and thousands, the
                        significant digits of scientific; auto shows up to 10
                        significant digits whatever N is
  --style 0|1|2         the text form of a result split over several units:
                          0  (1) foot + (9) inch
                          1  1 foot + 9 inch
                          2  foot (1) + inch (9)
  --input-gauge         the input pressure is gauge pressure (default: absolute)
  --output-gauge        the output pressure is gauge pressure (default: absolute)
  --sorted, --unsorted  units in name order or in the database's order
  --hidden, --no-hidden include hidden categories and units, or leave them out
                        (default: as the settings file's showhidden, which shows them)

Files:
  --db FILE             read this units database instead of the window's "units.dat"
                        (or "default.dat" when that is missing or damaged); the
                        symbols come from the "default.aliases" beside FILE, else
                        from the program's own
  The window's files are read: "quantora.ini" and "units.dat" beside the program, or, for
  an installed copy, in ~/.config/quantora and ~/.local/share/quantora ($XDG_CONFIG_HOME,
  $XDG_DATA_HOME). quantora-cli never writes a database or settings file.

  -h, --help            this text
  --version             the version

Exit status: 0 for a result; 1 when the engine answers with a message instead (the
message is printed), "result too large" included; 2 for usage errors, unknown names and
unreadable databases. In --batch the status is the highest of all lines.

Examples:
  quantora-cli -f ft -t m 3
  quantora-cli -t m "5 ft 11 in"
  quantora-cli -c Length -f foot -t meter 3
  quantora-cli -c Length -t meter "5 foot + 3 inch"
  quantora-cli -c Length -f meter -t foot -t inch 1.75
  quantora-cli -c Temperature -f Celsius --all 100
  quantora-cli -c Numbers -f hexadecimal -t "Roman numerals" ff
  quantora-cli "5 ft to m"
  quantora-cli -t Celsius "98.6 Fahrenheit"
  quantora-cli "0xFF to decimal"
  quantora-cli "4 GB / (20 Mbit/s) to min"
  quantora-cli -f "ft*lbf" -t "N*m" 25
  quantora-cli -t "L/100km" "30 mi / 1 gal"
  quantora-cli -f "atmosphere standard" -t bar 1
  quantora-cli --search ft
  quantora-cli --list Length --symbols
)usage";
}

} // namespace quantora
