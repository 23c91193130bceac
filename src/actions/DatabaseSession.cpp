#include "actions/DatabaseSession.h"

#include "actions/commands/SpecialCommand.h"
#include "platform/ui/Application.h"
#include "dialogs/NoDatabaseState.h"
#include "base/CurrentUser.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"

namespace korva {

bool pvCloseDatabase()
{
    if (pvRefuseCloseWhileScriptWaits())
        return false;
    if (!neSaveAll() || !neCloseDb())
        return false;
    suShowNoDatabaseState();
    return true;
}

void pvSwitchUser()
{
    const QString path = gDbPath;
    if (path.isEmpty())
        return;
    // A refused close leaves the database open; opening it again would only beep.
    if (!pvCloseDatabase()) {
        ui::Beep();
        return;
    }
    gForceLogin = true;
    neOpenDb(path, false, QString(), QString());
    gForceLogin = false;
}

} // namespace korva
