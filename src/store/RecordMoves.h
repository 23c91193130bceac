// Moving records from folder to folder.
#pragma once

#include <cstdint>

namespace korva {

// The field that keeps the folder a record was last moved from (decimal text).
inline constexpr int32_t fieldPreviousFolder = -27;

// Moves the records into the target folder for the acting user (index in gUsers; the
// program's own commands pass gCurUser). sourceId -1 takes each record's own folder: the list
// is moved as runs of consecutive records of one folder, stopping at the first run that fails.
// The user needs level 2 on both folders and on every record (gDatabase.accessRefused marks a
// refusal by level). Each moved record keeps its source in its previous-folder field; the main
// window's grid and folder display follow. True when moved; a client asks the server, whose
// answer is the result. Moving into the folder the records are in, or no records, is false.
[[nodiscard]] bool qeMoveRecords(const int32_t* ids, int32_t count, int32_t targetId, int32_t userIndex, int32_t sourceId);

} // namespace korva
