// Cloning records into a folder with copies of their stored files, and checking that the open
// copies of records may be saved before a bulk operation.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// The id of the last record made by qeCloneRecords.

// False when an open copy (a pool slot, freed slots included) of one of the first count ids
// fails the save checks of its form; the check has told the user. Nothing is stored.
[[nodiscard]] bool qeSaveOpenRecords(int32_t count, const std::vector<int32_t>& ids);
[[nodiscard]] bool qeSaveOpenRecord(int32_t recordId);

// Clones the first count records of the list into the target folder for the acting user
// (index in gUsers): values as they are (owner and creation stamps included) but no relation
// link lists and no editing marker, stored files and attachments copied, new counter numbers.
// The user must be able to change the target and read every source. True when the clones were
// made; a sharing client only sends the request and answers false.
[[nodiscard]] bool qeCloneRecords(int32_t count, const std::vector<int32_t>& ids, int32_t targetFolderId, int32_t userIndex,
    bool quiet);

} // namespace korva
