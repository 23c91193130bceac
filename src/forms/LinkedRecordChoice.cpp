#include "forms/LinkedRecordChoice.h"

namespace korva {

// Stand-in: relation elements do not link chosen records yet; nothing changes.
void elsChooseLinkedRecords(int16_t, QWidget*, RecordData&, bool) { }

// Stand-in: relation elements do not create linked records yet; nothing changes.
void elsAddNewLinkedRecord(int16_t, QWidget*, RecordData&, bool) { }

// Stand-in: unlinking, deleting and moving the grid's selected links are not built yet; nothing
// changes.
void elsUnlinkSelectedRecords(int16_t, QWidget*, RecordData&, bool) { }
void elsDeleteSelectedRecords(int16_t, QWidget*, RecordData&, bool) { }
void elsMoveSelectedLinks(int16_t, QWidget*, RecordData&, int32_t) { }

} // namespace korva
