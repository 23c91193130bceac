#include "shell/NoDatabaseState.h"

#include "shell/Log.h"
#include "shell/ProgramGlobals.h"
#include "store/CurrentUser.h"

namespace korva {

// Until the main window shows databases, only the state is cleared: nobody logged in, no
// database open.
void suShowNoDatabaseState()
{
    txWriteLogLine(QStringLiteral("No database open"));
    gCurUser = -1;
    gDbClosed = -1;
}

} // namespace korva
