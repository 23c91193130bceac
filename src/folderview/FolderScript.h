// The action a folder runs whenever it is shown.
#pragma once

namespace korva {

struct VarStore;

// Runs the shown folder's "root_script" on the main window's record when its "root_script_run"
// reads as the number 1.
void frRunFolderScript(VarStore& vars);

} // namespace korva
