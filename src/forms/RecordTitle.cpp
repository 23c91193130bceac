// Until forms have title elements and title templates, a record's title is the display text of
// its form's main field.
#include "forms/RecordTitle.h"

#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

namespace korva {

QString frRecordTitle(const RecordData& record)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return {};
    return qeFieldText(record, formAt(formIndex).MainFieldId, false, false, QString());
}

} // namespace korva
