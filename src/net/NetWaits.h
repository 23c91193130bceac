// Waiting for a network answer: a sender adds its wait before it sends, then lets window events
// through until the answer arrives or the time runs out.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Adds a wait for an event of the code from the client (-1 any) whose text begins with the key
// (an empty key matches any text). Answers the wait's id.
int32_t netWaitAdd(int32_t eventCode, const QString& keyPrefix, int32_t clientId, int32_t timeoutMs);

namespace NetWaitResult {
constexpr int16_t NoSuchWait = 0;
constexpr int16_t Done = 1; // the answer is in gNetLastAnswer
constexpr int16_t TimedOut = 2;
} // namespace NetWaitResult

// Waits once for the wait; the wait leaves the table either way.
int16_t netWaitFor(int32_t waitId);

// Marks every wait that the event satisfies (called for each event before it is handled).
void netMarkWaits(int32_t eventCode, int32_t clientId, const QString& text);

// Empties the waits table.
void netClearWaits();

} // namespace korva
