// Ending the program the one way: through the main window's close, as its close box does.
#pragma once

namespace korva {

// Closes the program through the main window (the event loop's end when none is loaded yet).
// An end asked for during start-up still ends the program once start-up is over.
void endProgram();

// True once the end was asked for: the event loop is not entered, or left.
bool programEnding();

// Forgets an end asked for (tests).
void resetProgramEnd();

} // namespace korva
