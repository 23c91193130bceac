#include "store/CacheSlotMap.h"

namespace korva {

void CacheSlotMap::set(int32_t id, int32_t slot)
{
    if (!m_blocks.isDetached())
        m_last = nullptr;
    if (slot < 0) {
        const auto found = m_blocks.find(blockOf(id));
        if (found == m_blocks.end() || found->slots[indexIn(id)] < 0)
            return;
        found->slots[indexIn(id)] = -1;
        if (--found->used == 0) {
            m_blocks.erase(found);
            m_last = nullptr;
        }
        return;
    }
    auto found = m_blocks.find(blockOf(id));
    if (found == m_blocks.end()) {
        m_last = nullptr;
        found = m_blocks.emplace(blockOf(id));
    }
    int32_t& held = found->slots[indexIn(id)];
    if (held < 0)
        ++found->used;
    held = slot;
}

} // namespace korva
