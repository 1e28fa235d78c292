#pragma once

namespace quantora {

// The separators of the user's regional settings, as single code page 1252 bytes. The window
// fills this from the system locale and hands it to the formatter; the C library's locale is
// never consulted, so reading and writing numbers behave alike everywhere.
struct NumberLocale {
    char decimalSeparator = '.';
    char thousandsSeparator = ','; // '\0': no grouping
};

} // namespace quantora
