// Waiting while the program goes on: the event loop runs (timers, sockets and windows are
// served) until the time is over.
#pragma once

namespace korva {

// Runs the event loop for the milliseconds, then returns.
void runEventsFor(int milliseconds);

} // namespace korva
