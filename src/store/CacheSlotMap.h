// Which slot of the record or folder cache holds an element, by element id.
#pragma once

#include <QHash>

#include <array>
#include <cstdint>

namespace korva {

// Every read and save of a record looks its slot up, so a lookup must be cheap also with hundreds
// of thousands of records cached. Ids are kept in blocks of 16 neighbours found by a hash: ids
// mostly come in runs (a folder's records, one after another), so one block serves a run from the
// processor's cache, while a hash of single ids would miss it on every lookup. A block goes when
// its last id does, so scattered ids cost at most a block each.
class CacheSlotMap {
public:
    // The id's slot; -1 when it has none.
    int32_t slotOf(int32_t id) const
    {
        const auto found = m_blocks.constFind(blockOf(id));
        return found == m_blocks.cend() ? -1 : found->slots[indexIn(id)];
    }
    // Gives the id its slot; a slot below 0 takes the id out.
    void set(int32_t id, int32_t slot);
    void forget(int32_t id) { set(id, -1); }
    void clear() { m_blocks.clear(); }

private:
    static constexpr int blockBits = 4;
    struct Block {
        Block() { slots.fill(-1); }
        std::array<int32_t, 1 << blockBits> slots;
        int32_t used = 0;
    };
    // The block and the place in it: together they are the id (two's complement, also below 0).
    static int32_t blockOf(int32_t id) { return id >> blockBits; }
    static int indexIn(int32_t id) { return id & ((1 << blockBits) - 1); }

    QHash<int32_t, Block> m_blocks;
};

} // namespace korva
