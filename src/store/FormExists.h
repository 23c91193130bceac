// Whether a record type exists in the open database.
#pragma once

#include <cstdint>

namespace korva {

bool neFormExists(int32_t formId);

} // namespace korva
