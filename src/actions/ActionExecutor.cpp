/*
 * Runs a single action and keeps track of those in progress. pvRunActionLine gets the parsed form
 * of a line and hands it to pvExecAction, which checks depth, debugger, record and file grant
 * before dispatch calls the command registered for the code. Depth, stack and busy flag are shared
 * through gActionsState, and an ExecutorFrame takes its share back on return and on exception
 * alike. An ActionFailure passes through nested runs and is caught and logged by the outer
 * pvRunActionLine.
 */
#include "actions/ActionExecutor.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionDescription.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/CommandTable.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptGrants.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "store/ValueType.h"

#include <QHash>
#include <QStringList>

namespace korva {

namespace {

constexpr int32_t scriptInputRecordId = -88;

QHash<QString, ActionCommand>& commands()
{
    // Filled with the built-in commands on first use, so a registerAction call, however early,
    // adds to the full table or replaces one of its commands.
    static QHash<QString, ActionCommand> table = builtCommands();
    return table;
}

// The codes that write to, replace, move or delete files; they run only with the user's grant.
bool needsFileSystemGrant(const QString& code)
{
    static const QStringList codes{QStringLiteral("writefile"), QStringLiteral("dircreate"),
        QStringLiteral("dirdelete"), QStringLiteral("deletefiles"), QStringLiteral("copyfiles"),
        QStringLiteral("namefile"), QStringLiteral("backup"), QStringLiteral("attach_save")};
    return codes.contains(code);
}

const QString fileSystemGrantPrefix = QStringLiteral("filesystem_act_allow_");

void logLine(const QString& what, const QString& code)
{
    if (loggingOn())
        txWriteLogLine(what + code + QStringLiteral(", StackN=") + QString::number(gActionsState.actionDepth),
            QStringLiteral("debug"));
}

// Pops the stack entry and lowers the depth however the command ends.
class ExecutorFrame {
public:
    ExecutorFrame(const ActionLine& action, bool nested)
        : m_nested(nested)
    {
        ++gActionsState.actionDepth;
        // The vector grows by one when needed and is not shrunk on the way back; actionStackCount
        // alone says how many entries are valid.
        if (size_t(gActionsState.actionStackCount) >= gActionsState.actionStack.size())
            gActionsState.actionStack.resize(size_t(gActionsState.actionStackCount) + 1);
        gActionsState.actionStack[size_t(gActionsState.actionStackCount)] = action;
        ++gActionsState.actionStackCount;
    }
    ~ExecutorFrame()
    {
        --gActionsState.actionDepth;
        --gActionsState.actionStackCount;
        // Depth 0 means the outermost action has ended, so requests made to the debugger during it
        // do not carry over to the next run.
        if (gActionsState.actionDepth == 0)
            clearDebugRequests();
        if (!m_nested)
            gActionsState.actionBusy = false;
    }
    // A copy would lower the depth and pop the stack a second time.
    ExecutorFrame(const ExecutorFrame&) = delete;
    ExecutorFrame& operator=(const ExecutorFrame&) = delete;

private:
    bool m_nested;
};

QString dispatch(ActionContext& context)
{
    const QString& code = context.Action.Code;
    const auto found = commands().constFind(code);
    if (found != commands().cend())
        return (*found)(context);
    // A code the catalogue holds only in other letter case is no command: nothing runs.
    const int16_t index = pvGetActionIndex(code);
    // pvGetActionIndex answers 0 for a miss as well, so the entry's Code is compared to tell the
    // two apart. A code that is in the catalogue but has no command goes on to the failure below.
    if (gActionsState.actionCommands.empty() || gActionsState.actionCommands[size_t(index)].Code != code)
        return QStringLiteral("0");
    throw ActionFailure{glFillPlaceholder(txGetText(2152, 0), code)};
}

} // namespace

void registerAction(const QString& code, ActionCommand command) { commands().insert(code, std::move(command)); }

bool isActionRegistered(const QString& code) { return commands().contains(code); }

bool pvAskFileSystemGrant(const QString& code) { return askScriptGrant(fileSystemGrantPrefix, 514, code); }

QString pvExecAction(ActionLine& action, RecordData& record, QWidget* form, VarStore& vars, bool stepDebug, bool nested)
{
    // Copied, so that the closing log line names the same code even if the command changes the
    // action.
    const QString code = action.Code;
    if (!nested)
        gActionsState.actionBusy = true;
    logLine(QStringLiteral("Making Action Begin: "), code);
    // The stored, lower-case form of "SYS:result": the name needs no case conversion each time.
    pvSetVar(gDatabase.globalVars, QStringLiteral("sys:result"), QStringLiteral("0"), false);
    // Checked before the frame exists, so no destructor runs on this path and the busy flag has to
    // be lowered by hand.
    if (gActionsState.actionDepth >= maxActionDepth) {
        pvLogScriptError(glFillPlaceholder(txGetText(600, 0), code));
        if (!nested)
            gActionsState.actionBusy = false;
        return {};
    }
    QString result = QStringLiteral("0");
    {
        // The block ends the frame before "Action Done" is logged, so both log lines show the same
        // StackN: 0 and 0 for an outermost action.
        ExecutorFrame frame(action, nested);
        // Choices up to debugNextLine let the action run; a higher one skips it, and the result
        // stays "0".
        const bool runIt = !stepDebug || pvDebugStop(vars, record.Id) <= debugNextLine;
        const int16_t catalogueIndex = runIt ? pvFindActionCode(code) : int16_t(-1);
        if (runIt && code == QLatin1String("script")) {
            // Handled apart from the catalogue, so a script runs even if no entry lists it; its
            // result stays "0".
            pvRunScriptText(action.P[0], record, form, vars);
        } else if (catalogueIndex >= 0) {
            const ActionCommandDef& def = gActionsState.actionCommands[size_t(catalogueIndex)];
            // Tested before the grant, so the user is not asked about an action that cannot run
            // anyway. The record id scriptInputRecordId is exempt from the visibility check.
            if (def.NeedsRecord > 0 && record.Id != scriptInputRecordId && !neRecordVisible(record.Id)) {
                pvLogScriptError(QStringLiteral("The action can not be executed without record"));
            } else if (!needsFileSystemGrant(code) || pvAskFileSystemGrant(code)) {
                ActionContext context{action, record, form, vars, stepDebug, frFormIndex(record.FormId)};
                result = dispatch(context);
            }
        }
    }
    logLine(QStringLiteral("Action Done: "), code);
    return result;
}

namespace {

// The parsed form of a stored line. Scripts run the same lines over and over (a cycle's body),
// so the lines parsed last are kept by their text; each run gets its own copy to change.
ActionLine parsedActionLine(const QString& line)
{
    constexpr qsizetype keptLines = 256;
    static QHash<QString, ActionLine> kept;
    if (const auto found = kept.constFind(line); found != kept.cend())
        return *found;
    // The whole store is dropped when full: the 257th different line empties it and is then the
    // only one kept.
    if (kept.size() >= keptLines)
        kept.clear();
    return *kept.insert(line, pvParseActionLine(line));
}

} // namespace

QString pvRunActionLine(const QString& line, RecordData& record, QWidget* form, VarStore& vars, bool stepDebug, bool nested)
{
    ActionLine action = parsedActionLine(line);
    // A failure in a nested run is left to the outer one, so it ends the whole chain of actions
    // rather than just this line.
    if (nested)
        return pvExecAction(action, record, form, vars, stepDebug, nested);
    try {
        return pvExecAction(action, record, form, vars, stepDebug, nested);
    } catch (const ActionFailure& failure) {
        // A failure marked as reported is already in the log and is not written twice.
        if (!failure.reported)
            pvLogScriptError(failure.text);
        return {};
    }
}

QString runningActionText()
{
    if (gActionsState.actionStackCount <= 0)
        return {};
    return pvDescribeAction(
        pvBuildActionLine(gActionsState.actionStack[size_t(gActionsState.actionStackCount - 1)]));
}

// Must not be called while an action runs: the frames still open would lower the counters below
// zero when they end.
void resetExecutorState()
{
    gActionsState.actionDepth = 0;
    gActionsState.actionBusy = false;
    gActionsState.actionStack.clear();
    gActionsState.actionStackCount = 0;
}

} // namespace korva
