// Until databases can be opened, no record is visible.
#include "store/RecordLookup.h"

#include "store/RecordData.h"
#include "store/RecordValues.h"

namespace korva {

bool neRecordVisible(int32_t) { return false; }

QString qeFieldText(const RecordData& record, int32_t fieldId, bool, bool, const QString&)
{
    return fieldId == -7 ? QString::number(record.Id) : qeGetData(record, fieldId);
}

} // namespace korva
