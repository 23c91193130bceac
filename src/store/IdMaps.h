// The store's id maps: per element id its cache slot, its kind tag and whether the current
// user may read it. The caches and lookups that fill them build on these.
#pragma once

#include "common/IntMap.h"
#include "store/CacheSlotMap.h"

namespace korva {

} // namespace korva
