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

// True when the id is in gChangingRecs (whole-word match).
bool neRecBeingChanged(int32_t recordId);
// True when every id is in gChangingRecs.
bool neAllBeingChanged(const std::vector<int32_t>& recordIds);
// Takes the id out of gChangingRecs.
void endRecordChange(int32_t recordId);
// Releases the record's lock: the last entry moves into its slot and the sharing window's
// client list is refreshed. False when none was held.
bool neUnlockRecord(int32_t recordId);

// Asks the sharing window to refresh its list of connected clients and their locks.
void neUpdateClientsList();
// Takes the record's lock for the user (by user id); false for an id of 0 or less or a record
// that is held already, by anybody.
[[nodiscard]] bool neLockRecord(int32_t userId, int32_t recordId);
// The user id holding the record, -1 when it is free.
int32_t neRecordLockHolder(int32_t recordId);
// Adds each id of the blank-separated id text to the list unless it is there.
void neAddIdsToList(QString& list, const QString& idText);

} // namespace korva
