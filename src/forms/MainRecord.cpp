#include "forms/MainRecord.h"

#include "forms/MainRecordShow.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

namespace korva {

bool frLeaveMainRecord(bool save)
{
    if (!save || gCurRecord.Id < 1 || !gCurRecord.Changed)
        return true;
    return neSaveQeRec(gCurRecord, -1);
}

// Stand-in: the record's confirm action and its form's checks come with the record form; the
// record is stored and shown again.
bool frSaveMainRecord(bool refresh, bool)
{
    if (!frLeaveMainRecord(true))
        return false;
    if (refresh && gCurRecord.Id > 3)
        frSetRecord(gCurRecord.Id, true, false, true);
    return true;
}

} // namespace korva
