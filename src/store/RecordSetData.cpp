#include "store/RecordSetData.h"

#include "store/FolderAccess.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"

namespace korva {

bool qeSetData(RecordData& record, int32_t fieldId, const QString& value, bool, const QString&)
{
    if (record.Id < 3 || record.NoAccess || qeFolderAccess(record.FolderId, -1, 0) < 2)
        return false;
    if (qeGetData(record, fieldId) == value)
        return true;
    int16_t position = -2;
    qePutData(record, fieldId, value, position);
    record.Changed = -1;
    if (!neRecBeingChanged(record.Id))
        gChangingRecs += QLatin1Char(' ') + QString::number(record.Id) + QLatin1Char(' ');
    return true;
}

} // namespace korva
