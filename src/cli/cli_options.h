#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quantora {

// What the command line asks for. Texts are as typed (UTF-8); the runner converts them.
struct CliOptions {
    enum class Mode { Convert, All, Batch, List, Search, ExportPalm, Help, Version };
    Mode mode = Mode::Convert;

    std::string category;
    std::string from;
    std::vector<std::string> to;
    std::string quantity;

    std::optional<std::string> listCategory;
    bool listSymbols = false; // --list CATEGORY shows each unit's symbols
    std::string searchText;
    std::string valuesFile;
    std::string namesFile;
    std::optional<std::uint16_t> palmVersion;
    std::optional<std::string> databaseFile;

    // Result options; unset ones keep the settings file's values.
    std::optional<std::int32_t> format; // ReNumber
    std::optional<std::int32_t> digits; // ReDeciPlace
    std::optional<std::int32_t> style;  // multiformat
    bool inputGauge = false;
    bool outputGauge = false;
    std::optional<bool> sorted; // GeSoUnit
    std::optional<bool> hidden; // showhidden
    bool explain = false;       // how each quantity was read, after its answer
};

// What a command line that asks for no conversion, list or export is told.
inline constexpr const char* kNothingToDo =
    "nothing to do: give -t/--to UNIT, --all, --batch, --list or --export-palm";

// The options, or the one-line reason why the command line is not understood.
struct ParsedCommandLine {
    CliOptions options;
    std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string UsageText();

} // namespace quantora
