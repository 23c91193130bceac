// The open-record pool: one shared copy of each record that windows, cell edits or running
// scripts hold, so that every holder reads and changes the same values; the record is
// committed when its last holder lets it go.
#pragma once

#include "store/RecordData.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace korva {

struct FolderInfo;

struct OpenRecSlot {
    int16_t InUse = 0;         // -1 while the slot holds a record
    RecordData Record;         // the shared copy: PoolSlot -1, OwnSlot this slot
    int16_t ShownInWindow = 0; // -1 when the first holder is a real window
    QPointer<QObject> Holder;  // the window that registered the record first
    int32_t HolderCount = 0;   // registrations not yet released
};

// Grown 20 slots past gOpenRecCount when fewer than 3 spare slots remain above it (clearing
// the caches leaves 11 free slots).
inline constexpr int32_t openRecGrowth = 20;
inline constexpr int32_t openRecLowSpare = 3;

// Slots taken at the front of gOpenRecs (the highest slot ever taken since clearing + 1). A
// release never lowers it; freed slots below it are reused.

// The record whose data a caller's record stands for: the pool's copy when it is a handle on
// a slot in use, else the record itself.
RecordData& pooledRecord(RecordData& record);
const RecordData& pooledRecord(const RecordData& record);

// The in-use slot holding the record id; -1 when none does.
int32_t findOpenRecordSlot(int32_t recordId);

// Enters the record into the pool, or counts one more holder when a slot holds it already;
// the record becomes a handle on the slot. Records with an Id of 0 or below, other than the
// script input record (-88), are left alone. A holder that is no window, or the splash
// window, marks the slot as not shown in a window.
void suRegisterOpenRecord(RecordData& record, QObject* holder);

// Counts one holder off. At zero holders the slot's record is committed unless noCommit, and
// the slot is freed unless keepSlot (which keeps it with one holder); a freed caller's record
// reads Id -1 and is no handle any more. A record that is no handle is left alone. False when
// the commit could not store the record: the caller still holds it, changes and all.
[[nodiscard]] bool suReleaseOpenRecord(RecordData& record, bool keepSlot, bool noCommit);

// Sets Count (as a 16-bit value) and sizes both value lists to indexes 0..count + 2, keeping
// the entries there.
void suResizeRecordValues(RecordData& record, int32_t count);
// Sizes RecordIds to indexes 0..count + 5, keeping the entries; RecordCount stays.
void suResizeFolderRecordList(FolderInfo& folder, int32_t count);

} // namespace korva
