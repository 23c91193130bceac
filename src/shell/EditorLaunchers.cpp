#include "shell/EditorLaunchers.h"

#include "net/DbAction.h"
#include "shell/ProgramGlobals.h"
#include "shell/WindowNotAvailable.h"
#include "store/UserRights.h"

namespace korva {

// Stand-in: the script designer is not built yet; the user is told so.
void suOpenScriptDesigner() { tellWindowNotAvailable(QStringLiteral("Script designer")); }

// Stand-in: makes the checks, then tells the user that the report-style designer is not built yet.
void suOpenPrintAreaEditor(int32_t)
{
    if (netRequireLocal(false) && neIsAdmin(true))
        tellWindowNotAvailable(QStringLiteral("Report styles"));
}

// Stand-in: makes the checks, then tells the user that the template editor is not built yet.
void suOpenTextOutputEditor(int16_t, int16_t, int16_t)
{
    if (netRequireLocal(false) && neIsAdmin(true))
        tellWindowNotAvailable(QStringLiteral("Text-output templates"));
}

// Stand-in: makes the checks, then tells the user that the saved-query editor is not built yet.
int32_t suOpenQueryEditor(int32_t, bool, const QString&, int32_t)
{
    if (suHasRight(0) && neIsAdmin(true))
        tellWindowNotAvailable(QStringLiteral("Saved queries"));
    return 0;
}

} // namespace korva
