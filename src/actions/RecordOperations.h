// The Record menu's operations on the records of the command: the shown record alone while the
// menu's Tag is "onlyone", otherwise the rows selected in the active grid.
#pragma once

namespace korva {

// Moves the records into the recycle bin; there, deletes them for good. silent asks nothing.
void pvDeleteSelectedRecords(bool silent);
// Clones the records into the current folder.
void pvCloneSelectedRecords();
// Copies one field's value of the shown record into all the records.
void pvEqualizeField();
// Edits the access levels of the records.
void pvSetRecordsAccess();
// Asks for a record type and changes the records to it.
void pvChangeRecordsForm();
// Moves the records out of the recycle bin back to the folders they came from.
void pvRestoreRecords();

} // namespace korva
