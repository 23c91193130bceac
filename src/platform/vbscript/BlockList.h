// A sequence that grows in blocks of a fixed size. Growing never moves what it holds, and
// each block is small enough that the allocator hands out the memory of blocks given back
// before, where one large array would be mapped fresh from the system each time it grows.
// Blocks given back wait among the thread's spares for the next list of the same kind.
#pragma once

#include "platform/vbscript/Spares.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace korva::vbscript {

template <typename T, size_t BlockSize = 512>
class BlockList {
public:
    BlockList() = default;
    BlockList(BlockList&& o) noexcept : m_blocks(std::move(o.m_blocks)), m_size(std::exchange(o.m_size, 0)) {}
    BlockList& operator=(BlockList&& o) noexcept
    {
        if (this != &o) {
            clear();
            m_blocks = std::move(o.m_blocks);
            m_size = std::exchange(o.m_size, 0);
        }
        return *this;
    }
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;
    ~BlockList() { clear(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T& operator[](size_t i) { return *at(i); }
    const T& operator[](size_t i) const { return *at(i); }
    T& back() { return *at(m_size - 1); }

    template <typename... Args>
    T& emplace_back(Args&&... args)
    {
        if (m_size == m_blocks.size() * BlockSize)
            m_blocks.push_back(newBlock()); // left unfilled
        T* slot = at(m_size);
        new (slot) T(std::forward<Args>(args)...);
        ++m_size;
        return *slot;
    }

    // Keeps the first n elements; the rest are destroyed, last first, and their blocks go to
    // the spares.
    void truncate(size_t n)
    {
        while (m_size > n)
            at(--m_size)->~T();
        for (size_t keep = (m_size + BlockSize - 1) / BlockSize; m_blocks.size() > keep; m_blocks.pop_back())
            Spares<BlockPtr>::give(std::move(m_blocks.back()), sizeof(Block), spareBytes);
    }
    void clear() { truncate(0); }

    // Moves the elements that keep() accepts up over the others, keeping their order, and
    // drops the rest.
    template <typename Keep>
    void compact(Keep keep)
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_size; ++i) {
            T& e = *at(i);
            if (!keep(e))
                continue;
            if (kept != i)
                *at(kept) = std::move(e);
            ++kept;
        }
        truncate(kept);
    }

    template <typename Fn>
    void forEach(Fn fn) const
    {
        for (size_t i = 0; i < m_size; ++i)
            fn(*at(i));
    }

    // The bytes of blocks the thread keeps at most for lists of this kind.
    static constexpr size_t spareBytes = size_t(16) << 20;

private:
    struct Block {
        alignas(T) unsigned char bytes[BlockSize * sizeof(T)];
    };
    using BlockPtr = std::unique_ptr<Block>;
    static BlockPtr newBlock()
    {
        BlockPtr b;
        if (!Spares<BlockPtr>::take(b, [](const BlockPtr&) { return true; }))
            b.reset(new Block);
        return b;
    }
    T* at(size_t i) const
    {
        return std::launder(reinterpret_cast<T*>(m_blocks[i / BlockSize]->bytes) + i % BlockSize);
    }

    std::vector<BlockPtr> m_blocks;
    size_t m_size = 0;
};

} // namespace korva::vbscript
