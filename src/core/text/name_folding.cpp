/*
 * Compares and normalises unit names in code page 1252 bytes, with three levels of folding.
 * FoldByte ignores only ASCII case. LowerCaseText also lowers the code page's accented capitals.
 * FoldAccentAndCase additionally strips accents to a base letter. Each fold maps one byte to one
 * byte, so a folded text keeps its length. That is why the equality tests can start by comparing
 * sizes.
 */
#include "core/text/name_folding.h"

#include "core/text/ascii.h"

#include <algorithm>

namespace quantora {
namespace {

// The result is unsigned, so bytes above 127 sort after every ASCII byte.
unsigned char FoldByte(char c) {
    return static_cast<unsigned char>(AsciiLower(c));
}

} // namespace

std::string FoldName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        c = static_cast<char>(FoldByte(c));
    }
    return folded;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldByte(x) == FoldByte(y);
           });
}

// Bytes are compared after ASCII folding. When one name is a prefix of the other, the shorter name
// comes first, so "km" sorts before "KM2" (−1).
int CompareFoldedNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldByte(a[i]);
        const unsigned char y = FoldByte(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

std::string LowerCaseText(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        const auto byte = static_cast<unsigned char>(c);
        // 0xC0..0xDE are the accented capitals, each 0x20 below its lower-case form. 0xD7 (×) is
        // not a letter and is left alone.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {
            c = static_cast<char>(byte + 0x10); // Š Œ Ž -> š œ ž
        } else if (byte == 0x9F) {
            c = static_cast<char>(0xFF); // Ÿ -> ÿ
        }
    }
    return lowered;
}

char FoldAccentAndCase(char c) {
    // The base letters of the lower-case letters 0xE0 to 0xFF of the code page; "-" keeps the
    // byte (æ, ð, ÷, þ, which have no base letter).
    static constexpr char kBase[] = "aaaaaa-ceeeeiiii-nooooo-ouuuuy-y";
    auto byte = static_cast<unsigned char>(c);
    // Lowering comes first, so a capital and its small letter reach the same base. For example, Å
    // (0xC5) becomes 0xE5 and then "a".
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        byte = static_cast<unsigned char>(byte + 0x20);
    }
    if (byte >= 0xE0) {
        // The table has 32 letters, one for each byte from 0xE0 to 0xFF. For example, ö (0xF6) is
        // index 22, which gives "o".
        const char base = kBase[byte - 0xE0];
        return base == '-' ? static_cast<char>(byte) : base;
    }
    switch (byte) {
    case 0x8A: // Š
    case 0x9A: // š
        return 's';
    case 0x8E: // Ž
    case 0x9E: // ž
        return 'z';
    case 0x8C: // Œ
        // Œ has no single base letter, so it folds to œ. The byte œ itself is returned unchanged
        // by the default case.
        return static_cast<char>(0x9C);
    case 0x9F: // Ÿ
        return 'y';
    default:
        return static_cast<char>(byte);
    }
}

std::string FoldAccentsAndCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = FoldAccentAndCase(c);
    }
    return folded;
}

// Both names must have the same length. "Ångström" and "ANGSTROM" match byte for byte after
// folding.
bool SameNameIgnoringAccents(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAccentAndCase(x) == FoldAccentAndCase(y);
           });
}

} // namespace quantora
