#include "records/FieldMap.h"

namespace korva {

std::array<FormDef, 2> gMapForms;
bool gFieldMapSameForm = false;
std::array<int32_t, fieldMapSize> gFieldMap{};

} // namespace korva
