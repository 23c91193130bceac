/*
 * Keeps each block's count of used places in step with its slots, so that a block is dropped with
 * its last id.
 */
#include "store/CacheSlotMap.h"

#include <algorithm>

namespace korva {

void CacheSlotMap::set(int32_t id, int32_t slot)
{
    // Comes before any block is taken from hand: writing through a pointer into shared storage
    // would change the other map too.
    if (!m_blocks.isDetached())
        letGo();
    const int32_t number = blockOf(id);
    Block* block = atHand(number);
    if (!block) {
        const auto found = m_blocks.find(number);
        if (found != m_blocks.end())
            block = keepAtHand(number, &*found);
    }
    if (slot < 0) {
        if (!block || block->slots[indexIn(id)] < 0)
            return;
        block->slots[indexIn(id)] = -1;
        if (--block->used == 0) {
            m_blocks.remove(number);
            letGo();
        }
        return;
    }
    if (!block) {
        letGo();
        block = keepAtHand(number, &*m_blocks.emplace(number));
    }
    int32_t& held = block->slots[indexIn(id)];
    // Replacing a slot leaves the count alone.
    if (held < 0)
        ++block->used;
    held = slot;
    m_highest = std::max(m_highest, id);
}

} // namespace korva
