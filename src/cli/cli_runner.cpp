#include "cli/cli_runner.h"

#include "cli/closest_names.h"
#include "core/database/database_file.h"
#include "core/database/database_storage.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/category_inference.h"
#include "core/engine/category_kind.h"
#include "core/engine/compound_units.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/memory_view.h"
#include "core/engine/number_systems.h"
#include "core/engine/result_formatter.h"
#include "core/engine/unit_alias_index.h"
#include "core/engine/unit_lookup.h"
#include "core/engine/unit_search.h"
#include "core/settings/ini_store.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_record.h"
#include "core/text/ascii.h"
#include "core/text/cp1252.h"
#include "core/text/name_folding.h"
#include "export/palm/palm_export.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <streambuf>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quantora {
namespace {

// How many answers of a look-up by a typed name a batch keeps at most, per category and for
// the category names.
constexpr std::size_t kKeptAnswers = 4096;

// Hashes texts for maps that are asked with views of them.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The longest number (digits and a point) before unit words whose reading is kept by the words.
constexpr std::size_t kMostNumberDigits = 18;

// The words of a quantity "NUMBER WORDS" (a number of digits with at most one point, then a
// space and words of letters and spaces, "226.245 ft"): with no digit, sign, operator or
// exponent among them, the number is one operand and its value cannot fail the reading.
// Nothing for any other quantity.
std::optional<std::string_view> UnitWordsAfterNumber(std::string_view quantity) {
    if (quantity.size() > 1000) {
        return std::nullopt;
    }
    std::size_t at = 0;
    bool point = false;
    while (at < quantity.size() &&
           (IsAsciiDigit(quantity[at]) || (quantity[at] == '.' && !point))) {
        point = point || quantity[at] == '.';
        ++at;
    }
    if (at == 0 || at > kMostNumberDigits || !IsAsciiDigit(quantity[0]) ||
        !IsAsciiDigit(quantity[at - 1]) || at == quantity.size() || quantity[at] != ' ') {
        return std::nullopt;
    }
    const std::string_view words = quantity.substr(at);
    const std::size_t first = words.find_first_not_of(' ');
    if (first == std::string_view::npos || words[first] == 'e' || words[first] == 'E') {
        return std::nullopt;
    }
    const bool plain = std::all_of(words.begin(), words.end(), [](char c) {
        return c == ' ' || c == '\xB0' || IsWordLetter(c);
    });
    return plain ? std::optional<std::string_view>(words) : std::nullopt;
}

// The database's messages go to standard error: there is no window to show them in.
class StreamPrompts : public Prompts {
public:
    explicit StreamPrompts(std::ostream& err) : err_(err) {}
    void Beep() override {}
    void Information(const std::string& text) override { Say(text); }
    void Warning(const std::string& text) override { Say(text); }
    void Error(const std::string& text) override { Say(text); }
    bool RetryCancel(const std::string& text) override {
        Say(text);
        return false;
    }
    bool YesCancel(const std::string& text) override {
        Say(text);
        return false;
    }

private:
    void Say(const std::string& text) { err_ << "quantora-cli: " << Cp1252ToUtf8(text) << '\n'; }
    std::ostream& err_;
};

// The outcome of one conversion: the text to print and the exit status it stands for.
struct Outcome {
    Outcome() = default;
    Outcome(std::string answer, int exitStatus) : text(std::move(answer)), status(exitStatus) {}

    std::string text; // UTF-8, without the final newline
    int status = kExitResult;
    std::vector<std::string> explanation; // UTF-8 lines, with --explain
};

std::string QuotedList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + ("\"" + Cp1252ToUtf8(name) + "\"");
    }
    return text;
}

Outcome UnknownName(const char* what, const std::string& typed,
                    const std::vector<std::string>& candidates) {
    std::string text = std::string("unknown ") + what + " \"" + Cp1252ToUtf8(typed) + "\"";
    const std::vector<std::string> closest = ClosestNames(candidates, typed);
    if (!closest.empty()) {
        text += "; closest: " + QuotedList(closest);
    }
    return {text, kExitUsage};
}

// "cup (US), cup (metric), cup (Canadian)"
std::string PlainList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + Cp1252ToUtf8(name);
    }
    return text;
}

Outcome AmbiguousName(const char* what, const std::string& typed,
                      const std::vector<std::string>& candidates) {
    return {std::string("ambiguous ") + what + " \"" + Cp1252ToUtf8(typed) +
                "\": " + PlainList(candidates),
            kExitUsage};
}

// Names with their symbols and aliases, for the suggestions after an unknown unit: an alias is
// scored by its own letters and shown with the unit it stands for ("ft" (foot)).
struct SuggestionList {
    std::vector<std::string> texts;
    std::vector<std::string> shown;

    void AddName(const std::string& name) {
        texts.push_back(name);
        shown.push_back("\"" + Cp1252ToUtf8(name) + "\"");
    }
    void AddAlias(std::string_view alias, const std::string& unit) {
        texts.emplace_back(alias);
        shown.push_back("\"" + Cp1252ToUtf8(alias) + "\" (" + Cp1252ToUtf8(unit) + ")");
    }
    Outcome Unknown(const std::string& typed) const {
        std::string text = "unknown unit \"" + Cp1252ToUtf8(typed) + "\"";
        std::string closest;
        for (const std::size_t index : ClosestIndices(texts, typed)) {
            closest += (closest.empty() ? "" : ", ") + shown[index];
        }
        if (!closest.empty()) {
            text += "; closest: " + closest;
        }
        return {text, kExitUsage};
    }
};

// The categories typed names are units of, to say where a name belongs that the chosen
// category does not have.
std::string CategoriesOf(UnitsDatabase& database, const std::string& name) {
    const CategoryChoice choice = CategoriesNaming(database, {name});
    return choice.PerName.front().empty() ? std::string() : PlainList(choice.PerName.front());
}

