// The open-record pool: one shared copy of each record that windows, cell edits or running
// scripts hold, so that every holder reads and changes the same values.
#pragma once

#include "store/RecordData.h"

#include <cstdint>
#include <vector>

class QObject;

namespace korva {

struct OpenRecSlot {
    int16_t InUse = 0;         // -1 while the slot holds a record
    RecordData Record;         // the shared copy: PoolSlot -1, OwnSlot this slot
    int16_t ShownInWindow = 0; // -1 when the first holder is a real window
    QObject* Holder = nullptr; // the window that registered the record first
    int32_t HolderCount = 0;   // registrations not yet released
};

extern std::vector<OpenRecSlot> gOpenRecs;
extern int32_t gOpenRecCount; // slots taken at the front of gOpenRecs

// The record whose data a caller's record stands for: the pool's copy when it is a handle on
// a slot in use, else the record itself.
RecordData& qePooledRecord(RecordData& record);
const RecordData& qePooledRecord(const RecordData& record);

// The in-use slot holding the record id; -1 when none does.
int32_t neFindOpenRecSlot(int32_t recordId);

} // namespace korva
