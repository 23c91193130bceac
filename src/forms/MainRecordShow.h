// Showing a record in the main window's record form.
#pragma once

#include <cstdint>

namespace korva {

// 0-based index in gForms of the form last built in the main window; -1 when none.
extern int16_t gCurFormIndex;

// Makes the record the main window's current record and shows it: the record left is saved
// first, the record's folder is shown when it is not the current one, its form is built when
// another is shown, and the record enters the history. False for ids below 4 and when the
// record left could not be saved; a record that is missing or that the user may not read is
// reported and the current folder shown again. keepGridRow leaves the grid's selection alone,
// skipFill leaves the controls as they are, noFolderSwitch shows the record in the current
// folder whatever its own.
bool frSetRecord(int32_t recordId, bool keepGridRow, bool skipFill, bool noFolderSwitch);

// Forgets the main window's form and record state (the program starts afresh).
void resetMainRecordState();

} // namespace korva
