/*
 * Recognises reads that step through ids one by one and keeps elements fetched in advance for
 * them, in slots indexed by id minus the window's first id. noteRead finds the run and its
 * direction, startWindow empties the slots and fixes the range, hold fills them and take swaps the
 * bytes out again.
 */
#include "platform/engine/ElementReadAhead.h"

#include <algorithm>
#include <utility>

namespace korva::engine {

int32_t ElementReadAhead::noteRead(int32_t id)
{
    const int64_t step = int64_t(id) - m_last;
    m_last = id;
    if (step != 1 && step != -1) {
        m_run = 0;
        return 0;
    }
    // Reads of 5, 6 and 7 answer 0, 0 and 1; turning back to 6 starts a new run and answers 0.
    if (m_run == 0 || step != m_step) {
        m_step = int32_t(step);
        m_run = 1;
        return 0;
    }
    ++m_run;
    return m_step;
}

std::pair<int32_t, int32_t> ElementReadAhead::startWindow(int32_t id, int32_t step)
{
    clear();
    // A downward window ends at id: 100 gives 69 to 100. Near the bottom it is cut at 1, so 10
    // gives 1 to 32.
    const int64_t first = step > 0 ? int64_t(id) : std::max<int64_t>(1, int64_t(id) - window + 1);
    const int64_t last = std::min<int64_t>(INT32_MAX, first + window - 1);
    m_first = int32_t(first);
    return {m_first, int32_t(last)};
}

ElementReadAhead::Held* ElementReadAhead::at(int32_t id)
{
    if (m_first <= 0 || id < m_first || int64_t(id) - m_first >= window)
        return nullptr;
    return &m_held[size_t(id - m_first)];
}

bool ElementReadAhead::hold(int32_t id, int32_t kind, const char* bytes, qsizetype size)
{
    Held* held = at(id);
    if (!held)
        return true;
    if (m_bytes + size > maxBytes)
        return false;
    held->bytes.resize(0); // keeps the capacity
    held->bytes.append(bytes, size);
    held->kind = kind;
    held->present = true;
    m_bytes += size;
    return true;
}

bool ElementReadAhead::take(int32_t id, QByteArray& out, int32_t& kind)
{
    Held* held = at(id);
    if (!held || !held->present)
        return false;
    // A cursor's buffer grown by a large element is let go rather than kept here.
    if (out.capacity() > maxBytes)
        out = std::exchange(held->bytes, QByteArray());
    else
        out.swap(held->bytes);
    kind = held->kind;
    held->present = false;
    return true;
}

void ElementReadAhead::forget(int32_t id)
{
    if (Held* held = at(id))
        held->present = false;
}

void ElementReadAhead::clear()
{
    for (Held& held : m_held)
        held.present = false;
    m_first = 0;
    m_bytes = 0;
}

} // namespace korva::engine
