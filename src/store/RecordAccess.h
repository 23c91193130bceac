// Access of the logged-in user to records, and taking record locks.
#pragma once

#include <cstdint>

namespace korva {

// The access level 0..3 of a user (index in gUsers, -1 the logged-in one) on the record; with
// showMessage a level below 2 is told to the user.
int16_t qeRecordAccessById(int32_t recordId, bool showMessage, int32_t userIndex);

// Enters the pair into the lock table unless the record is held already.
void neLockRecord(int32_t userId, int32_t recordId);

} // namespace korva
