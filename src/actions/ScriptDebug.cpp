#include "actions/ScriptDebug.h"

#include "actions/ActionDialogsLink.h"
#include "actions/StoredScript.h"

namespace korva {

ScriptLines gDebugScriptLines;
int32_t gDebugScriptLineCount = 0;
int32_t gDebugLineBase = 0;
int32_t gDebugCurrentLine = 0;
bool gDebugScriptPublished = false;
bool gDebugStepMode = false;
bool gDebugSkipSub = false;
bool gDebugStopRequest = false;
bool gDebugRepublish = false;
VarStore gDebugVars;

namespace {

DebugStopHandler& stopHandler()
{
    static DebugStopHandler handler;
    return handler;
}

} // namespace

void pvPublishDebugScript(const ScriptLines& lines, int32_t count, int32_t lineBase)
{
    gDebugScriptLines = lines;
    gDebugScriptLineCount = count;
    gDebugLineBase = lineBase;
    gDebugScriptPublished = true;
}

void setDebugStopHandler(DebugStopHandler handler) { stopHandler() = std::move(handler); }

int pvDebugStop(const VarStore& vars)
{
    gDebugStepMode = false;
    gDebugVars = vars;
    const int choice = stopHandler() ? stopHandler()() : actionDialogsLink().showDebugger();
    switch (choice) {
    case debugNextLine:
    case debugSkipLine:
        gDebugStepMode = true;
        break;
    case debugSkipSub:
        gDebugSkipSub = true;
        gDebugStepMode = true;
        break;
    case debugStop:
        gDebugStopRequest = true;
        break;
    default:
        break;
    }
    return choice;
}

void clearDebugRequests()
{
    gDebugStopRequest = false;
    gDebugSkipSub = false;
    gDebugStepMode = false;
}

void resetDebugState()
{
    gDebugScriptLines.reset();
    gDebugScriptLineCount = 0;
    gDebugLineBase = 0;
    gDebugCurrentLine = 0;
    gDebugScriptPublished = false;
    gDebugRepublish = false;
    gDebugVars = {};
    clearDebugRequests();
}

} // namespace korva
