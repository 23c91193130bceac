// Which slot of the record or folder cache holds an element, by element id.
#pragma once

#include <QHash>

#include <array>
#include <climits>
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
    // The blocks kept at hand (below) lie in one map's own storage: a map copied or moved starts
    // without any.
    CacheSlotMap(const CacheSlotMap& other)
        : m_blocks(other.m_blocks)
        , m_highest(other.m_highest)
    {
    }
    CacheSlotMap(CacheSlotMap&& other) noexcept
        : m_blocks(std::move(other.m_blocks))
        , m_highest(other.m_highest)
    {
        other.letGo();
    }
    CacheSlotMap& operator=(const CacheSlotMap& other)
    {
        m_blocks = other.m_blocks;
        m_highest = other.m_highest;
        letGo();
        return *this;
    }
    CacheSlotMap& operator=(CacheSlotMap&& other) noexcept
    {
        m_blocks = std::move(other.m_blocks);
        m_highest = other.m_highest;
        letGo();
        other.letGo();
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
    // An id above every one given a slot (a new element's) has none to take out, and is not
    // looked for.
    void forget(int32_t id)
    {
        if (id <= m_highest)
            set(id, -1);
    }
    void clear()
    {
        m_blocks.clear();
        m_highest = INT32_MIN;
        letGo();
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

    // The two blocks found last are kept at hand, so that a run of ids is served without a
    // search also while a second run goes on beside it (a pass over more records than the cache
    // holds: the records read come in as the oldest go out). Adding or dropping a block may move
    // the others, and so may a change to storage shared with a copy (it is copied first): they
    // are let go then. A block at hand is changed through it only while the storage is the map's
    // alone.
    struct AtHand {
        int32_t number = 0;
        Block* block = nullptr;
    };
    Block* atHand(int32_t number) const
    {
        for (const AtHand& entry : m_atHand) {
            if (entry.block && entry.number == number)
                return entry.block;
        }
        return nullptr;
    }
    Block* keepAtHand(int32_t number, Block* block) const
    {
        m_atHand[size_t(m_older)] = {number, block};
        m_older ^= 1;
        return block;
    }
    void letGo() const { m_atHand = {}; }
    const Block* find(int32_t number) const
    {
        if (const Block* block = atHand(number))
            return block;
        const auto found = m_blocks.constFind(number);
        return found == m_blocks.cend() ? nullptr : keepAtHand(number, const_cast<Block*>(&*found));
    }

    QHash<int32_t, Block> m_blocks;
    int32_t m_highest = INT32_MIN; // the highest id given a slot since the map was last cleared
    mutable std::array<AtHand, 2> m_atHand{};
    mutable int m_older = 0; // the entry at hand to replace next
};

} // namespace korva
