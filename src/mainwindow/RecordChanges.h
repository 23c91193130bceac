// The Record menu's changes to many records at once: the shown record alone while the menu's Tag
// is "onlyone", otherwise the rows selected in the active grid.
#pragma once

namespace korva {

// Copies one field's value of the shown record into all the records, after the user chose the
// field and confirmed; the field's change action runs for each when the user asks for it.
void pvEqualizeField();
// Edits the access levels of the rows selected in the active grid, all of which need the user's
// full rights, and writes the edited levels into each of them.
void pvSetRecordsAccess();
// Asks for a record type and a field mapping and changes the records of the shown form to it;
// values of negative field ids (attachments, owner, access, stamps, links) stay.
void pvChangeRecordsForm();

} // namespace korva
