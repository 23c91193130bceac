// Putting the whole program back to its start: no database open, every setting and state at
// its start value.
#pragma once

namespace korva {

// Closes the open database file without asking and returns the open database's state and
// the program-wide state (settings, texts, log, windows' state, script runs) to their values
// at program start. The test main calls it before every test.
void resetProgram();

} // namespace korva
