// The actions on the program's main window: closing the program, the help, and keeping the main
// window on top.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// Closes the main window and with it the program, unless the database refuses to close.
QString actExit(ActionContext& context);
// Opens the help at its contents.
QString actHelp(ActionContext& context);
// P1 "" or "ac1" toggles the main window's always-on-top state, "ac2" sets it, "ac3" clears it.
QString actTopmost(ActionContext& context);

// Enters them into the action language's command table (at start-up).
void installProgramWindowCommands();

} // namespace korva
