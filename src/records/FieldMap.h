// The field map of the mapping dialog between two forms: which field of the target form takes
// the values of each element of the source form.
#pragma once

#include "store/FormDef.h"

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int fieldMapSize = 2057;

// Entry 0 the source form, entry 1 the target form (copies).
extern std::array<FormDef, 2> gMapForms;
// The source and target are the same form: every field starts mapped to itself.
extern bool gFieldMapSameForm;
// For each element of the source form, in element order, the id of the target field that takes
// its values; 0 for none.
extern std::array<int32_t, fieldMapSize> gFieldMap;

} // namespace korva
