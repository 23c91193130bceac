// The sub-commands of the special command that act on the program's windows: closing the
// action's window from a script, finding a window by its title, the review pause on the main
// window, emptying the query results, the script walk that copies variables, and the editor of
// a field's choice list.
#pragma once

namespace korva {

// Enters them into the special command's table (at start-up).
void installSpecialWindowCommands();

} // namespace korva
