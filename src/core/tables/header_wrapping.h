#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

// The width of a text in the font the headers are printed in, in the layout's pixels. The
// window measures with a real font; tests pass a fixed width per character.
using TextWidth = std::function<int(std::string_view)>;

// A column header broken into lines.
struct WrappedHeader {
    std::vector<std::string> Lines;

    // The lines joined with single spaces, as a word-wrapping text field takes them.
    std::string Text() const;
    int LineCount() const { return static_cast<int>(Lines.size()); }
};

// Breaks a unit name into lines no wider than `width`, trimmed of spaces at both ends. A line
// ends before a space, "/", "\" or "(", or after ")", at the last such point that still fits.
// A piece without such a point that fits is hyphenated: as many characters as fit together
// with "-", and at least one character per line.
WrappedHeader WrapHeader(std::string_view name, int width, const TextWidth& textWidth);

// The height of a header field of `lines` lines of `textHeight` pixels each.
inline int HeaderHeight(int lines, int textHeight) {
    return lines * textHeight + 7;
}

} // namespace quantora
