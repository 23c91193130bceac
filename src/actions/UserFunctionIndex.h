// Finding a user function of the open database by its id.
#pragma once

#include <cstdint>

namespace korva {

// The index of the user function among the first gUserFuncCount of gUserFuncs; -1 when none
// has the id.
int32_t suUserFunctionIndex(int32_t id);

} // namespace korva
