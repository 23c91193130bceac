#include "store/FormDef.h"

namespace korva {

std::array<FormDef, formSlots> gForms;

} // namespace korva
