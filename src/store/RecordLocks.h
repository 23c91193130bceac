// Record locks and the records this program instance has begun to change.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordLock {
    int32_t RecordId = 0;
    int32_t UserId = 0;
};

extern std::vector<RecordLock> gRecLocks;
extern int32_t gRecLockCount;
extern QString gChangingRecs; // blank-separated ids of the records being changed here

// True when the id is in gChangingRecs (whole-word match).
bool neRecBeingChanged(int32_t recordId);
// Takes the id out of gChangingRecs.
void neEndRecordChange(int32_t recordId);
// Releases the record's lock: the last entry moves into its slot. False when none was held.
bool neUnlockRecord(int32_t recordId);

} // namespace korva