// One category ready to convert: its own settings (the current category is part of them),
// the window's lists in a MemoryView, and the conversion controller on them. Kept while the
// category is in use so that a batch fills each category's lists only once.
class CategorySession {
public:
    CategorySession(UnitsDatabase& database, const SettingsRecord& settings,
                    const std::string& category)
        : database_(database), settings_(settings), controller_(database, settings_, view_) {
        controller_.ChooseCategory(category);
    }

    const std::string& Category() const { return settings_.AktualCate; }
    // In Numbers, the row of the unit whose base the quantity's prefix names ("0xFF"); else -1.
    int RowOfBasePrefix(const std::string& quantity) {
        ConversionEngine& engine = controller_.Engine();
        if (engine.CategoryKind() != KindNumbers) {
            return -1;
        }
        const std::optional<BasePrefixed> prefixed = ReadBasePrefix(quantity);
        const UnitRow* row = prefixed ? engine.NumbersRowOfBase(prefixed->Base) : nullptr;
        return row == nullptr ? -1 : row->RowIndex;
    }
    // Temperature and Numbers convert between one input and one output unit, and read no
    // units in their quantities.
    bool SingleSelection() const { return view_.SingleSelection(); }
    const std::vector<std::string>& Units() const { return view_.Units(); }
    // What a typed unit name stands for; a batch types the same names again and again, so
    // the answers of the look-up are kept, up to a bound: a batch of ever new names must not
    // grow without end, and starting over costs only the look-ups again.
    const UnitLookup& LookUp(const std::string& name) {
        const auto known = lookups_.find(name);
        if (known != lookups_.end()) {
            return known->second;
        }
        if (lookups_.size() >= kKeptAnswers) {
            lookups_.clear();
        }
        return lookups_.emplace(name, controller_.LookUpUnit(name)).first->second;
    }
    // Whether the quantity names units of this category and reads without a fault.
    bool ReadsUnitsOf(const std::string& quantity) {
        const std::optional<std::string_view> words = UnitWordsAfterNumber(quantity);
        if (!words || !NumberNeverMeetsAName()) {
            return ReadsUnitsOfNow(quantity);
        }
        // A batch writes the same units after ever other numbers: the answer is kept by the
        // words, up to a bound.
        const auto known = readsUnitWords_.find(*words);
        if (known != readsUnitWords_.end()) {
            return known->second;
        }
        if (readsUnitWords_.size() >= kKeptAnswers) {
            readsUnitWords_.clear();
        }
        const bool reads = ReadsUnitsOfNow(quantity);
        readsUnitWords_.emplace(std::string(*words), reads);
        return reads;
    }
    bool ReadsUnitsOfNow(const std::string& quantity) {
        ConversionEngine& engine = controller_.Engine();
        // A quantity that names none of the category's units does not read with units: the
        // units are looked for first, which costs far less than a reading.
        if (!engine.NamesAUnit(quantity)) {
            return false;
        }
        view_.SetQuantityText(quantity);
        controller_.ResetSelection();
        return !engine.ReadQuantity() && engine.QuantityHasUnits();
    }
    SuggestionList Suggestions() const {
        SuggestionList list;
        for (const std::string& name : view_.Units()) {
            list.AddName(name);
        }
        for (const LookupAlias& alias : controller_.ListedAliases()) {
            list.AddAlias(alias.Text, view_.Units()[static_cast<std::size_t>(alias.Unit)]);
        }
        return list;
    }

    // Selects the input row (or none) and the output rows, types the quantity and converts;
    // nothing of an earlier conversion in this category is kept.
    Outcome Convert(const std::string& quantity, int inputRow, std::vector<int> outputRows,
                    bool all) {
        if (view_.SingleSelection()) {
            if (outputRows.size() > 1) {
                return {"the category \"" + Cp1252ToUtf8(settings_.AktualCate) +
                            "\" converts into one unit at a time",
                        kExitUsage};
            }
            // Temperature and Numbers convert between the focused units: all results need
            // an output unit as well, any one will do.
            if (outputRows.empty() && inputRow >= 0) {
                outputRows.push_back(inputRow);
            }
        }
        settings_.split = all;
        view_.SetQuantityText(quantity);
        const ConversionOutcome outcome = controller_.ConvertWith(inputRow, outputRows);
        Outcome answer = Answer(outcome, all);
        if (settings_.explanation) {
            for (const std::string& line : Explain(controller_.Engine(), view_, settings_).Lines) {
                answer.explanation.push_back(Cp1252ToUtf8(line));
            }
        }
        return answer;
    }

private:
    Outcome Answer(const ConversionOutcome& outcome, bool all) const {
        if (all) {
            const std::vector<std::string>& values = view_.ResultValues();
            if (values.empty()) {
                return Failure(outcome.Text);
            }
            std::string text;
            for (std::size_t row = 0; row < values.size() && row < view_.Units().size(); ++row) {
                text += (row == 0 ? "" : "\n") + Cp1252ToUtf8(values[row]) + " " +
                        Cp1252ToUtf8(view_.Units()[row]);
            }
            return {text, outcome.TooLarge ? kExitMessage : kExitResult};
        }
        if (!outcome.Valid) {
            return Failure(outcome.Text);
        }
        return {Cp1252ToUtf8(outcome.Text), outcome.TooLarge ? kExitMessage : kExitResult};
    }

