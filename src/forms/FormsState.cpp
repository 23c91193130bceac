#include "forms/FormsState.h"

namespace korva {

FormsState gFormsState;

} // namespace korva
