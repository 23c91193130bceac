// SIGTERM and SIGINT (a kill, Ctrl+C in the terminal) end the program the way closing its
// main window does, so the settings are saved, the database closed and the temporary folder
// removed.
#pragma once

namespace korva {

// Routes the two signals to endProgram() on the event loop; a second signal of the same kind,
// while the first is still being handled, ends the program at once as the system would.
// False when the routing could not be set up (the signals then keep the system's handling).
bool installShutdownSignals();

} // namespace korva
