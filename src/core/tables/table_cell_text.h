#pragma once

#include <string>

namespace quantora {

// The notation of the numbers in a printed table (setting tableresultformat).
enum class TableResultFormat { General = 0, Scientific = 1 };

// Which way a table converts (setting tableconversionstyle).
enum class TableConversionStyle {
    RightAndUp = 0,  // a cell tells how many column units make one row unit
    DownAndLeft = 1, // a cell tells how many row units make one column unit
};

// The value in the cell of a row unit and a column unit, from their factors (the size of each
// unit in the category's base unit). A zero divisor gives an infinite or undefined value.
long double TableCellValue(long double rowFactor, long double columnFactor,
                           TableConversionStyle style);

// The text of a cell. Scientific shows eight significant digits and a two-digit exponent
// (2.4000000E01, 1.2500000E-02). General shows values from 1e-5 up to 1e10 in fixed notation
// cut to twelve characters without rounding at the cut and without trailing zeros (24,
// 0.0416666667, 123456789.5), and the others in exponent notation (1.0000000E10,
// 1.2345670E-06). `decimalSeparator` is the user's, as a code page 1252 byte.
std::string TableCellText(long double value, TableResultFormat format, char decimalSeparator);

} // namespace quantora
