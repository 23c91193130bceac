#include "store/OpenScripts.h"

#include "store/Timers.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "base/MainWindowLink.h"
#include "store/ScriptLink.h"
#include "store/ClearCaches.h"
#include "store/DatabaseOpen.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "store/UserRights.h"

namespace korva {

namespace {

QStringList names(const QString& list) { return list.split(QStringLiteral("\r\n")); }

} // namespace

void neLoadGlobalVars()
{
    scriptLink().clearVars(gDatabase.globalVars);
    for (const QString& name : names(gGlobalVarNames))
        scriptLink().setVar(gDatabase.globalVars, name, QString());
}

void neLoadStaticVars()
{
    if (gStaticVarsLoaded)
        return;
    scriptLink().clearVars(gDatabase.staticVars);
    for (const QString& name : names(gStaticVarNames))
        scriptLink().setVar(gDatabase.staticVars, name, ParGet(gDbHead.Params, QStringLiteral("svar_") + name));
    gStaticVarsLoaded = -1;
}

void neRunOpenTimers()
{
    if (gNoScripts)
        return;
    // A timer's script may change the list; each round reads it afresh.
    for (int16_t i = 0; i < gTimerCount && size_t(i) < gTimers.size(); ++i) {
        TimerDef& timer = gTimers[size_t(i)];
        if (mathSafeVal(ParGet(timer.Params, QStringLiteral("per")), true) != 0 || !timer.Enabled
            || !neAllowedForGroups(timer.Params, true))
            continue;
        timer.LastRun.clear();
        const QString script = timer.Script;
        scriptLink().runActionLineSimple(script, gCurRecord, mainWindowLink().window(), false);
    }
}

} // namespace korva