    Outcome Failure(const std::string& message) const {
        if (message.empty()) {
            return {"no result in the category \"" + Cp1252ToUtf8(settings_.AktualCate) + "\"",
                    kExitMessage};
        }
        return {Cp1252ToUtf8(message), kExitMessage};
    }

public:
    // Whether no name or alias of the listed units can take in the end of a number before the
    // unit words, and no factor can make a number of up to kMostNumberDigits digits overflow:
    // then whether a quantity "NUMBER WORDS" reads with units depends on its words alone.
    bool NumberNeverMeetsAName() {
        if (!numberNeverMeetsAName_) {
            // A name stands over a number's end only if it begins with digits and points, the
            // last a digit, followed by nothing or by the space after the number.
            const auto meetsANumber = [](std::string_view text) {
                const std::size_t run = text.find_first_not_of("0123456789.");
                const std::string_view lead = text.substr(0, run);
                return text.empty() || (!lead.empty() && IsAsciiDigit(lead.back()) &&
                                        (run == std::string_view::npos || text[run] == ' '));
            };
            bool apart = true;
            for (const UnitRow& row : controller_.Engine().UnitRows()) {
                const long double factor = std::fabs(row.unit.Factor);
                apart = apart && !meetsANumber(row.unit.Name) &&
                        (factor == 0 || (factor > 1e-4900L && factor < 1e4900L));
            }
            for (const LookupAlias& alias : controller_.ListedAliases()) {
                apart = apart && !meetsANumber(alias.Text);
            }
            numberNeverMeetsAName_ = apart;
        }
        return *numberNeverMeetsAName_;
    }

    // What decided the answer of the last conversion in a category of plain units: the units
    // read from the quantity and the input and output units, each by name and exact factor.
    // Nothing in a category of another kind or with a gauge offset. Two categories whose
    // conversions of one quantity have the same terms answer alike whatever the number.
    std::optional<std::string> LastTerms(int inputRow, const std::vector<int>& outputRows) {
        const ConversionEngine& engine = controller_.Engine();
        if (engine.CategoryKind() != KindLinear || engine.GaugeOffset() != 0) {
            return std::nullopt;
        }
        std::string terms = engine.QuantityHasUnits() ? "read\n" : "plain\n";
        const auto add = [&terms](std::string_view name, long double factor) {
            std::array<char, 64> exact{};
            std::snprintf(exact.data(), exact.size(), "%La", factor);
            terms.append(name).append(1, '\t').append(exact.data()).append(1, '\n');
        };
        for (const std::size_t row : engine.TypedUnits()) {
            add(engine.UnitRows()[row].unit.Name, engine.UnitRows()[row].unit.Factor);
        }
        for (const int row : outputRows) {
            const std::string& name = view_.Units()[static_cast<std::size_t>(row)];
            add(name, database_.FindFactor(settings_.AktualCate, name));
        }
        const std::string input =
            inputRow < 0 ? std::string() : view_.Units()[static_cast<std::size_t>(inputRow)];
        add(input, database_.FindFactor(settings_.AktualCate, input));
        return terms;
    }

private:
    UnitsDatabase& database_;
    SettingsRecord settings_;
    MemoryView view_;
    ConversionController controller_;
    std::unordered_map<std::string, UnitLookup> lookups_;
    std::optional<bool> numberNeverMeetsAName_;
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> readsUnitWords_;
};

class Converter {
public:
    Converter(UnitsDatabase& database, const SettingsRecord& settings, std::ostream& err)
        : database_(database), settings_(settings), err_(err),
          categories_(ShownCategoryNames(database)), compound_(database) {}

    const std::vector<std::string>& Categories() const { return categories_; }

    // Texts in code page 1252. Without a category, the category is the one the unit names
    // point to. Without an output unit the quantity may name it after " to " ("5 ft to m");
    // without an input unit, where the category reads no units in the quantity (Temperature,
    // Numbers), the quantity may end in it ("98.6 °F", "255 decimal").
    Outcome Run(const std::string& category, const std::string& quantity, const std::string& from,
                std::span<const std::string> to, bool all) {
        note_.clear();
        Outcome outcome;
        const bool outputGiven = std::any_of(to.begin(), to.end(),
                                             [](const std::string& unit) { return !unit.empty(); });
        const std::optional<std::size_t> split =
            all ? std::nullopt : OutputSplit(category, quantity);
        if (split) {
            if (outputGiven) {
                return {"the quantity \"" + Cp1252ToUtf8(quantity) +
                            "\" names its output unit after \"to\"; give it there or as the "
                            "output unit, not both",
                        kExitUsage};
            }
            const std::string left(Trim(std::string_view(quantity).substr(0, *split), " "));
            const std::string right[] = {
                std::string(Trim(std::string_view(quantity).substr(*split + 4), " "))};
            outcome = RunWithInputUnit(category, left, from, right, all);
        } else {
            outcome = RunWithInputUnit(category, quantity, from, to, all);
        }
        // Units of several categories: read only where the conversion by category refused the
        // text, so that whatever it reads keeps its answer and its messages.
        if (outcome.status != kExitResult && !all) {
            if (std::optional<Outcome> compound = RunCompound(quantity, from, to, split)) {
                note_.clear();
                outcome = std::move(*compound);
            }
        }
        if (!note_.empty()) {
            err_ << note_;
        }
        // A comma is the decimal point; where one probably groups thousands the user is told,
        // after the answer with the explanation, else on standard error.
        if (const std::string comma = CommaNote(quantity); !comma.empty()) {
            if (settings_.explanation) {
                outcome.explanation.push_back(Cp1252ToUtf8(comma));
            } else {
                err_ << "quantora-cli: note: " << Cp1252ToUtf8(comma) << '\n';
            }
        }
        return outcome;
    }

    // Where the quantity names its output unit: the last " to " whose right side names a unit
    // (of the category, when one is given). Nothing when there is none: "to" is then no word of
    // the conversion.
    std::optional<std::size_t> OutputSplit(const std::string& category,
                                           const std::string& quantity) {
        for (std::size_t at = quantity.rfind(" to "); at != std::string::npos;
             at = at == 0 ? std::string::npos : quantity.rfind(" to ", at - 1)) {
            const std::string unit(Trim(std::string_view(quantity).substr(at + 4), " "));
            if (!unit.empty() && NamesAUnit(category, unit)) {
                return at;
            }
        }
        return std::nullopt;
    }

