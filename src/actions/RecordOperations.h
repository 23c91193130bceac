// The Record menu's operations on the records of the command: the shown record alone while the
// menu's Tag is "onlyone", otherwise the rows selected in the active grid.
#pragma once

namespace korva {

// Moves the records into the recycle bin; there, deletes them for good. silent asks nothing.
void pvDeleteSelectedRecords(bool silent);
// Clones the records into the current folder.
void pvCloneSelectedRecords();
// Moves the records out of the recycle bin back to the folders they came from.
void pvRestoreRecords();

} // namespace korva
