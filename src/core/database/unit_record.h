#pragma once

#include <cstdint>
#include <string>

namespace quantora {

// One unit of a category. Factor is the size of one unit in the category's base unit (the
// unit whose Factor is 1); the special categories give it their own meaning.
struct UnitRecord {
    std::string Name;
    std::string ReferenceUnit; // the unit it was defined against in the custom-unit editor
    std::uint8_t Custom = 0;
    std::uint8_t Hidden = 0;
    long double Factor = 0;
    std::int32_t DefaultOrder = 0; // 1-based position in the category's default order
};

} // namespace quantora