    // Where the quantity names output units written with units of several categories after
    // " to " ("4 GB / (20 Mbit/s) to h"): the last " to " whose right side reads as such units.
    std::optional<std::size_t> CompoundOutputSplit(const std::string& quantity) {
        for (std::size_t at = quantity.rfind(" to "); at != std::string::npos;
             at = at == 0 ? std::string::npos : quantity.rfind(" to ", at - 1)) {
            const CompoundReading right =
                compound_.Read(Trim(std::string_view(quantity).substr(at + 4), " "));
            if (right.Read && right.HasUnits) {
                return at;
            }
        }
        return std::nullopt;
    }

private:
    // The conversion of a quantity and output units that name units of several categories, by
    // their dimensions; nothing where they do not read that way either.
    std::optional<Outcome> RunCompound(const std::string& quantity, const std::string& from,
                                       std::span<const std::string> to,
                                       std::optional<std::size_t> split) {
        if (to.size() > 1) {
            return std::nullopt;
        }
        std::string_view amount = quantity;
        std::string_view output = to.empty() ? std::string_view() : std::string_view(to.front());
        if (output.empty()) {
            split = split ? split : CompoundOutputSplit(quantity);
            if (!split) {
                return std::nullopt;
            }
            amount = Trim(amount.substr(0, *split), " ");
            output = Trim(std::string_view(quantity).substr(*split + 4), " ");
        }
        std::string shown(amount);
        std::string text(amount);
        if (!from.empty()) {
            shown += " " + from;
            text = "(" + text + ") (" + from + ")";
        }
        const CompoundConversion conversion = compound_.Convert(text, output, shown, output);
        switch (conversion.Outcome) {
        case CompoundConversion::Status::NotRead:
            return std::nullopt;
        case CompoundConversion::Status::Converted: {
            ResultFormat format;
            format.notation = settings_.ReNumber;
            format.digits = settings_.ReDeciPlace;
            Outcome outcome{FormatResult(conversion.Value, format), kExitResult};
            if (settings_.explanation) {
                const CompoundReading reading = compound_.Read(text);
                outcome.explanation.push_back("read as " +
                                              Cp1252ToUtf8(ReadingText(reading.Pieces)) + " to " +
                                              Cp1252ToUtf8(std::string(output)));
            }
            return outcome;
        }
        case CompoundConversion::Status::Mismatch:
        case CompoundConversion::Status::Ambiguous:
            break;
        }
        return Outcome{Cp1252ToUtf8(conversion.Message), kExitUsage};
    }

    bool NamesAUnit(const std::string& category, const std::string& name) {
        if (category.empty()) {
            return !CategoriesNaming(database_, {name}).Common.empty();
        }
        Outcome failure;
        CategorySession* session = Session(category, failure);
        if (session == nullptr) {
            return false;
        }
        const UnitLookup& lookup = session->LookUp(name);
        return lookup.Found() || lookup.Ambiguous();
    }

    // A conversion, and where it gives no result without an input unit, the same with the
    // quantity's last words as the input unit in a category that reads no units in its
    // quantities. Otherwise what the conversion said stands, message for message.
    Outcome RunWithInputUnit(const std::string& category, const std::string& quantity,
                             const std::string& from, std::span<const std::string> to, bool all) {
        Outcome outcome = RunOnce(category, quantity, from, to, all, false);
        if (outcome.status == kExitResult || !from.empty()) {
            return outcome;
        }
        const std::string_view text = Trim(quantity, " ");
        const std::size_t space = text.find(' ');
        if (space == std::string_view::npos) {
            return outcome;
        }
        const std::string number(text.substr(0, space));
        const std::string unit(Trim(text.substr(space), " "));
        std::string note = std::move(note_);
        note_.clear();
        Outcome retry = RunOnce(category, number, unit, to, all, true);
        if (retry.status == kExitResult) {
            if (note_.empty()) {
                return retry;
            }
            // Categories that would answer otherwise have the unit ("2 F" with -t F is 2
            // farad or 2 degrees Fahrenheit): nothing else of the conversion decides, so the
            // units are listed rather than one guessed.
            note_.clear();
            std::vector<std::string> candidates;
            for (CategorySession* session : open_) {
                const UnitLookup& lookup = session->LookUp(unit);
                if (lookup.Found()) {
                    candidates.push_back(
                        session->Units()[static_cast<std::size_t>(lookup.Units.front())] + " (" +
                        session->Category() + ")");
                }
            }
            return AmbiguousName("unit", unit, candidates);
        }
        note_ = std::move(note);
        return outcome;
    }

private:
    // One conversion as given; `unitsOutOfQuantity` converts only in a category that reads no
    // units in its quantities.
    Outcome RunOnce(const std::string& category, const std::string& quantity,
                    const std::string& from, std::span<const std::string> to, bool all,
                    bool unitsOutOfQuantity) {
        CategorySession* session = nullptr;
        if (category.empty()) {
            named_.clear();
            if (!from.empty()) {
                named_.push_back(from);
            }
            named_.insert(named_.end(), to.begin(), to.end());
            Outcome failure;
            session = SessionFor(named_, quantity, failure);
            if (session == nullptr) {
                return failure;
            }
        } else {
            open_.clear();
            Outcome failure;
            session = Session(category, failure);
            if (session == nullptr) {
                return failure;
            }
        }
        if (unitsOutOfQuantity && !session->SingleSelection()) {
            return {"", kExitUsage};
        }
        int inputRow = -1;
        if (!from.empty()) {
            Outcome failure;
            inputRow = RowOf(*session, from, !category.empty(), failure);
            if (inputRow < 0) {
                return failure;
            }
        }
        // "0xFF" in Numbers names its input unit by the prefix of its base.
        if (inputRow < 0) {
            inputRow = session->RowOfBasePrefix(quantity);
        }
        std::vector<int> outputRows;
        outputRows.reserve(to.size());
        for (const std::string& name : to) {
            Outcome failure;
            const int row = RowOf(*session, name, !category.empty(), failure);
            if (row < 0) {
                return failure;
            }
            outputRows.push_back(row);
        }
        if (open_.size() <= 1) {
            return session->Convert(quantity, inputRow, std::move(outputRows), all);
        }
        const std::vector<std::string> rowNames = RowNames(*session, inputRow, outputRows);
        Outcome outcome = session->Convert(quantity, inputRow, outputRows, all);
        if (OthersAnswerDifferently(quantity, from, to, all, outcome, rowNames, inputRow,
                                    outputRows)) {
            NoteTheChoice();
        }
        return outcome;
    }

public:
    // The session of a typed category name, found as unit names are (without symbols). One
    // session per category, however many ways its name is typed.
    CategorySession* Session(const std::string& typed, Outcome& failure) {
        if (const auto known = typedCategories_.find(typed); known != typedCategories_.end()) {
            return known->second;
        }
        const std::vector<std::string_view> names(categories_.begin(), categories_.end());
        const UnitLookup lookup = LookUpName(typed, names, {});
        if (!lookup.Found()) {
            failure = lookup.Ambiguous() ? AmbiguousName("category", typed, Pick(lookup))
                                         : UnknownName("category", typed, categories_);
            return nullptr;
        }
        const std::size_t index = static_cast<std::size_t>(lookup.Units.front());
        std::unique_ptr<CategorySession>& session = sessions_[index];
        if (!session) {
            session = std::make_unique<CategorySession>(database_, settings_, categories_[index]);
        }
        if (typedCategories_.size() >= kKeptAnswers) {
            typedCategories_.clear();
        }
        typedCategories_.emplace(typed, session.get());
        return session.get();
    }

private:
    std::vector<std::string> Pick(const UnitLookup& lookup) const {
        std::vector<std::string> names;
        for (const int index : lookup.Units) {
            names.push_back(categories_[static_cast<std::size_t>(index)]);
        }
        return names;
    }

