/*
 * Looks up both units' factors in one category and returns their ratio as formatted text, leaving
 * the factors in the record for later use.
 */
#include "core/engine/factor_ratio_text.h"

#include "core/database/units_database.h"
#include "core/engine/result_formatter.h"

namespace quantora {

std::string FactorRatioText(UnitsDatabase& database, std::string_view category,
                            std::string_view unitA, std::string_view unitB,
                            const NumberLocale& locale, LastConversionRecord& last) {
    last.InputFactor = database.FindFactor(category, unitA);
    last.OutputFactor = database.FindFactor(category, unitB);
    ResultFormat format;
    format.locale = locale;
    // The ratio is input factor over output factor; factors 1000 and 1 give 1000.
    return FormatResult(last.InputFactor / last.OutputFactor, format, true);
}

} // namespace quantora
