#include "shell/NewDatabaseLaunch.h"

#include "net/DbAction.h"
#include "shell/WindowNotAvailable.h"

namespace korva {

// Stand-in: makes the local-mode check, then tells the user that creating a database from the
// File menu is not built yet.
bool suCreateNewDatabase()
{
    if (netRequireLocal(false))
        tellWindowNotAvailable(QStringLiteral("New database"));
    return false;
}

} // namespace korva
