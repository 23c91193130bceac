// The records of the running text output, as formulas of its template see them.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

extern std::vector<int32_t> gOutputRecIds;
extern int32_t gOutputRecCount;
extern int32_t gOutputFormId;

} // namespace korva
