#include "exchange/ScriptSecrets.h"

#include "base/Log.h"
#include "common/ParamString.h"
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

namespace {

const QString foldersWalkedKey = QStringLiteral("secrets_folders_walked");

} // namespace

bool ieFileFoldersWalked() { return ParGet(gDbHead.Params, foldersWalkedKey) == QLatin1String("1"); }

bool ieMoveClearScriptPasswords()
{
    if (gNetMode == 2)
        return false;
    const bool wholeFile = !ieFileFoldersWalked();
    gExchangeState.scriptWalkSecretsMoved = 0;
    engine::Batch batch;
    const bool foldersStored = ieScriptWalk(QStringLiteral("move_secrets"));
    const bool moved = gExchangeState.scriptWalkSecretsMoved != 0;
    const bool markWalked = wholeFile && foldersStored;
    if (!moved && !markWalked)
        return false;
    if (markWalked)
        ParSet(gDbHead.Params, foldersWalkedKey, QStringLiteral("1"));
    const bool kept = foldersStored && neSaveHead(gDbHead) && (!moved || neSaveAllFR()) && batch.commit();
    // A mark that could not be stored only makes the next open walk the whole file again.
    if (!moved)
        return false;
    if (!kept)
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
