#include "forms/LinkedRecordChoice.h"

namespace korva {

// Stand-in: relation elements do not link chosen records yet; nothing changes.
void elsChooseLinkedRecords(int16_t, QWidget*, RecordData&, bool) { }

// Stand-in: relation elements do not create linked records yet; nothing changes.
void elsAddNewLinkedRecord(int16_t, QWidget*, RecordData&, bool) { }

} // namespace korva
