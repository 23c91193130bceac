/*
 * Fills the script variable stores from the names listed in the head and runs the timers due at
 * opening. Global variables start empty; static ones take their values from the head's parameters,
 * and a flag keeps a later call from loading them again.
 */
#include "store/OpenScripts.h"

#include "base/MainWindowLink.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "store/ScriptLink.h"
#include "store/Timers.h"
#include "store/UserRights.h"

namespace korva {

namespace {

QStringList names(const QString& list) { return list.split(QStringLiteral("\r\n")); }

} // namespace

void neLoadGlobalVars()
{
    scriptLink().clearVars(gDatabase.globalVars);
    for (const QString& name : names(gDatabase.head.GlobalVarNames))
        scriptLink().setVar(gDatabase.globalVars, name, QString());
}

void neLoadStaticVars()
{
    if (gDatabase.staticVarsLoaded)
        return;
    scriptLink().clearVars(gDatabase.staticVars);
    for (const QString& name : names(gDatabase.head.StaticVarNames))
        scriptLink().setVar(
            gDatabase.staticVars, name, ParGetAnyText(gDbHead.Params, QStringLiteral("svar_") + name));
    // Without the flag a second call would put the stored values back over what scripts have set
    // since.
    gDatabase.staticVarsLoaded = -1;
}

void neRunOpenTimers()
{
    if (gDatabase.noScripts)
        return;
    // A timer's script may change the list; each round reads it afresh.
    for (int16_t i = 0; i < gDatabase.timerCount && size_t(i) < gDatabase.timers.size(); ++i) {
        TimerDef& timer = gDatabase.timers[size_t(i)];
        if (mathSafeVal(ParGet(timer.Params, QStringLiteral("per")), true) != 0 || !timer.Enabled
            || !neAllowedForGroups(timer.Params, true))
            continue;
        // Cleared before the script runs, because the reference to the timer may not outlive it.
        timer.LastRun.clear();
        // A copy for the same reason: a script that changes the list could free the text while it
        // is being run.
        const QString script = timer.Script;
        scriptLink().runActionLineSimple(script, gDatabase.curRecord, mainWindowLink().window(), false);
    }
}

} // namespace korva
