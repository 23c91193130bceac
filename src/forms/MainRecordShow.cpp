#include "forms/MainRecordShow.h"

#include "folderview/RecordCount.h"
#include "shell/EditionHooks.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"

namespace korva {

int16_t gCurFormIndex = -1;

// Until the main window's record form exists, showing a record makes it the current record.
bool frSetRecord(int32_t recordId, bool, bool, bool)
{
    if (recordId < 4)
        return false;
    if (akOnEvent(QStringLiteral("frSetRecord"), QString::number(recordId)) == QLatin1String("1"))
        return true;
    const bool shown = neLoadQeRec(recordId, gCurRecord, false, false);
    frUpdateRecordCount();
    return shown;
}

void frFocusFirstElement() {}

} // namespace korva
