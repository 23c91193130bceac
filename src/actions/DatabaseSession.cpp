#include "actions/DatabaseSession.h"

#include "actions/commands/SpecialCommand.h"
#include "base/CurrentUser.h"
#include "common/BeepLink.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/SessionLink.h"
#include "store/StoreState.h"

namespace korva {

bool pvCloseDatabase()
{
    if (pvRefuseCloseWhileScriptWaits())
        return false;
    if (!neSaveAll() || !neCloseDb())
        return false;
    sessionLink().showNoDatabaseState();
    return true;
}

void pvSwitchUser()
{
    const QString path = gDatabase.head.FilePath;
    if (path.isEmpty())
        return;
    // A refused close leaves the database open; opening it again would only beep.
    if (!pvCloseDatabase()) {
        beepLink().beep();
        return;
    }
    gStoreState.forceLogin = true;
    (void)neOpenDb(path, false, QString(), QString()); // a file that does not open says why
    gStoreState.forceLogin = false;
}

} // namespace korva
