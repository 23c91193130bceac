#include "shell/NoDatabaseState.h"

#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/UserMenus.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"
#include "store/CurrentUser.h"

namespace korva {

// Until the main window shows databases, the state is cleared (nobody logged in, no database
// open), the items that need a database are disabled and the database's own menus hidden.
void suShowNoDatabaseState()
{
    txWriteLogLine(QStringLiteral("No database open"));
    gCurUser = -1;
    gDbClosed = -1;
    suEnableDatabaseMenus(false);
    hideUserMenus();
}

} // namespace korva
