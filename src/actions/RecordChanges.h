// The Record menu's changes to many records at once: the shown record alone while the menu's Tag
// is "onlyone", otherwise the rows selected in the active grid.
#pragma once

namespace korva {

// Copies one field's value of the shown record into all the records.
void pvEqualizeField();
// Edits the access levels of the records.
void pvSetRecordsAccess();
// Asks for a record type and changes the records to it.
void pvChangeRecordsForm();

} // namespace korva
