// Network events: queued by the engine's notification, worked off by the main window's 1 ms
// timer, and handed one at a time to the code that handles them.
#pragma once

#include <cstdint>

namespace korva {

// Start-up set-up of sharing: empties the waits and the lock table, names the queue to the
// engine and makes the queue empty.
void netInit();
// Appends one event (its handle and its text's length); nothing else happens in the engine's
// notification.
void netQueueAdd(int32_t handle, int32_t textLength);
// Works the queue off for at most 0.4 s; returns at once while it runs already.
void netDrainQueue();
// Fetches and handles one event.
void netDispatchEvent(int32_t handle, int32_t textLength);
// When the main window unloads: events are no longer taken.
void netTerm();

} // namespace korva
