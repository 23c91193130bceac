#include "designer/model/FormProperties.h"

namespace korva {

// Stand-in: the form's section is not filled.
void edLoadFormProperties() {}

// Stand-in: nothing is stored.
void edStoreFormProperties() {}

} // namespace korva
