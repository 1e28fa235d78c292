#pragma once

#include "core/database/unit_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quantora {

// One category with its units in the user's current order.
struct CategoryRecord {
    std::string Name;
    std::uint8_t Custom = 0;
    std::uint8_t Hidden = 0;
    std::vector<UnitRecord> Units;
};

} // namespace quantora
