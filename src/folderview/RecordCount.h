// The record count on the folder information bar (RecNLab).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordCountFacts {
    bool unreadable = false;  // the user may not read the folder
    int32_t recordCount = 0;
    int32_t subFolderCount = 0;
    int32_t currentPlace = -1; // 0-based place of the current record in the folder; -1 none
    int32_t gridRows = 0;      // rows the record grid lists (fewer under a quick filter)
};

// "Records: 5/120(37), Folders: 3"; "Folders: 0" for a folder without records; the no-access
// text for an unreadable folder.
QString recordCountText(const RecordCountFacts& facts);

// Rewrites the label for the shown folder (red for a folder the user may not read).
void frUpdateRecordCount();

} // namespace korva
