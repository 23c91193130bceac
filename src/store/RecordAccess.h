// Access levels of records for a user (0 none, 1 read, 2 change, 3 full): from the owner and
// the record's own group levels, else its folder's level; a record another user holds is read
// only.
#pragma once

#include <cstdint>

namespace korva {

struct RecordData;

// The script input record, which every user may change.
inline constexpr int32_t scriptInputRecordId = -88;

// The level of the user (index in gUsers, -1 the logged-in user) on the record. A stub (form id
// below 0) is loaded in full first. folderLevel -1 computes the folder's level. With
// showMessage a level below 2 is explained to the user.
int16_t qeRecordAccess(RecordData& record, bool showMessage, int32_t userIndex, int16_t folderLevel);
int16_t qeRecordAccessById(int32_t recordId, bool showMessage, int32_t userIndex);

// True when the logged-in user may change the record (level 2 or more); otherwise, unless
// quiet, the user is told.
[[nodiscard]] bool qeCanEditRecord(RecordData& record, bool quiet);

} // namespace korva
