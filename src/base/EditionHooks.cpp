/*
 * Answers the edition hooks with fixed results: an icon from the program's folder and empty texts,
 * while the "designer" event is passed on to the edition link.
 */
#include "base/EditionHooks.h"

#include "base/EditionLink.h"
#include "base/ProgramGlobals.h"

namespace korva {

QIcon akGetAppIcon() { return QIcon(gAppPath + QStringLiteral("icons/AAA.svg")); }

QString akGetEditionValue(const QString&) { return {}; }

void akAfterStartup() {}

QString akOnEvent(const QString& event, const QString& parameter)
{
    if (event == QLatin1String("designer"))
        editionLink().designerCommand(parameter);
    return {};
}

} // namespace korva
