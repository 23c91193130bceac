/*
 * Answers the edition's hooks: an icon from below the program path, "designer" events passed to
 * dmHandleCommand, and empty results for the rest.
 */
#include "dialogs/EditionHooks.h"

#include "base/Program.h"
#include "dialogs/DesignerEntry.h"
#include "base/ProgramGlobals.h"

namespace korva {

QIcon akGetAppIcon() { return QIcon(gProgram.appPath + QStringLiteral("icons/AAA.svg")); }

QString akGetEditionValue(const QString&) { return {}; }

void akAfterStartup() {}

QString akOnEvent(const QString& event, const QString& parameter)
{
    if (event == QLatin1String("designer"))
        dmHandleCommand(parameter);
    return {};
}

} // namespace korva
