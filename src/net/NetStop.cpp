#include "net/NetStop.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "net/NetState.h"
#include "net/ShareClient.h"
#include "net/ShareServer.h"
#include "store/NetMode.h"

namespace korva {

bool netStop()
{
    if (gNetMode == 1) {
        if (!gNetState.netClients.empty()
            && suMsgBox(glFillPlaceholder(txGetText(1850, 3), qlonglong(gNetState.netClients.size())),
                   MsgBoxYesNo | MsgBoxQuestion)
                != AnswerYes)
            return false;
        netShareStop();
    } else if (gNetMode == 2) {
        // On a client this is the only save of the shown record before a close: a record that
        // cannot be saved keeps the connection and the database open. A connection that ended
        // has nothing left to save to or to end.
        return netConnectionGone() || netDisconnect();
    }
    return true;
}

} // namespace korva
