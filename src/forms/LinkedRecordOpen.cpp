#include "forms/LinkedRecordOpen.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "dialogs/RecordEditor.h"
#include "query/CurrentFormWindow.h"
#include "store/RecordLookup.h"

#include <cmath>

namespace korva {

void elsOpenLinkedRecord(const QString& link)
{
    const auto recordId = int32_t(mathClampLong(std::trunc(mathSafeVal(link, true))));
    if (recordId <= 0 || !neRecordVisible(recordId)) {
        suMsgBox(txGetText(1180, 2), MsgBoxExclamation);
        return;
    }
    // The window the link was chosen on is the current one again once the record's window closes.
    QString size;
    suOpenRecordEditor(gCurFormWindow ? gCurFormWindow : mainWindowLink().window(), {recordId}, 1, 0, size);
}

} // namespace korva
