/*
 * Keeps the debugger's state in gActionsState, where the running script and the debugger both find
 * it. A run publishes its lines, pvDebugStop shows a stop and turns the answer into request flags,
 * and the clearing functions take them back.
 */
#include "actions/ScriptDebug.h"

#include "actions/ActionDialogsLink.h"
#include "actions/ActionsState.h"
#include "actions/StoredScript.h"

namespace korva {

namespace {

DebugStopHandler& stopHandler()
{
    static DebugStopHandler handler;
    return handler;
}

} // namespace

void pvPublishDebugScript(const ScriptLines& lines, int32_t count, int32_t lineBase)
{
    gActionsState.debugScriptLines = lines;
    gActionsState.debugScriptLineCount = count;
    gActionsState.debugLineBase = lineBase;
    gActionsState.debugScriptPublished = true;
}

void setDebugStopHandler(DebugStopHandler handler) { stopHandler() = std::move(handler); }

int pvDebugStop(const VarStore& vars, int32_t recordId)
{
    // Step mode ends with each stop and must be chosen again; Continue therefore leaves it off.
    // Variables and record id are set before the debugger opens, because it shows them.
    gActionsState.debugStepMode = false;
    gActionsState.debugVars = vars;
    gActionsState.debugRecordId = recordId;
    const int choice = stopHandler() ? stopHandler()() : actionDialogsLink().showDebugger();
    switch (choice) {
    case debugNextLine:
    case debugSkipLine:
        gActionsState.debugStepMode = true;
        break;
    // Sets two flags: one to skip the sub, one to stop again afterwards.
    case debugSkipSub:
        gActionsState.debugSkipSub = true;
        gActionsState.debugStepMode = true;
        break;
    case debugStop:
        // A cycle in progress also reads this flag after each pass and ends.
        gActionsState.debugStopRequest = true;
        break;
    default:
        break;
    }
    return choice;
}

void clearDebugRequests()
{
    gActionsState.debugStopRequest = false;
    gActionsState.debugSkipSub = false;
    gActionsState.debugStepMode = false;
    gActionsState.vBScriptErrorsGoOn = false;
}

void resetDebugState()
{
    // Drops this shared hold on the script lines; clearDebugRequests alone leaves the published
    // script in place.
    gActionsState.debugScriptLines.reset();
    gActionsState.debugScriptLineCount = 0;
    gActionsState.debugLineBase = 0;
    gActionsState.debugCurrentLine = 0;
    gActionsState.debugScriptPublished = false;
    gActionsState.debugRepublish = false;
    gActionsState.debugVars = {};
    gActionsState.debugRecordId = 0;
    clearDebugRequests();
}

} // namespace korva
