// Until databases can be opened, no record is visible and no form is known.
#include "store/RecordLookup.h"

#include "store/RecordData.h"

namespace korva {

bool neRecordVisible(int32_t) { return false; }

bool neLoadQeRec(int32_t, RecordData&, bool, bool) { return false; }

QString qeFieldText(const RecordData& record, int32_t fieldId, bool, bool, const QString&)
{
    return fieldId == -7 ? QString::number(record.Id) : QString();
}

int16_t frFormIndex(int32_t) { return -1; }

} // namespace korva
