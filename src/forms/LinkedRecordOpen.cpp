#include "forms/LinkedRecordOpen.h"

#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "store/RecordLookup.h"

#include <cmath>

namespace korva {

// Stand-in: the record window is not built yet, so a link to a record the user may read opens
// nothing; a link to a missing or hidden record is reported as it will be.
void elsOpenLinkedRecord(const QString& link)
{
    const auto recordId = int32_t(mathClampLong(std::trunc(mathSafeVal(link, true))));
    if (!neRecordVisible(recordId))
        suMsgBox(txGetText(1180, 2), MsgBoxExclamation);
}

} // namespace korva
