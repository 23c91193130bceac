#include "exchange/ScriptSecrets.h"

#include "base/Log.h"
#include "exchange/ExchangeState.h"
#include "exchange/ScriptWalk.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NetMode.h"

namespace korva {

bool ieMoveClearScriptPasswords()
{
    if (gNetMode == 2)
        return false;
    gExchangeState.scriptWalkSecretsMoved = 0;
    engine::Batch batch;
    const bool foldersStored = ieScriptWalk(QStringLiteral("move_secrets"));
    if (gExchangeState.scriptWalkSecretsMoved == 0)
        return false;
    if (!(foldersStored && neSaveHead(gDbHead) && neSaveAllFR() && batch.commit()))
        txLogEvent(QStringLiteral("The scripts without their clear passwords could not be stored: ")
                + engine::lastError(),
            QStringLiteral("error"));
    // The current folder's copy takes the stored scripts, so that saving it does not write the
    // passwords back.
    if (gDatabase.curFolder.Id > 0) {
        FolderInfo stored;
        neLoadRoot(gDatabase.curFolder.Id, stored, true);
        if (stored.Unreadable == folderReadable)
            gDatabase.curFolder.Params = stored.Params;
    }
    return true;
}

} // namespace korva
