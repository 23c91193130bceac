// The main window's current record (gCurRecord) as the input forms hold it: saving it and
// leaving it.
#pragma once

class QWidget;

namespace korva {

// Enters gCurRecord into the open-record pool for the main window; saving releases it again.
void holdMainRecord(QWidget* window);
// The pool was emptied under the main window (the database closed, the program starts afresh).
void forgetMainRecordHold();

// Saves the main window's current record: pending text edits are committed, the form's confirm
// action and the save checks run, and the record leaves the open-record pool (which stores it
// when it changed). keepRecord keeps it current and in the pool; reShowAccess shows its access
// state again. False when the record may not be saved or could not be stored: it then stays
// current with its changes.
bool frSaveMainRecord(bool reShowAccess, bool keepRecord);

// Ends a pending in-cell edit of a record grid and saves the current record; true when the main
// window may leave it.
bool frLeaveMainRecord(bool reShowAccess);
// Drops the unsaved changes of the current record and of a pending in-cell edit: both leave the
// open-record pool without a save (the database is closing without them).
void frDiscardMainRecord();

} // namespace korva
