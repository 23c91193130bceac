// Which slot of the record or folder cache holds an element, by element id.
#pragma once

#include <QHash>

#include <array>
#include <cstdint>
#include <utility>

namespace korva {

// Every read and save of a record looks its slot up, so a lookup must be cheap also with hundreds
// of thousands of records cached. Ids are kept in blocks of 16 neighbours found by a hash: ids
// mostly come in runs (a folder's records, one after another), so one block serves a run from the
// processor's cache, while a hash of single ids would miss it on every lookup. A block goes when
// its last id does, so scattered ids cost at most a block each.
class CacheSlotMap {
public:
    CacheSlotMap() = default;
    // The block kept at hand (below) lies in one map's own storage: a map copied or moved starts
    // without one.
    CacheSlotMap(const CacheSlotMap& other)
        : m_blocks(other.m_blocks)
    {
    }
    CacheSlotMap(CacheSlotMap&& other) noexcept
        : m_blocks(std::move(other.m_blocks))
    {
        other.m_last = nullptr;
    }
    CacheSlotMap& operator=(const CacheSlotMap& other)
    {
        m_blocks = other.m_blocks;
        m_last = nullptr;
        return *this;
    }
    CacheSlotMap& operator=(CacheSlotMap&& other) noexcept
    {
        m_blocks = std::move(other.m_blocks);
        m_last = nullptr;
        other.m_last = nullptr;
        return *this;
    }

    // The id's slot; -1 when it has none.
    int32_t slotOf(int32_t id) const
    {
        const Block* block = find(blockOf(id));
        return block ? block->slots[indexIn(id)] : -1;
    }
    // Gives the id its slot; a slot below 0 takes the id out.
    void set(int32_t id, int32_t slot);
    void forget(int32_t id) { set(id, -1); }
    void clear()
    {
        m_blocks.clear();
        m_last = nullptr;
    }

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

    // The block found last is kept at hand: a run of ids is served from it without a search.
    // Adding or dropping a block may move the others, and so may a change to storage shared with
    // a copy (it is copied first): it is let go then.
    const Block* find(int32_t number) const
    {
        if (m_last && m_lastNumber == number)
            return m_last;
        const auto found = m_blocks.constFind(number);
        if (found == m_blocks.cend())
            return nullptr;
        m_lastNumber = number;
        m_last = &*found;
        return m_last;
    }

    QHash<int32_t, Block> m_blocks;
    mutable const Block* m_last = nullptr;
    mutable int32_t m_lastNumber = 0;
};

} // namespace korva
