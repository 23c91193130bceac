#include "store/OpenScripts.h"

#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "store/Timers.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "base/MainWindowLink.h"
#include "store/ClearCaches.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "store/UserRights.h"

namespace korva {

namespace {

QStringList names(const QString& list) { return list.split(QStringLiteral("\r\n")); }

} // namespace

void neLoadGlobalVars()
{
    pvClearVarStore(gGlobalVars);
    for (const QString& name : names(gGlobalVarNames))
        pvSetVar(gGlobalVars, name, QString());
}

void neLoadStaticVars()
{
    if (gStaticVarsLoaded)
        return;
    pvClearVarStore(gStaticVars);
    for (const QString& name : names(gStaticVarNames))
        pvSetVar(gStaticVars, name, ParGet(gDbHead.Params, QStringLiteral("svar_") + name));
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
        pvRunActionLineSimple(script, gCurRecord, mainWindowLink().window());
    }
}

} // namespace korva
