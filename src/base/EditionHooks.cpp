#include "base/EditionHooks.h"

#include "base/EditionLink.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"

namespace korva {

QIcon akGetAppIcon() { return QIcon(gProgram.appPath + QStringLiteral("icons/AAA.svg")); }

QString akGetEditionValue(const QString&) { return {}; }

void akAfterStartup() {}

QString akOnEvent(const QString& event, const QString& parameter)
{
    if (event == QLatin1String("designer"))
        editionLink().designerCommand(parameter);
    return {};
}

} // namespace korva
