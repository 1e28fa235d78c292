#include "core/text/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace quantora {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// The byte for a code point, or -1 when the code page has none.
int ByteFor(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at text[pos], advancing pos. Returns -1 for a malformed
// sequence (pos then moves past one byte).
long DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return -1;
    }
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    pos += static_cast<std::size_t>(extra) + 1;
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return -1;
    }
    return static_cast<long>(cp);
}

// Where the run of ASCII bytes that starts at `pos` ends.
std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
    // Eight bytes at a time while no high bit is set.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    while (pos + 8 <= text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if ((word & kHighBits) != 0) {
            break;
        }
        pos += 8;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

// Appends the code page 1252 text of `text` to `out` (when given). A character without a byte
// becomes '?' when `replace` is set; otherwise the conversion stops there and returns false.
bool ConvertUtf8(std::string_view text, std::string* out, bool replace) {
    if (out != nullptr) {
        out->reserve(out->size() + text.size());
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Runs of ASCII go over as they are, in one piece.
        const std::size_t run = AsciiRunEnd(text, pos);
        if (out != nullptr) {
            out->append(text.substr(pos, run - pos));
        }
        pos = run;
        if (pos == text.size()) {
            break;
        }
        const long cp = DecodeUtf8(text, pos);
        const int byte = cp < 0 ? -1 : ByteFor(static_cast<char32_t>(cp));
        if (byte < 0 && !replace) {
            return false;
        }
        if (out != nullptr) {
            *out += byte < 0 ? '?' : static_cast<char>(byte);
        }
    }
    return true;
}

bool IsAscii(std::string_view text) {
    return AsciiRunEnd(text, 0) == text.size();
}

} // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    if (IsAscii(text)) {
        return std::string(text); // the common case: nothing to convert
    }
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    if (IsAscii(text)) {
        return std::string(text);
    }
    std::string out;
    ConvertUtf8(text, &out, true);
    return out;
}

void Utf8ToCp1252(std::string_view text, std::string& out) {
    out.clear();
    ConvertUtf8(text, &out, true);
}

std::optional<std::string> Utf8ToCp1252IfItFits(std::string_view utf8) {
    std::string out;
    if (!ConvertUtf8(utf8, &out, false)) {
        return std::nullopt;
    }
    return out;
}

bool FitsCp1252(std::string_view utf8) {
    return ConvertUtf8(utf8, nullptr, false);
}

} // namespace quantora
