#include "actions/DatabaseToolLaunchers.h"

#include "net/DbAction.h"
#include "shell/ProgramGlobals.h"
#include "shell/WindowNotAvailable.h"
#include "store/UserRights.h"

namespace korva {

// Stand-in: makes the checks, then tells the user that the outside-database dialog is not
// built yet; nothing is imported.
int32_t pvImportOutsideDb(const QString&, int32_t, bool)
{
    if (netRequireLocal(false) && suHasRight(1))
        tellWindowNotAvailable(QStringLiteral("Import from an outside database"));
    return 0;
}

// Stand-in: makes the check, then tells the user that the outside-database dialog is not built
// yet; nothing is exported.
int32_t pvExportOutsideDb(const QString&, int32_t, bool)
{
    if (suHasRight(1))
        tellWindowNotAvailable(QStringLiteral("Export to an outside database"));
    return 0;
}

// Stand-in: makes the checks, then tells the user that the database-properties dialog is not
// built yet.
void pvShowDatabaseProps(int16_t)
{
    if (neIsAdmin(true) && netRequireLocal(false))
        tellWindowNotAvailable(QStringLiteral("Database properties"));
}

// Stand-in: makes the checks, then tells the user that the toolbar editor is not built yet.
void pvEditToolbar(int16_t, int16_t)
{
    if (suHasRight(30) && neIsAdmin(true))
        tellWindowNotAvailable(QStringLiteral("User toolbar"));
}

} // namespace korva
