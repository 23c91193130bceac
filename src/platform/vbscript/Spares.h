// Memory a thread gave back, kept for its next use of the same kind up to a bound of bytes.
// Handed back to the allocator, a large run of it at the top of the heap goes back to the
// system, and the next structure of that size (a script making a dictionary in each call)
// has every page faulted in afresh.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace korva::vbscript {

// Item is a movable owner of memory (a unique_ptr, a vector); each kind has a pool of its own
// in each thread.
template <typename Item>
class Spares {
public:
    // Keeps the item when it fits under the bound; else the caller keeps it (and frees it).
    // Never throws: the destructors that give memory back call it.
    static void give(Item&& item, size_t bytes, size_t bound)
    {
        if (gone())
            return;
        Pool& p = pool();
        if (p.bytes + bytes > bound)
            return;
        try {
            p.items.push_back({std::move(item), bytes});
        } catch (const std::bad_alloc&) {
            return; // the item went into the entry that failed, and is freed with it
        }
        p.bytes += bytes;
    }
    // Moves the most recently kept item that fits() accepts into out; false when none does.
    template <typename Fits>
    static bool take(Item& out, Fits fits)
    {
        if (gone())
            return false;
        Pool& p = pool();
        for (size_t i = p.items.size(); i-- > 0;) {
            if (!fits(p.items[i].item))
                continue;
            out = std::move(p.items[i].item);
            p.bytes -= p.items[i].bytes;
            p.items.erase(p.items.begin() + std::ptrdiff_t(i));
            return true;
        }
        return false;
    }
    static size_t keptBytes() { return gone() ? 0 : pool().bytes; }

private:
    struct Kept {
        Item item;
        size_t bytes;
    };
    struct Pool {
        Pool() = default;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        ~Pool() { gone() = true; }
        std::vector<Kept> items;
        size_t bytes = 0;
    };
    static Pool& pool()
    {
        thread_local Pool p;
        return p;
    }
    // Set when the thread's pool is destroyed: a structure that outlives it (one destroyed
    // later at the thread's end) drops its memory as usual. A plain flag, readable to the end.
    static bool& gone()
    {
        thread_local bool g = false;
        return g;
    }
};

} // namespace korva::vbscript
