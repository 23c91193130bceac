#include "store/RecordSetData.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"

namespace korva {

bool qeSetData(RecordData& record, int32_t fieldId, const QString& value, bool noPropagation, const QString& reShow)
{
    // The record may be a handle on an open-record pool slot: the field is looked up in the data
    // it stands for, whose layout its own copy need not share.
    if (qeFindField(pooledRecord(record), fieldId) >= 0 && qeGetData(record, fieldId) == value)
        return true;
    if (!scriptLink().beginRecordEdit(QString::number(record.Id)))
        return false;
    int16_t position = -2;
    qePutData(record, fieldId, value, position);
    // A full record takes no new value: said, and not taken for stored.
    if (position == -1 && !value.isEmpty() && qeFindField(pooledRecord(record), fieldId) < 0) {
        suMsgBox(txGetText(6584, 0), MsgBoxExclamation);
        return false;
    }
    pooledRecord(record).Changed = -1;
    if (!noPropagation)
        recordViewLink().propagateFieldChange(record, fieldId, reShow);
    return true;
}

} // namespace korva
