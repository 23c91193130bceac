// Waiting for a network answer: a sender adds its wait before it sends, then lets window events
// through until the answer arrives or the time runs out.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

// One request that expects an answer.
struct NetWait {
    int32_t id = 0;
    int32_t eventCode = 0;
    int32_t clientId = -1;   // the client the answer must come from; -1 any
    QString keyPrefix;       // the answer's text begins with it; "" matches any text
    float timeoutMs = 0;
    double startTime = 0;    // seconds of the wait clock, noted when the waiting begins
    bool done = false;
    QString answer;          // the whole text of the event that completed the wait
};

// Adds a wait for an event of the code from the client (-1 any) whose text begins with the key
// (an empty key matches any text). Answers the wait's id.
int32_t netWaitAdd(int32_t eventCode, const QString& keyPrefix, int32_t clientId, int32_t timeoutMs);

namespace NetWaitResult {
constexpr int16_t NoSuchWait = 0;
constexpr int16_t Done = 1; // the answer is in gNetLastAnswer
constexpr int16_t TimedOut = 2;
} // namespace NetWaitResult

// Waits once for the wait; the wait leaves the table either way. While an event is being
// handled (the receive queue's drain is running), the events queued behind it are looked at
// for the answer, since the queue is not worked off before the handling returns.
int16_t netWaitFor(int32_t waitId);

// Takes the wait out of the table without waiting (its request could not be sent).
void netWaitDrop(int32_t waitId);

// Whether the event answers the wait. A key that ends in a digit ends a sequence number, which
// must stand whole in the text: the wait for "ACTR1" is not answered by "ACTR12".
bool netWaitMatches(const NetWait& wait, int32_t eventCode, int32_t clientId, const QString& text);

// Marks every wait that the event satisfies (called for each event before it is handled).
void netMarkWaits(int32_t eventCode, int32_t clientId, const QString& text);

// Empties the waits table.
void netClearWaits();

} // namespace korva
