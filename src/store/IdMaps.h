// The store's id maps: per element id its cache slot, its kind tag and whether the current
// user may read it. The caches and lookups that fill them build on these.
#pragma once

#include "common/IntMap.h"

#include <QHash>

#include <cstdint>

namespace korva {

// Which slot of the record or folder cache holds an element, by element id. Every read and save
// of a record looks its slot up, so the map is a hash: a sorted map's search cost several times
// as much once thousands of records are cached. It holds only the ids that have a slot.
class CacheSlotMap {
public:
    // The id's slot; -1 when it has none.
    int32_t slotOf(int32_t id) const { return m_slots.value(id, -1); }
    void set(int32_t id, int32_t slot) { m_slots.insert(id, slot); }
    void forget(int32_t id) { m_slots.remove(id); }
    void clear() { m_slots.clear(); }

private:
    QHash<int32_t, int32_t> m_slots;
};

} // namespace korva
