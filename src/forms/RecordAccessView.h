// What a window shows of a record's access: read only, editable or being changed here; and the
// edit states of its elements, which follow the access level.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Shows the logged-in user's access to the record on the window (on the main window in its
// access label) and sets the edit states again when the level changed. A record the user may not
// read leaves the window: the main window shows the nearest readable record of its list, any
// other window closes.
void frShowRecordAccess(RecordData& record, QWidget* window);
// The same for the record with that id: the main window's current record, the script input
// record, or the record as stored.
void frShowRecordAccess(int32_t recordId, QWidget* window);

} // namespace korva
