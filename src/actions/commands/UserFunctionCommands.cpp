#include "actions/commands/UserFunctionCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/RecordEditBegin.h"
#include "actions/ScriptVars.h"
#include "actions/UserFunctionIndex.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/Database.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/Timers.h"

#include <exception>
#include <vector>

namespace korva {

namespace {

// The user function whose id the parameter holds (P1 = 0), called with its arguments from
// the slot firstArg (1 = P1) on: its index, or -1 (reported) when none has the id. A function
// that declares more parameters than the slots up to P5 can pass cannot be called from there.
int32_t calledFunction(const ActionContext& context, int paramIndex, int32_t firstArg)
{
    const QString& raw = context.Action.P[size_t(paramIndex)];
    const int32_t index = suUserFunctionIndex(idFromText(raw));
    if (index < 0) {
        pvLogScriptError(QStringLiteral("User function with ID=") + raw + QStringLiteral(" was not found"));
        return index;
    }
    const int32_t declared = int32_t(
        mathSafeVal(ParGet(gDatabase.userFuncs[size_t(index)].Params, QStringLiteral("parn")), true));
    const int32_t slots = actionParamSlots - firstArg + 1;
    if (declared > slots)
        throw ActionFailure{QStringLiteral("User function with ID=") + raw + QStringLiteral(" takes ")
            + QString::number(declared) + QStringLiteral(" parameters; this action passes at most ") + QString::number(slots)};
    return index;
}

} // namespace

QString actUserFunction(ActionContext& c)
{
    constexpr int32_t firstArg = 2;
    const int32_t index = calledFunction(c, 0, firstArg);
    if (index < 0)
        return QStringLiteral("0");
    const QString line = gDatabase.userFuncs[size_t(index)].Code;
    VarStore funcVars;
    pvSetVar(funcVars, QStringLiteral("result"), QStringLiteral("0"), true);
    pvBindUserFuncParams(funcVars, c.Vars, index, firstArg, c.Action.P, c.Record);
    pvRunActionLine(line, c.Record, c.Form, funcVars, c.StepDebug, true);
    return pvGetVarValue(funcVars, QStringLiteral("result"));
}

QString actUserFunctionOnRecords(ActionContext& c)
{
    constexpr int32_t firstArg = 3;
    const int32_t index = calledFunction(c, 1, firstArg);
    if (index < 0)
        return QStringLiteral("0");
    const QString line = gDatabase.userFuncs[size_t(index)].Code;
    const QString list = pvGetVarValue(c.Vars, c.Action.P[0]);
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(list, ids, count, QStringLiteral(" "));
    if (!pvBeginRecordEdit(list))
        return QStringLiteral("0");
    // After a record that cannot be stored (the store has told the user and freed it) the function
    // runs on no further record, since it would fail the same way; their edits are ended all the
    // same.
    // A function that fails ends the list the same way, its record released with what it changed.
    bool stored = true;
    std::exception_ptr failure;
    for (int32_t i = 0; i < count; ++i) {
        if (!neRecordVisible(ids[size_t(i)]))
            continue;
        RecordData record;
        (void)neLoadQeRec(ids[size_t(i)], record, false, false); // neRecordVisible checked it just before
        if (stored && !failure) {
            VarStore funcVars;
            pvBindUserFuncParams(funcVars, c.Vars, index, firstArg, c.Action.P, c.Record);
            try {
                pvRunActionLine(line, record, c.Form, funcVars, c.StepDebug, true);
            } catch (const ActionFailure&) {
                failure = std::current_exception();
            }
        }
        stored = neCommitOrDropRecord(record, false, false) && stored;
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!stored)
        return QStringLiteral("0");
    pvSetVar(gDatabase.globalVars, QStringLiteral("SYS:result"), QStringLiteral("1"), false);
    return QStringLiteral("1");
}

} // namespace korva