    // The row of a typed unit name in the session's category, or -1 with the reason.
    int RowOf(CategorySession& session, const std::string& name, bool categoryGiven,
              Outcome& failure) {
        const UnitLookup& lookup = session.LookUp(name);
        if (lookup.Found()) {
            return lookup.Units.front();
        }
        if (lookup.Ambiguous()) {
            std::vector<std::string> candidates;
            for (const int row : lookup.Units) {
                candidates.push_back(session.Units()[static_cast<std::size_t>(row)]);
            }
            failure = AmbiguousName("unit", name, candidates);
            return -1;
        }
        if (categoryGiven) {
            const std::string elsewhere = CategoriesOf(database_, name);
            if (!elsewhere.empty()) {
                failure = {"unknown unit \"" + Cp1252ToUtf8(name) + "\" in the category \"" +
                               Cp1252ToUtf8(session.Category()) + "\"; it is a unit of " +
                               elsewhere,
                           kExitUsage};
                return -1;
            }
        }
        failure = session.Suggestions().Unknown(name);
        return -1;
    }

    // The session of the category the unit names point to: the only one that has them all, or
    // the first of several that stand alike, preferring one that reads the quantity (its units
    // name the category too), with a note when the choice remains open.
    CategorySession* SessionFor(const std::vector<std::string>& named, const std::string& quantity,
                                Outcome& failure) {
        // A batch names the same units line after line: the categories they point to are kept
        // (up to a bound, as the look-ups are).
        namedKey_.clear();
        for (const std::string& name : named) {
            namedKey_.append(name).append(1, '\t'); // a tab occurs in no name of a line
        }
        auto known = namedCategories_.find(namedKey_);
        if (known == namedCategories_.end()) {
            const CategoryChoice choice = CategoriesNaming(database_, named);
            if (choice.Common.empty()) {
                failure = NoCommonCategory(named, choice);
                return nullptr;
            }
            std::vector<CategorySession*> leaders;
            for (std::size_t i = 0; i < std::max<std::size_t>(choice.Leaders, 1); ++i) {
                CategorySession* session = Session(choice.Common[i], failure);
                if (session == nullptr) {
                    return nullptr;
                }
                leaders.push_back(session);
            }
            if (namedCategories_.size() >= kKeptAnswers) {
                namedCategories_.clear();
            }
            known = namedCategories_.emplace(namedKey_, std::move(leaders)).first;
        }
        const std::vector<CategorySession*>& leaders = known->second;
        if (leaders.size() == 1) {
            open_.clear();
            return leaders.front();
        }
        std::vector<CategorySession*> reading;
        for (CategorySession* session : leaders) {
            if (session->ReadsUnitsOf(quantity)) {
                reading.push_back(session);
            }
        }
        open_ = reading.empty() ? leaders : reading;
        return open_.front();
    }

    // The names of the units of the rows, input first: two categories that convert between
    // units of the same names give the same answer.
    static std::vector<std::string> RowNames(const CategorySession& session, int inputRow,
                                             const std::vector<int>& outputRows) {
        std::vector<std::string> names;
        names.reserve(outputRows.size() + 1);
        const auto nameOf = [&session](int row) {
            return row < 0 ? std::string() : session.Units()[static_cast<std::size_t>(row)];
        };
        names.push_back(nameOf(inputRow));
        for (const int row : outputRows) {
            names.push_back(nameOf(row));
        }
        return names;
    }

