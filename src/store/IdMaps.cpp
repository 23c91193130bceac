/*
 * Defines the id maps once, for the whole program to share.
 */
#include "store/IdMaps.h"

namespace korva {

IntMap gCacheSlotMap;
IntMap gElementKindMap;
IntMap gRecVisibleMap;

} // namespace korva
