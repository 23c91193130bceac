#include "forms/RecordTitle.h"

#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/ValueType.h"

namespace korva {

// Stand-in: a record's title is the display text of its form's main field, until title templates
// are read.
QString frRecordTitle(const RecordData& record)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return {};
    return qeFieldText(record, formAt(formIndex).MainFieldId, false, false, QString());
}

QString frRecordTitleById(int32_t recordId)
{
    RecordData record;
    if (!neRecordVisible(recordId) || !neLoadQeRec(recordId, record, false, true))
        return {};
    return frRecordTitle(record);
}

} // namespace korva