    // Whether another of the open categories would answer otherwise than the first did: with
    // another result or message, or a result between other units ("pt" is a point in Length, a
    // pint in Volume). A category where the names find no single unit gives no answer to compare.
    //
    // A batch converts the same units after ever other numbers: where the first conversion of
    // such a line in both categories had the same terms (see LastTerms), and no number can change
    // how the units read, the other category answers alike for every number and is not asked
    // again.
    bool OthersAnswerDifferently(const std::string& quantity, const std::string& from,
                                 std::span<const std::string> to, bool all, const Outcome& first,
                                 const std::vector<std::string>& firstNames, int firstInput,
                                 const std::vector<int>& firstOutputs) {
        const std::optional<std::string_view> words =
            all || to.size() != 1 ? std::nullopt : UnitWordsAfterNumber(quantity);
        std::optional<std::optional<std::string>> firstTerms;
        for (std::size_t i = 1; i < open_.size(); ++i) {
            CategorySession& other = *open_[i];
            const bool keep =
                words && open_.front()->NumberNeverMeetsAName() && other.NumberNeverMeetsAName();
            if (keep) {
                const std::array<const CategorySession*, 2> pair = {open_.front(), &other};
                alikeKey_.assign(reinterpret_cast<const char*>(pair.data()), sizeof pair);
                alikeKey_.append(*words).append(1, '\t').append(from).append(1, '\t');
                alikeKey_.append(to.front());
                if (alike_.count(alikeKey_) != 0) {
                    continue;
                }
            }
            int inputRow = -1;
            if (!from.empty()) {
                const UnitLookup& lookup = other.LookUp(from);
                if (!lookup.Found()) {
                    continue;
                }
                inputRow = lookup.Units.front();
            }
            std::vector<int> outputRows;
            bool found = true;
            for (const std::string& name : to) {
                const UnitLookup& lookup = other.LookUp(name);
                if (!lookup.Found()) {
                    found = false;
                    break;
                }
                outputRows.push_back(lookup.Units.front());
            }
            if (!found) {
                continue;
            }
            const bool sameUnits = RowNames(other, inputRow, outputRows) == firstNames;
            const Outcome answer = other.Convert(quantity, inputRow, outputRows, all);
            if (answer.text != first.text || answer.status != first.status) {
                return true;
            }
            // The same number of other units is another answer; the same message is not.
            if (!sameUnits && answer.status == kExitResult) {
                return true;
            }
            if (keep) {
                if (!firstTerms) {
                    firstTerms = open_.front()->LastTerms(firstInput, firstOutputs);
                }
                const std::optional<std::string> terms = other.LastTerms(inputRow, outputRows);
                if (*firstTerms && terms && **firstTerms == *terms) {
                    if (alike_.size() >= kKeptAnswers) {
                        alike_.clear();
                    }
                    alike_.insert(alikeKey_);
                }
            }
        }
        return false;
    }

    void NoteTheChoice() {
        std::string units;
        for (const std::string& name : named_) {
            units += (units.empty() ? "\"" : ", \"") + Cp1252ToUtf8(name) + "\"";
        }
        std::vector<std::string> categories;
        for (const CategorySession* session : open_) {
            categories.push_back(session->Category());
        }
        // Kept in one piece until the conversion stands: standard error writes each piece at
        // once.
        note_ = "quantora-cli: note: " + units + " name units of " + PlainList(categories) +
                "; converting in " + Cp1252ToUtf8(categories.front()) + " (-c chooses another)\n";
    }

    Outcome NoCommonCategory(const std::vector<std::string>& named, const CategoryChoice& choice) {
        for (std::size_t t = 0; t < named.size(); ++t) {
            if (choice.PerName[t].empty()) {
                // Known nowhere: suggestions from every shown category.
                SuggestionList list;
                for (const std::string& category : categories_) {
                    Outcome ignored;
                    if (CategorySession* session = Session(category, ignored)) {
                        const SuggestionList more = session->Suggestions();
                        list.texts.insert(list.texts.end(), more.texts.begin(), more.texts.end());
                        list.shown.insert(list.shown.end(), more.shown.begin(), more.shown.end());
                    }
                }
                return list.Unknown(named[t]);
            }
        }
        if (named.empty()) {
            return {"-c/--category is missing", kExitUsage};
        }
        std::string text = "no category has all of these units:";
        for (std::size_t t = 0; t < named.size(); ++t) {
            text += (t == 0 ? " \"" : "; \"") + Cp1252ToUtf8(named[t]) + "\" is a unit of " +
                    PlainList(choice.PerName[t]);
        }
        return {text, kExitUsage};
    }

    UnitsDatabase& database_;
    const SettingsRecord& settings_;
    std::ostream& err_;
    std::vector<std::string> categories_;
    // By the category's place in categories_; and the sessions of typed category names.
    std::unordered_map<std::size_t, std::unique_ptr<CategorySession>> sessions_;
    std::unordered_map<std::string, CategorySession*> typedCategories_;
    std::vector<std::string> named_; // the unit names of the line, kept for the next line
    // The sessions of the categories the unit names of a line point to, by the names: one, or
    // several that stand alike, between which the quantity decides.
    std::unordered_map<std::string, std::vector<CategorySession*>> namedCategories_;
    std::string namedKey_;
    // The categories the unit names of the line left open, the one converting in first.
    std::vector<CategorySession*> open_;
    std::string note_; // the note on the category chosen, printed when the conversion stands
    CompoundUnitReader compound_;
    // The other categories that answer a line's unit words as the first does (see
    // OthersAnswerDifferently), by the other's session, the words and the unit names.
    std::unordered_set<std::string> alike_;
    std::string alikeKey_;
};

// Splits a line at its tabs into `fields`, whose strings are reused from line to line.
void SplitTabs(std::string_view line, std::vector<std::string>& fields, std::size_t& count) {
    count = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        if (count == fields.size()) {
            fields.emplace_back();
        }
        fields[count++].assign(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return;
        }
        line.remove_prefix(tab + 1);
    }
}

// The longest batch line that is read; a longer one is answered with a message and skipped
// without being held, so that no input makes the batch take memory by its size.
constexpr std::size_t kLongestBatchLine = 1 << 20;

enum class BatchRead { Line, TooLong, End };

