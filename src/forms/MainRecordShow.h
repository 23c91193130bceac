// Showing a record in the main window's record form.
#pragma once

#include <cstdint>

namespace korva {

// 0-based index in gForms of the form last built in the main window; -1 when none.
extern int16_t gCurFormIndex;

// Shows the record in the main window; refuses ids below 4. The edition's "frSetRecord" event
// answering "1" ends it as shown.
bool frSetRecord(int32_t recordId, bool keepGridRow, bool skipFill, bool noFolderSwitch);

} // namespace korva
