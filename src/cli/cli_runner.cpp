#include "cli/cli_runner.h"

#include "cli/closest_names.h"
#include "core/database/database_file.h"
#include "core/database/database_storage.h"
#include "core/database/units_database.h"
#include "core/engine/conversion_controller.h"
#include "core/engine/memory_view.h"
#include "core/text/ascii.h"
#include "core/text/cp1252.h"
#include "core/text/name_folding.h"
#include "export/palm/palm_export.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "settings/ini_store.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"

#include <exception>
#include <istream>
#include <memory>
#include <ostream>
#include <unordered_map>
#include <vector>

namespace quantora {
namespace {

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
    std::string text; // UTF-8, without the final newline
    int status = kExitResult;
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

// One category ready to convert: its own settings (the current category is part of them),
// the window's lists in a MemoryView, and the conversion controller on them. Kept while the
// category is in use so that a batch fills each category's lists only once.
class CategorySession {
public:
    CategorySession(UnitsDatabase& database, const SettingsRecord& settings,
                    const std::string& category)
        : settings_(settings), controller_(database, settings_, view_) {
        controller_.ChooseCategory(category);
    }

    const std::vector<std::string>& Units() const { return view_.Units(); }
    int RowOf(const std::string& name) const { return controller_.FindUnit(name); }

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

private:
    Outcome Failure(const std::string& message) const {
        if (message.empty()) {
            return {"no result in the category \"" + Cp1252ToUtf8(settings_.AktualCate) + "\"",
                    kExitMessage};
        }
        return {Cp1252ToUtf8(message), kExitMessage};
    }

    SettingsRecord settings_;
    MemoryView view_;
    ConversionController controller_;
};

class Converter {
public:
    Converter(UnitsDatabase& database, const SettingsRecord& settings)
        : database_(database), settings_(settings), categories_(ShownCategoryNames(database)) {}

    const std::vector<std::string>& Categories() const { return categories_; }

    // Texts in code page 1252.
    Outcome Run(const std::string& category, const std::string& quantity, const std::string& from,
                const std::vector<std::string>& to, bool all) {
        CategorySession* session = Session(category);
        if (session == nullptr) {
            return UnknownName("category", category, categories_);
        }
        int inputRow = -1;
        if (!from.empty()) {
            inputRow = session->RowOf(from);
            if (inputRow < 0) {
                return UnknownName("unit", from, session->Units());
            }
        }
        std::vector<int> outputRows;
        for (const std::string& name : to) {
            const int row = session->RowOf(name);
            if (row < 0) {
                return UnknownName("unit", name, session->Units());
            }
            outputRows.push_back(row);
        }
        return session->Convert(quantity, inputRow, std::move(outputRows), all);
    }

    CategorySession* Session(const std::string& typed) {
        if (const auto known = sessions_.find(typed); known != sessions_.end()) {
            return known->second.get();
        }
        const int index = FindName(categories_, typed);
        if (index < 0) {
            return nullptr;
        }
        auto session = std::make_unique<CategorySession>(
            database_, settings_, categories_[static_cast<std::size_t>(index)]);
        CategorySession* result = session.get();
        sessions_.emplace(typed, std::move(session));
        return result;
    }

private:
    UnitsDatabase& database_;
    const SettingsRecord& settings_;
    std::vector<std::string> categories_;
    std::unordered_map<std::string, std::unique_ptr<CategorySession>> sessions_;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

int RunBatch(Converter& converter, std::istream& in, std::ostream& out) {
    int status = kExitResult;
    std::string line;
    for (;;) {
        // Before a read that may wait for the writer, the answers so far go out: a program
        // that writes one line and waits for its answer gets it. Input that is already there
        // is answered in one write.
        if (in.rdbuf()->in_avail() <= 0) {
            out.flush();
        }
        if (!std::getline(in, line)) {
            break;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (Trim(line, " \t").empty() || line.front() == '#') {
            out << '\n';
            continue;
        }
        const std::vector<std::string> fields = SplitTabs(Utf8ToCp1252(line));
        Outcome outcome;
        if (fields.size() < 4) {
            outcome = {"a batch line needs CATEGORY<TAB>QUANTITY<TAB>FROM<TAB>TO", kExitUsage};
        } else {
            const std::vector<std::string> to(fields.begin() + 3, fields.end());
            outcome = converter.Run(fields[0], fields[1], fields[2], to, false);
        }
        status = std::max(status, outcome.status);
        out << outcome.text << '\n';
    }
    out.flush();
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

void ApplyOptions(const CliOptions& options, SettingsRecord& settings) {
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
    if (options.databaseFile) {
        if (!ReadGivenDatabase(database, *options.databaseFile, err)) {
            return kExitUsage;
        }
        database.SetHideHidden(!settings.showhidden);
    } else {
        StreamPrompts prompts(err);
        if (LoadDatabase(database, folder, settings.showhidden, prompts) ==
            DatabaseLoad::EndProgram) {
            err << "quantora-cli: " << folder.ShippedFile(kDefaultFileName).string()
                << ": the default units database cannot be read\n";
            return kExitUsage;
        }
    }
    if (settings.GeSoCate) {
        database.SortCategoriesByName();
    }

    Converter converter(database, settings);
    switch (options.mode) {
    case CliOptions::Mode::ExportPalm:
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
    case CliOptions::Mode::List:
        if (options.listCategory) {
            CategorySession* session = converter.Session(Utf8ToCp1252(*options.listCategory));
            if (session == nullptr) {
                err << "quantora-cli: "
                    << UnknownName("category", Utf8ToCp1252(*options.listCategory),
                                   converter.Categories())
                           .text
                    << '\n';
                return kExitUsage;
            }
            for (const std::string& unit : session->Units()) {
                out << Cp1252ToUtf8(unit) << '\n';
            }
        } else {
            for (const std::string& category : converter.Categories()) {
                out << Cp1252ToUtf8(category) << '\n';
            }
        }
        return kExitResult;
    case CliOptions::Mode::Batch:
        return RunBatch(converter, in, out);
    case CliOptions::Mode::Convert:
    case CliOptions::Mode::All: {
        std::vector<std::string> to;
        for (const std::string& unit : options.to) {
            to.push_back(Utf8ToCp1252(unit));
        }
        const Outcome outcome =
            converter.Run(Utf8ToCp1252(options.category), Utf8ToCp1252(options.quantity),
                          Utf8ToCp1252(options.from), to, options.mode == CliOptions::Mode::All);
        if (outcome.status == kExitUsage) {
            err << "quantora-cli: " << outcome.text << '\n';
        } else {
            out << outcome.text << '\n';
        }
        return outcome.status;
    }
    case CliOptions::Mode::Help:
    case CliOptions::Mode::Version:
        break;
    }
    return kExitResult;
}

} // namespace quantora