// Reads one line without its line break into `line`, keeping at most kLongestBatchLine bytes.
BatchRead ReadBatchLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    bool tooLong = false;
    // In pieces the size of the buffer: each piece is found in the stream's buffer in one go.
    char piece[4096];
    for (;;) {
        in.getline(piece, sizeof piece);
        const auto extracted = static_cast<std::size_t>(in.gcount());
        if (extracted == 0 && in.eof()) {
            break;
        }
        any = true;
        // A full piece without its line break sets the fail state: the line goes on.
        const bool goesOn = in.fail() && !in.eof();
        const bool lineBreak = !in.fail() && !in.eof();
        const std::size_t stored = extracted - (lineBreak ? 1 : 0);
        if (line.size() + stored > kLongestBatchLine) {
            tooLong = true;
            line.clear();
        } else if (!tooLong) {
            line.append(piece, stored);
        }
        if (!goesOn) {
            break;
        }
        in.clear();
    }
    if (tooLong) {
        line.clear();
        return BatchRead::TooLong;
    }
    return any ? BatchRead::Line : BatchRead::End;
}

int RunBatch(Converter& converter, std::istream& in, std::ostream& out) {
    int status = kExitResult;
    // Buffers of one line, kept from line to line.
    std::string line;
    std::string converted;
    std::vector<std::string> fields;
    std::size_t fieldCount = 0;
    bool first = true;
    // A stream tied to the output (standard input is) would flush it before every line read;
    // the flushing below does it only when a read may have to wait.
    std::ostream* const tied = in.tie(nullptr);
    std::streambuf& input = *in.rdbuf();
    for (;;) {
        // Before a read that may wait for the writer, the answers so far go out: a program
        // that writes one line and waits for its answer gets it. Input that is already there
        // is answered in one write.
        if (input.in_avail() <= 0) {
            out.flush();
        }
        const BatchRead read = ReadBatchLine(in, line);
        if (read == BatchRead::End) {
            break;
        }
        if (read == BatchRead::TooLong) {
            status = std::max(status, kExitUsage);
            out << "a batch line is longer than " << kLongestBatchLine / (1 << 20)
                << " MB and is not read\n";
            first = false;
            continue;
        }
        std::string_view text = line;
        // A file saved with a byte order mark starts with it; it is no part of the category.
        if (first && text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);
        }
        first = false;
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        if (Trim(text, " \t").empty() || text.front() == '#') {
            out << '\n';
            continue;
        }
        Utf8ToCp1252(text, converted);
        SplitTabs(converted, fields, fieldCount);
        Outcome outcome;
        const auto begin = fields.begin();
        const auto end = fields.begin() + static_cast<std::ptrdiff_t>(fieldCount);
        if (fieldCount < 4) {
            outcome = {"a batch line needs CATEGORY<TAB>QUANTITY<TAB>FROM<TAB>TO", kExitUsage};
        } else if (fields[0].empty() && fields[2].empty() &&
                   std::all_of(begin + 3, end, [](const std::string& to) { return to.empty(); }) &&
                   !converter.OutputSplit(fields[0], fields[1]) &&
                   !converter.CompoundOutputSplit(fields[1])) {
            outcome = {"a batch line without a category needs a unit to find it by", kExitUsage};
        } else {
            outcome =
                converter.Run(fields[0], fields[1], fields[2],
                              std::span<const std::string>(&fields[3], fieldCount - 3), false);
        }
        status = std::max(status, outcome.status);
        out << outcome.text << '\n';
        for (const std::string& explanation : outcome.explanation) {
            out << "# " << explanation << '\n';
        }
    }
    out.flush();
    in.tie(tied);
    return status;
}

// What a file layer error says about the file, in words for the user of the command line.
std::string WhyUnreadable(const Tfileexception& error) {
    const std::string_view what = error.what();
    if (what == kShortRead) {
        return "it ends too early or holds a malformed record";
    }
    if (what == kCountMismatch) {
        return "it holds another number of records than it announces";
    }
    return "it cannot be read";
}

// Reads the database named by --db. The failure names the file and the reason.
bool ReadGivenDatabase(UnitsDatabase& database, const std::string& file, std::ostream& err) {
    try {
        FileStream stream(file, FileStream::Mode::Read);
        ReadDatabaseFile(database, stream);
        return true;
    } catch (const Tfileexception& e) {
        err << "quantora-cli: " << file << ": not a readable units database: " << WhyUnreadable(e)
            << '\n';
    } catch (const std::system_error& e) {
        err << "quantora-cli: " << file << ": " << e.code().message() << '\n';
    }
    return false;
}

// ": ft, ′" after a unit's name; nothing when it has no symbols.
std::string SymbolsText(const std::vector<std::string>& symbols) {
    std::string text;
    for (const std::string& symbol : symbols) {
        text += (text.empty() ? ": " : ", ") + Cp1252ToUtf8(symbol);
    }
    return text;
}

void ApplyOptions(const CliOptions& options, SettingsRecord& settings) {
    // The window's choice to show its explanation is not the command line's.
    settings.explanation = options.explain;
    if (options.format) {
        settings.ReNumber = *options.format;
    }
    if (options.digits) {
        settings.ReDeciPlace = *options.digits;
    }
    if (options.style) {
        settings.multiformat = *options.style;
    }
    if (options.sorted) {
        settings.GeSoUnit = *options.sorted;
    }
    // Pressures are absolute unless the command line says gauge.
    settings.com1abs = !options.inputGauge;
    settings.com2abs = !options.outputGauge;
    if (options.hidden) {
        settings.showhidden = *options.hidden;
    }
}

