#include "core/tables/header_wrapping.h"

#include "core/text/ascii.h"

namespace quantora {
namespace {

// The length of the longest first line that ends at a break point and fits, or 0. The search
// goes from the left and stops at the first candidate that is too wide.
std::size_t BestBreak(std::string_view text, int width, const TextWidth& textWidth) {
    std::size_t best = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t point = text.find_first_of(" /\\()", from);
        std::size_t length = text.size();
        if (point != std::string_view::npos) {
            // A closing parenthesis stays with the line it closes.
            length = text[point] == ')' || point + 1 == text.size() ? point + 1 : point;
        }
        if (textWidth(text.substr(0, length)) > width) {
            return best;
        }
        // A break must leave something on both lines.
        if (length > 0 && length < text.size()) {
            best = length;
        }
        if (point == std::string_view::npos) {
            return best;
        }
        from = point + 1;
    }
}

} // namespace

std::string WrappedHeader::Text() const {
    std::string text;
    for (const std::string& line : Lines) {
        if (!text.empty()) {
            text += ' ';
        }
        text += line;
    }
    return text;
}

WrappedHeader WrapHeader(std::string_view name, int width, const TextWidth& textWidth) {
    WrappedHeader header;
    std::string_view rest = TrimSpaces(name);
    while (true) {
        if (rest.size() <= 1 || textWidth(rest) <= width) {
            header.Lines.emplace_back(rest);
            return header;
        }
        std::size_t length = BestBreak(rest, width, textWidth);
        if (length > 0) {
            // A line that ended before a space does not print the space.
            header.Lines.emplace_back(TrimSpaces(rest.substr(0, length)));
        } else {
            // No break point fits: as much of the word as fits with a hyphen.
            const int hyphen = textWidth("-");
            length = 1;
            while (length + 1 < rest.size() &&
                   textWidth(rest.substr(0, length + 1)) + hyphen <= width) {
                ++length;
            }
            header.Lines.push_back(std::string(rest.substr(0, length)) + '-');
        }
        rest = TrimSpaces(rest.substr(length));
    }
}

} // namespace quantora
