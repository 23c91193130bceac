// Deleting records from their folder for good.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct FolderInfo;
struct RecordData;

// Deletes the first count records of ids from the folder: record windows showing them close,
// their open copies are dropped, their rows leave the main window's grids and the relation grids,
// and their elements, their stored files and the folder are written in one transaction. Unless
// skipSaving, the open copies must pass their save checks first. Every record must exist and be
// readable and, unless skipAccessCheck, give the user full rights; otherwise nothing is deleted
// (false). A sharing client asks its server instead; mirrorOnly (a client applying the server's
// deletion) touches only the pool, caches and views. The progress display is hidden on every way
// out. current is the main window's record.
bool pvDeleteRecords(RecordData& current, QWidget* window, FolderInfo& folder, int32_t count,
    const std::vector<int32_t>& ids, bool skipAccessCheck, bool mirrorOnly, bool skipSaving);

} // namespace korva