// Reads the database the command line names, or the window's; false (with the reason on
// `err`) when there is none to convert with.
bool LoadCliDatabase(const CliOptions& options, const ProgramFolder& folder,
                     const SettingsRecord& settings, UnitsDatabase& database, std::ostream& err) {
    if (options.databaseFile) {
        if (!ReadGivenDatabase(database, *options.databaseFile, err)) {
            return false;
        }
        database.SetHideHidden(!settings.showhidden);
        // The symbols and other names serve any database: those beside the file, else the
        // shipped ones.
        const std::filesystem::path besideFile =
            std::filesystem::path(*options.databaseFile).parent_path() / kAliasesFileName;
        std::error_code missing;
        database.SetAliases(
            UnitAliases::ReadFile(std::filesystem::is_regular_file(besideFile, missing)
                                      ? besideFile
                                      : folder.ShippedFile(kAliasesFileName)));
    } else {
        StreamPrompts prompts(err);
        if (LoadDatabase(database, folder, settings.showhidden, prompts) ==
            DatabaseLoad::EndProgram) {
            err << "quantora-cli: " << folder.ShippedFile(kDefaultFileName).string()
                << ": the default units database cannot be read\n";
            return false;
        }
    }
    if (settings.GeSoCate) {
        database.SortCategoriesByName();
    }
    return true;
}

int ExportPalm(const CliOptions& options, const SettingsRecord& settings, UnitsDatabase& database,
               std::ostream& err) {
    try {
        const std::uint16_t version =
            options.palmVersion ? *options.palmVersion
                                : DrawPalmVersion(settings.palmverze, ClockSeededRandom());
        if (!ExportPalmDatabases(database, options.valuesFile, options.namesFile, version)) {
            err << "quantora-cli: " << kTwoDifferentFiles << '\n';
            return kExitUsage;
        }
    } catch (const std::system_error& e) {
        err << "quantora-cli: " << e.what() << '\n';
        return kExitUsage;
    }
    return kExitResult;
}

// --list: the categories, or the units of one (with their symbols on request).
int List(const CliOptions& options, UnitsDatabase& database, Converter& converter,
         std::ostream& out, std::ostream& err) {
    if (!options.listCategory) {
        for (const std::string& category : converter.Categories()) {
            out << Cp1252ToUtf8(category) << '\n';
        }
        return kExitResult;
    }
    Outcome failure;
    CategorySession* session = converter.Session(Utf8ToCp1252(*options.listCategory), failure);
    if (session == nullptr) {
        err << "quantora-cli: " << failure.text << '\n';
        return kExitUsage;
    }
    for (const std::string& unit : session->Units()) {
        out << Cp1252ToUtf8(unit);
        if (options.listSymbols) {
            out << SymbolsText(SymbolsOf(database, session->Category(), unit));
        }
        out << '\n';
    }
    return kExitResult;
}

int Search(const CliOptions& options, UnitsDatabase& database, std::ostream& out) {
    const std::vector<SearchHit> hits = SearchUnits(database, Utf8ToCp1252(options.searchText));
    if (hits.empty()) {
        out << "no unit or category contains \"" << options.searchText << "\"\n";
        return kExitMessage;
    }
    for (const SearchHit& hit : hits) {
        if (hit.Unit.empty()) {
            out << '[' << Cp1252ToUtf8(hit.Category) << "]\n";
        } else {
            out << Cp1252ToUtf8(hit.Unit) << " [" << Cp1252ToUtf8(hit.Category) << ']'
                << SymbolsText(hit.Symbols) << '\n';
        }
    }
    return kExitResult;
}

// One conversion of the command line, or the values in every unit with --all.
int ConvertOnce(const CliOptions& options, Converter& converter, std::ostream& out,
                std::ostream& err) {
    const std::string quantity = Utf8ToCp1252(options.quantity);
    if (options.mode == CliOptions::Mode::Convert && options.to.empty() &&
        !converter.OutputSplit(Utf8ToCp1252(options.category), quantity) &&
        !converter.CompoundOutputSplit(quantity)) {
        err << "quantora-cli: " << kNothingToDo << '\n';
        return kExitUsage;
    }
    std::vector<std::string> to;
    for (const std::string& unit : options.to) {
        to.push_back(Utf8ToCp1252(unit));
    }
    const Outcome outcome =
        converter.Run(Utf8ToCp1252(options.category), quantity, Utf8ToCp1252(options.from), to,
                      options.mode == CliOptions::Mode::All);
    if (outcome.status == kExitUsage) {
        err << "quantora-cli: " << outcome.text << '\n';
    } else {
        out << outcome.text << '\n';
        for (const std::string& explanation : outcome.explanation) {
            out << explanation << '\n';
        }
    }
    return outcome.status;
}

} // namespace

int RunCli(const CliOptions& options, const ProgramFolder& folder, std::istream& in,
           std::ostream& out, std::ostream& err) {
    if (options.mode == CliOptions::Mode::Help) {
        out << UsageText();
        return kExitResult;
    }
    if (options.mode == CliOptions::Mode::Version) {
        out << "quantora-cli " << QUANTORA_VERSION << '\n';
        return kExitResult;
    }

    // The window's settings file, read only.
    SettingsRecord settings;
    LoadSettings(IniStore::ReadOnly(folder.SettingsPath()), settings);
    ApplyOptions(options, settings);

    UnitsDatabase database;
    if (!LoadCliDatabase(options, folder, settings, database, err)) {
        return kExitUsage;
    }
    Converter converter(database, settings, err);
    switch (options.mode) {
    case CliOptions::Mode::ExportPalm:
        return ExportPalm(options, settings, database, err);
    case CliOptions::Mode::List:
        return List(options, database, converter, out, err);
    case CliOptions::Mode::Search:
        return Search(options, database, out);
    case CliOptions::Mode::Batch:
        return RunBatch(converter, in, out);
    case CliOptions::Mode::Convert:
    case CliOptions::Mode::All:
        return ConvertOnce(options, converter, out, err);
    case CliOptions::Mode::Help:
    case CliOptions::Mode::Version:
        break;
    }
    return kExitResult;
}

} // namespace quantora
