#pragma once

#include "core/engine/last_conversion_record.h"
#include "core/engine/number_locale.h"

#include <string>
#include <string_view>

namespace quantora {

class UnitsDatabase;

// The size of unit A in units B, in the automatic notation whatever the user's result format,
// as the unit editors show it. Both factors are also left in `last` as input and output factor.
std::string FactorRatioText(UnitsDatabase& database, std::string_view category,
                            std::string_view unitA, std::string_view unitB,
                            const NumberLocale& locale, LastConversionRecord& last);

} // namespace quantora
