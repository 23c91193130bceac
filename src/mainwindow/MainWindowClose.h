// The program's end through the main window, and what the window remembers of its size.
#pragma once

#include <functional>

namespace korva {

// The shutdown the main window's close runs, whichever way it was asked for: remembers the
// window's geometry, saves and closes the open database (false, with nothing else done, when
// either refuses), writes the settings file, empties the folder tree, removes the run's
// temporary folder, unloads the other windows, closes the log and ends the program.
bool mainWindowShutdown();

// True once the shutdown ran through to its end in this process.
bool mainWindowShutdownRan();

// How the program ends once the shutdown is through; by default the event loop is left (at
// once, or as soon as it runs when the close came during start-up).
void setProgramEnd(std::function<void()> end);

} // namespace korva
