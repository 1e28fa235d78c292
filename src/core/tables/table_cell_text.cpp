#include "core/tables/table_cell_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace quantora {
namespace {

// The C library's locale never changes a table's numbers: the separator is put in at the end.
std::string Chars(long double value, std::chars_format notation, int decimals) {
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, notation, decimals);
    return std::string(buffer, result.ptr);
}

// A number in exponent notation with seven decimals, the exponent with its sign and at least
// three digits: 2.4000000E+001. The rules of each notation then shorten the exponent.
struct ExponentText {
    std::string mantissa; // "-2.4000000"
    char sign = '+';      // of the exponent
    std::string digits;   // "001"
};

ExponentText ToExponent(long double value) {
    const std::string text = Chars(value, std::chars_format::scientific, 7);
    const std::size_t e = text.find('e');
    ExponentText result;
    result.mantissa = text.substr(0, e);
    result.sign = text[e + 1];
    result.digits = text.substr(e + 2);
    result.digits.insert(0, result.digits.size() < 3 ? 3 - result.digits.size() : 0, '0');
    return result;
}

void DropLeadingZero(ExponentText& number) {
    if (number.digits.size() > 1 && number.digits.front() == '0') {
        number.digits.erase(0, 1);
    }
}

std::string Joined(const ExponentText& number, bool withPlus) {
    std::string text = number.mantissa + 'E';
    if (number.sign == '-' || withPlus) {
        text += number.sign;
    }
    return text + number.digits;
}

// Fixed notation with ten decimals, cut to twelve characters (no rounding at the cut), then
// trailing zeros and a bare decimal point taken off. The value is first rounded to fifteen
// significant digits: factors such as 1e-6 are not exact in binary, and without this the cut
// would turn a kilometre into 999999999.99 micrometres.
std::string ShortFixed(long double value) {
    const std::string rounded = Chars(value, std::chars_format::scientific, 14);
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), value);
    std::string text = Chars(value, std::chars_format::fixed, 10);
    text.resize(std::min<std::size_t>(text.size(), 12));
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

} // namespace

long double TableCellValue(long double rowFactor, long double columnFactor,
                           TableConversionStyle style) {
    return style == TableConversionStyle::RightAndUp ? rowFactor / columnFactor
                                                     : columnFactor / rowFactor;
}

std::string TableCellText(long double value, TableResultFormat format, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    std::string text;
    const long double magnitude = std::fabs(value);
    const bool exponent =
        format == TableResultFormat::Scientific || magnitude >= 1e10L || magnitude < 1e-5L;
    if (exponent) {
        ExponentText number = ToExponent(value);
        DropLeadingZero(number);
        // Small General values keep the exponent's sign whatever it is; only zero has a "+".
        const bool keepPlus = format == TableResultFormat::General && magnitude < 1e-5L;
        text = Joined(number, keepPlus);
    } else {
        text = ShortFixed(value);
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text[point] = decimalSeparator;
    }
    return text;
}

} // namespace quantora
