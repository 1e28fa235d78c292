/*
 * Converts a block of quantities line by line, each against the same chosen units, with a private
 * view and controller for a list conversion. The helpers split text at CR, LF or CRLF, join
 * results with CRLF, and pair quantities with results by tabs. ListConversion works on its own
 * copy of the settings with split off, on the rows given to SetUnits, and on a cache of answers
 * keyed by line text. The cache is emptied whenever the units change or it fills.
 */
#include "core/window/list_conversion.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_view.h"

#include <cmath>

namespace quantora {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // "a\n\nb" gives "a", "" and "b"; a final line break adds no empty line.
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // CRLF counts as one break, not two.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string ResultsText(const std::vector<std::string>& results) {
    std::string text;
    for (std::size_t line = 0; line < results.size(); ++line) {
        if (line > 0) {
            text += "\r\n";
        }
        text += results[line];
    }
    return text;
}

std::string QuantitiesAndResultsText(const std::vector<std::string_view>& quantities,
                                     const std::vector<std::string>& results) {
    std::string text;
    for (std::size_t line = 0; line < quantities.size(); ++line) {
        if (line > 0) {
            text += "\r\n";
        }
        // A blank quantity keeps its line break but gets no tab, so the following lines stay
        // aligned with their results.
        if (IsBlankLine(quantities[line])) {
            continue;
        }
        text += quantities[line];
        text += '\t';
        // Missing results leave the quantity followed by a lone tab.
        if (line < results.size()) {
            text += results[line];
        }
    }
    return text;
}

ListUnits ListUnitsOf(const ConversionView& view, UnitsDatabase& database,
                      std::string_view category) {
    ListUnits units;
    if (view.UnitCount() == 0) {
        return units;
    }
    units.input = view.InputUnitText(view.FirstSelectedInput());
    units.output = view.OutputUnitText(view.FirstSelectedOutput());
    // With several outputs, the one with the largest absolute factor is named. Ties keep the first
    // row because the test is strict, and the start at -1 lets a zero factor win.
    if (view.OutputSelectedCount() > 1) {
        long double largest = -1;
        for (int row = 0; row < view.UnitCount(); ++row) {
            if (!view.OutputSelected(row)) {
                continue;
            }
            std::string name = view.OutputUnitText(row);
            const long double size = std::fabs(database.FindFactor(category, name));
            if (size > largest) {
                largest = size;
                units.output = std::move(name);
            }
        }
    }
    return units;
}

ListConversion::ListConversion(UnitsDatabase& database, const SettingsRecord& settings,
                               std::string_view category, NumberLocale locale)
    : settings_(settings), controller_(database, settings_, view_, locale) {
    // One result per quantity: the value column of Show All Results has no place here.
    settings_.split = false;
    controller_.ChooseCategory(category);
}

void ListConversion::SetUnits(int inputRow, int outputRow) {
    const int count = view_.UnitCount();
    // A row outside the list becomes -1.
    inputRow_ = inputRow >= 0 && inputRow < count ? inputRow : -1;
    outputRow_ = outputRow >= 0 && outputRow < count ? outputRow : -1;
    outputRows_.clear();
    if (outputRow_ >= 0) {
        outputRows_.push_back(outputRow_);
    }
    // Cached answers depend on the units, so any change of units drops them.
    answers_.clear();
}

std::string ListConversion::Convert(std::string_view quantity) {
    if (IsBlankLine(quantity)) {
        return {};
    }
    std::string key(quantity);
    if (const auto known = answers_.find(key); known != answers_.end()) {
        return known->second;
    }
    // Each line starts from the chosen units: a line that names its own units ("5 ft") moves
    // the input selection as typing it in the window would, and the next line must not
    // inherit that.
    view_.SetQuantityText(key);
    std::string result = controller_.ConvertWith(inputRow_, outputRows_).Text;
    // The whole cache is dropped at kKeptAnswers rather than only its oldest entries.
    if (answers_.size() >= kKeptAnswers) {
        answers_.clear();
    }
    answers_.emplace(std::move(key), result);
    return result;
}

std::vector<std::string> ListConversion::ConvertText(std::string_view text) {
    std::vector<std::string> results;
    for (const std::string_view line : SplitLines(text)) {
        results.push_back(Convert(line));
    }
    return results;
}

} // namespace quantora
