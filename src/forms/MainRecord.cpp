#include "forms/MainRecord.h"

#include "store/RecordData.h"
#include "store/RecordElement.h"

namespace korva {

bool frLeaveMainRecord(bool save)
{
    if (!save || gCurRecord.Id < 1 || !gCurRecord.Changed)
        return true;
    return neSaveQeRec(gCurRecord, -1);
}

} // namespace korva
