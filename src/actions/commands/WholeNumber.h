// Parameters read as whole numbers: report styles, saved queries, presets.
#pragma once

#include "common/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korva {

// The nearest whole number, halves to the even neighbour; beyond the 32-bit range the nearest
// end of it, which names no object.
inline int32_t wholeNumberOf(double value)
{
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(roundHalfEven(value), lowest, highest));
}

} // namespace korva
