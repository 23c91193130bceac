// What an opened database starts for its scripts: global and static variables, and the timers
// that run at opening.
#pragma once

namespace korva {

// The global variables named by the head, each "".
void neLoadGlobalVars();
// The static variables named by the head with their stored values ("svar_" + name); once per
// open database.
void neLoadStaticVars();
// Runs the enabled timers of "per" 0 allowed for the user's group, unless in no-scripts mode.
void neRunOpenTimers();

} // namespace korva
