// Slowing down repeated wrong passwords at the sharing login, per connection and per login name.
#pragma once

#include <QString>

#include <cstdint>
#include <map>

namespace korva {

// After freeFailures wrong passwords under a key, the key waits before its next try: one second
// after the first failure beyond them, doubling with each further failure up to maxWaitMs. A
// success forgets the key. At most maxKeys keys are kept (names come from outside): past that
// the keys whose wait is over are forgotten first, then the oldest.
class LoginThrottle {
public:
    static constexpr int freeFailures = 3;
    static constexpr int64_t firstWaitMs = 1000;
    static constexpr int64_t maxWaitMs = 60000;
    static constexpr size_t maxKeys = 4096;

    // Milliseconds the key must still wait at nowMs; 0 when it may try now.
    int64_t waitMs(const QString& key, int64_t nowMs) const;
    // Notes a wrong password; answers the wait it imposes from now (0 while failures are free).
    int64_t noteFailure(const QString& key, int64_t nowMs);
    void forget(const QString& key);
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        int failures = 0;
        int64_t until = 0;
        uint64_t order = 0; // when it was last failed, to find the oldest
    };
    void makeRoom(int64_t nowMs);
    std::map<QString, Entry> m_entries;
    uint64_t m_nextOrder = 0;
};

} // namespace korva
