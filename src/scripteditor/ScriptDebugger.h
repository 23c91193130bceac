// The debugger's stop: the shared script editor shows the stopped script in its debugger view
// until the user answers.
#pragma once

namespace korva {

// Shows the stop (the runner has left the variables in gDebugVars and the line in
// gDebugCurrentLine) and answers the user's choice, 1 Continue to 5 Stop. One stop at a time:
// a stop while another is shown, or while the shared editor is open for editing, answers
// Continue and is logged. A stop ended by closing the program answers Stop.
int pvShowDebugger();

} // namespace korva
