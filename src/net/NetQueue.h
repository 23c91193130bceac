// Network events: queued by the engine's notification, worked off by the main window's 1 ms
// timer, and handed one at a time to the code that handles them.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// One event as the engine reports it.
struct NetEventData {
    int32_t code = 0;
    int32_t clientId = 0;
    QString text;
    bool waitsMarked = false; // the waits it answers were marked while it waited in the queue
};

// Pairs the queue holds at most; an event that finds it full is logged and dropped.
constexpr int netQueueCapacity = 1025;

// Start-up set-up of sharing: empties the waits and the lock table, names the queue to the
// engine and makes the queue empty.
void netInit();
// Appends one event (its handle and its text's length); nothing else happens in the engine's
// notification.
void netQueueAdd(int32_t handle, int32_t textLength);
// Works the queue off for at most 0.4 s; returns at once while it runs already.
void netDrainQueue();
// When the main window unloads: events are no longer taken.
void netTerm();

// How many events wait in the queue.
int netQueueCount();
// Called when an event is queued, so that an idle drain timer can start again.
void netSetQueueWake(std::function<void()> wake);
// True while the queue is being worked off (an event is being handled).
bool netDraining();
// While an event is handled, the events queued behind it are not: a wait started meanwhile
// marks itself from them here. Each event marks waits once, here or when it is handled.
void netMarkWaitsFromQueue();

// The event of the handle: fetched ahead while it waited in the queue, else from the engine.
// False when the handle names no event.
bool netFetchEvent(int32_t handle, NetEventData& event);

// Seconds of a clock that never goes back (also across midnight), for time-outs and budgets.
double netMonotonicSeconds();

// The clock of the drain's time budget in seconds; tests replace it (an empty one restores the
// monotonic clock).
void netSetQueueClock(std::function<double()> clock);

// Empties the queue and forgets the events fetched ahead (tests, start-up).
void netClearQueue();

} // namespace korva
