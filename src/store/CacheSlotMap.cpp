#include "store/CacheSlotMap.h"

namespace korva {

void CacheSlotMap::set(int32_t id, int32_t slot)
{
    if (slot < 0) {
        const auto found = m_blocks.find(blockOf(id));
        if (found == m_blocks.end() || found->slots[indexIn(id)] < 0)
            return;
        found->slots[indexIn(id)] = -1;
        if (--found->used == 0)
            m_blocks.erase(found);
        return;
    }
    Block& block = m_blocks[blockOf(id)];
    int32_t& held = block.slots[indexIn(id)];
    if (held < 0)
        ++block.used;
    held = slot;
}

} // namespace korva
