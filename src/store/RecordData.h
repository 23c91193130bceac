// A record in memory, and the main window's current record.
#pragma once

#include <cstdint>

namespace korva {

struct RecordData {
    int32_t Id = -1;
    int32_t FolderId = 0;
    int32_t FormId = 0;
};

extern RecordData gCurRecord;

} // namespace korva
