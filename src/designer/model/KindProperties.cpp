#include "designer/model/KindProperties.h"

namespace korva {

// Stand-in: the kind's frame is not filled.
void edLoadKindProperties() {}

// Stand-in: nothing is stored.
void edStoreKindProperties() {}

} // namespace korva
