/*
 * Counts wrong passwords per key and turns the count into a growing wait. noteFailure records the
 * time until which a key must wait, and waitMs measures what is left of it against the time the
 * caller passes in.
 */
#include "net/LoginThrottle.h"

#include <algorithm>

namespace korva {

int64_t LoginThrottle::waitMs(const QString& key, int64_t nowMs) const
{
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? 0 : std::max<int64_t>(0, it->second.until - nowMs);
}

int64_t LoginThrottle::noteFailure(const QString& key, int64_t nowMs)
{
    // Room is made only for a new key, so a known key keeps its count here.
    if (!m_entries.count(key))
        makeRoom(nowMs);
    Entry& entry = m_entries[key];
    entry.order = m_nextOrder++;
    ++entry.failures;
    // The 4th failure gives beyond = 1 and 1000 << 0 = 1 s; the 10th gives 1000 << 6 = 64 s, cut
    // to 60 s.
    const int beyond = entry.failures - freeFailures;
    if (beyond <= 0)
        return 0;
    // 1 s, 2 s, 4 s, ... : the shift stops well before it could overflow.
    const int64_t wait = std::min(maxWaitMs, firstWaitMs << std::min(beyond - 1, 16));
    entry.until = nowMs + wait;
    return wait;
}

void LoginThrottle::forget(const QString& key) { m_entries.erase(key); }

void LoginThrottle::makeRoom(int64_t nowMs)
{
    if (m_entries.size() < maxKeys)
        return;
    std::erase_if(m_entries, [nowMs](const auto& item) { return item.second.until <= nowMs; });
    while (m_entries.size() >= maxKeys)
        m_entries.erase(std::min_element(m_entries.begin(), m_entries.end(),
            [](const auto& a, const auto& b) { return a.second.order < b.second.order; }));
}

} // namespace korva
