// The Record menu's operations on the records of the command: the shown record alone while the
// menu's Tag is "onlyone", otherwise the rows selected in the active grid.
#pragma once

namespace korva {

// Outside the recycle bin, moves the records into it (the result of the move); inside it,
// deletes them for good after asking, unless silent (true when they were handed on). Deleting
// for good needs a database that is neither served nor a server's client.
bool pvDeleteSelectedRecords(bool silent);
// Clones the records selected in the main grid (the shown record alone for "onlyone") into the
// current folder; false when none is selected or the clone failed.
bool pvCloneSelectedRecords();
// Moves the records selected in the main grid back to the folders they were last moved out of,
// run by run of one such folder, stopping at the first run that could not be moved; a run whose
// folder is gone gives a beep. Always false.
bool pvRestoreRecords();

} // namespace korva
