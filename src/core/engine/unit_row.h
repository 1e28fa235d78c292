#pragma once

#include "core/database/unit_record.h"

#include <cstdint>

namespace quantora {

// One row of the unit lists: the unit as it was when the lists were filled, whether it is a
// reciprocal unit of a reciprocal category, and its row in both lists.
struct UnitRow {
    UnitRecord unit;
    bool ReciprocalMark = false;
    std::int32_t RowIndex = 0;
};

} // namespace quantora
