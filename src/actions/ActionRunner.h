// The script runner: walks the lines of a stored script, hands each action to the executor,
// evaluates conditions and questions, follows jumps and repeats cycle bodies.
#pragma once

#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct ScriptLine;
struct VarStore;

// After this many jumps in one run the user is asked whether the script goes on.
inline constexpr int32_t goToJumpLimit = 1000;

// Runs a stored script as an outermost block; an empty text or one with fewer than three
// fields runs nothing. A failure no command handled (ActionFailure) has been reported as a
// script error and passes on to whatever started the script.
void pvRunScriptText(const QString& text, RecordData& record, QWidget* form, VarStore& vars);

// One run over the lines. lineBase -1 is an outermost run; a number from 0 a cycle body
// whose line 0 is that line of the calling run.
void pvRunScript(const std::vector<ScriptLine>& lines, RecordData& record, QWidget* form,
    VarStore& vars, int32_t lineBase);

// Logs "Script error on line N: text" and the running action's description as an error.
void pvLogScriptError(const QString& text);

// True for a pattern that reads as a regular expression; otherwise its fault is reported as a
// script error, so that a broken pattern is not taken for one that matches nothing.
bool pvRegexPatternValid(const QString& pattern);

// Sets the arguments of a call of the user function at funcIndex as variables of its store:
// its "parn" parameters named "parname" + i take the caller's parameters from firstArg
// (1 = P1) on, expanded with the caller's record and variables.
void pvBindUserFuncParams(VarStore& funcVars, VarStore& callerVars, int32_t funcIndex, int32_t firstArg,
    const std::array<QString, actionParamSlots>& P, RecordData& record);

// Runs a stored action with a new empty variable store and no step debugging.
QString pvRunActionLineSimple(const QString& line, RecordData& record = gDatabase.curRecord,
    QWidget* form = nullptr, bool nested = false);

void resetRunnerState();

} // namespace korva
