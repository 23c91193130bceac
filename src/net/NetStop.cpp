#include "net/NetStop.h"

#include "common/TextHelpers.h"
#include "store/NetMode.h"
#include "net/NetState.h"
#include "net/ShareClient.h"
#include "net/ShareServer.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"

namespace korva {

bool netStop()
{
    if (gNetMode == 1) {
        if (!gNetClients.empty()
            && suMsgBox(glFillPlaceholder(txGetText(1850, 3), qlonglong(gNetClients.size())), MsgBoxYesNo | MsgBoxQuestion)
                   != AnswerYes)
            return false;
        netShareStop();
    } else if (gNetMode == 2) {
        // On a client this is the only save of the shown record before a close: a record that
        // cannot be saved keeps the connection and the database open.
        return netDisconnect();
    }
    return true;
}

} // namespace korva
