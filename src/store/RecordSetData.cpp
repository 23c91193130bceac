#include "store/RecordSetData.h"

#include "actions/RecordEditBegin.h"
#include "forms/FieldChange.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"

namespace korva {

bool qeSetData(RecordData& record, int32_t fieldId, const QString& value, bool noPropagation, const QString& reShow)
{
    // The place in the data the value goes to: the pool's copy when the record is a handle.
    int16_t position = qeFindField(pooledRecord(record), fieldId);
    if (position >= 0 && qeGetData(record, fieldId) == value)
        return true;
    if (!pvBeginRecordEdit(QString::number(record.Id)))
        return false;
    qePutData(record, fieldId, value, position);
    pooledRecord(record).Changed = -1;
    if (!noPropagation)
        frPropagateFieldChange(record, fieldId, reShow);
    return true;
}

} // namespace korva
