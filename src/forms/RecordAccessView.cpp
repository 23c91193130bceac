// Until record windows exist there is no access display to refresh, and a record's title is
// the value of its form's main field.
#include "forms/RecordAccessView.h"

#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"

namespace korva {

void frShowRecordAccess(int32_t, QWidget*) {}

QString frRecordTitleById(int32_t recordId)
{
    RecordData record;
    if (!neRecordVisible(recordId) || !neLoadQeRec(recordId, record, false, true))
        return {};
    for (int32_t i = 0; i < gFormCount; ++i)
        if (formAt(i).Id == record.FormId)
            return qeGetData(record, formAt(i).MainFieldId);
    return {};
}

} // namespace korva
