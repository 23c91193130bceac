// The action executor: runs one action of the catalogue inside the frame every command shares
// (log lines, nesting limit, stack of running actions, debugger stop, record and file-system
// checks, dispatch through the table of commands, epilogue).
#pragma once

#include "store/ActionLine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace korva {

struct RecordData;
struct VarStore;

// At most this many executor calls are in progress; one more is refused. Window events run
// while commands wait, so timers and clicks nest on the same chain; the limit bounds it.
inline constexpr int16_t maxActionDepth = 41;

// What a command gets: its action (code and P1..P5, which it may change), the context record,
// the window, the variables, the step-debug flag it passes to nested calls, and the index of
// the record's form in the forms table.
struct ActionContext {
    ActionLine& Action;
    RecordData& Record;
    QWidget* Form;
    VarStore& Vars;
    bool StepDebug;
    int16_t FormIndex;

    // The words the commands read their parameters by; index 0 is P1. The stored text itself is
    // Action.P[index].
    // Through the text-formula engine, with Record and Vars.
    QString expanded(int index) const;
    // The same without leading and trailing blanks.
    QString expandedTrimmed(int index) const;
    // The stored text as a number; 0 for a text that is no number.
    double number(int index) const;
    // The first three letters of the stored text: a sub-code or a switch such as "yes".
    QString sub(int index) const;
};

using ActionCommand = std::function<QString(ActionContext&)>;

// A failure that a command does not handle itself. It leaves the executor after depth, stack
// and busy flag are restored; the script runner reports it and the script stops.
struct ActionFailure {
    QString text;
    bool reported = false;
};

// Enters the command of an action code (compared exactly, as the catalogue writes it).
void registerAction(const QString& code, ActionCommand command);

// One action: the result text ("0" unless the command answers another; "" when refused for
// nesting). Throws ActionFailure for a failure the command did not handle.
QString pvExecAction(ActionLine& action, RecordData& record, QWidget* form, VarStore& vars,
    bool stepDebug, bool nested);

// Parses a stored line and runs it. A call with nested false is the outermost one: it reports a
// failure as a script error and answers "" instead of throwing.
QString pvRunActionLine(const QString& line, RecordData& record, QWidget* form, VarStore& vars,
    bool stepDebug, bool nested);

// Executor state.
extern int16_t gActionDepth; // calls in progress
extern bool gActionBusy;     // an action called with nested false is running

// The actions in progress, oldest first; entry gActionStackCount - 1 is the running one. They
// are put into words only when a report names them.
extern std::vector<ActionLine> gActionStack;
extern int32_t gActionStackCount;

// The description of the running action, as script-error reports name it; "" when none runs.
QString runningActionText();

// True when file-system commands are allowed, after asking the user the first time; code names
// the command that asks.
bool pvAskFileSystemGrant(const QString& code);

// Puts the executor state back to program start (tests).
void resetExecutorState();

} // namespace korva
