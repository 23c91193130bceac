// The script debugger's side of a run: the script it shows, the line being run, the requests
// of its buttons, and the stop before an action.
#pragma once

#include "actions/ScriptVars.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korva {

struct ScriptLine;

// The debugger's choices at a stop.
inline constexpr int debugContinue = 1;
inline constexpr int debugNextLine = 2;
inline constexpr int debugSkipLine = 3;
inline constexpr int debugSkipSub = 4;
inline constexpr int debugStop = 5;

using ScriptLines = std::shared_ptr<const std::vector<ScriptLine>>;

void pvPublishDebugScript(const ScriptLines& lines, int32_t count, int32_t lineBase);

// Shows the stop (with gDebugVars and gDebugCurrentLine) and answers the user's choice 1..5.
// Without a handler of its own (tests set one) the script editor's debugger shows it.
using DebugStopHandler = std::function<int()>;
void setDebugStopHandler(DebugStopHandler handler);

// The stop before an action: asks the debugger and sets the request words from the choice.
// The executor runs the action for Continue and Next Line only.
// The stop also notes the record the action runs on, for the debugger to name.
int pvDebugStop(const VarStore& vars, int32_t recordId = 0);

// The executor clears the requests when no action runs any more.
void clearDebugRequests();

void resetDebugState();

} // namespace korva
