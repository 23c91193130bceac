#include "store/FieldCache.h"

namespace korva {

void ieRebuildFieldCache() {}

} // namespace korva
