#include "net/DbAction.h"

#include "net/DbChangeSend.h"
#include "net/NetMode.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"

namespace korva {

RecordData gNetNewRecord;

bool netSendDbAction(const QString& action)
{
    // No peer layer yet: the request is kept with the other messages and nobody answers it.
    gNetNewRecord = RecordData{};
    gNetSent << QStringLiteral("ACTN") + action;
    return false;
}

bool netRequireLocal(bool silent)
{
    if (gNetMode == 0)
        return true;
    if (!silent)
        suMsgBox(txGetText(1850, 2), MsgBoxExclamation);
    return false;
}

} // namespace korva
