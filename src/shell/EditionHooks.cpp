/*
 * Answers the edition's hooks with empty values, passing only the "designer" event on to
 * dmHandleCommand.
 */
#include "shell/EditionHooks.h"

#include "shell/DesignerEntry.h"
#include "shell/ProgramGlobals.h"

namespace korva {

QIcon akGetAppIcon()
{
    // Built once, at the first call, so gAppPath must be set before then.
    static const QIcon icon(gAppPath + QStringLiteral("icons/AAA.svg"));
    return icon;
}

QString akGetEditionValue(const QString&) { return {}; }

void akAfterStartup() {}

QString akOnEvent(const QString& event, const QString& parameter)
{
    if (event == QLatin1String("designer"))
        dmHandleCommand(parameter);
    return {};
}

} // namespace korva
