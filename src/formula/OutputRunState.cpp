/*
 * Defines the shared state, which starts with no records and zeros.
 */
#include "formula/OutputRunState.h"

namespace korva {

std::vector<int32_t> gOutputRecIds;
int32_t gOutputRecCount = 0;
int32_t gOutputFormId = 0;

} // namespace korva
