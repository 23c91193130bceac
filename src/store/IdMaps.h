// The store's id maps: per element id its cache slot, its kind tag and whether the current
// user may read it. The caches and lookups that fill them build on these.
#pragma once

#include "common/IntMap.h"

namespace korva {

extern IntMap& gCacheSlotMap;   // element id -> slot in the folder or record cache, -1 removed
extern IntMap& gElementKindMap; // element id -> kind tag, -1 unknown
extern IntMap& gRecVisibleMap;  // record id -> 1 readable, 0 not

} // namespace korva
