/*
 * Runs a script by moving an index over its parsed lines: actions go to the executor, conditions
 * and questions choose a branch by moving the index, jumps set it to a label, and cycles are
 * handed to runCycle. Runs nest, because an action or a cycle can start another one. They share
 * gActionsState (depth, debugger position, stop and skip requests), which RunScope adjusts at the
 * start of a run and restores at its end.
 */
#include "actions/ActionRunner.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/OutsideDb.h"
#include "actions/ScriptCycles.h"
#include "actions/ScriptErrorNotice.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "actions/TextFormulaVars.h"
#include "actions/UserFunctionParams.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "query/RuleTest.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordViewLink.h"
#include "store/Timers.h"

#include <QRegularExpression>

#include <algorithm>

namespace korva {

namespace {

using namespace ScriptLineKind;

// The start and end steps of one run, also when the run ends early or a failure passes.
class RunScope {
public:
    RunScope(const std::vector<ScriptLine>& lines, int32_t lineBase)
        : m_lineBase(lineBase)
    {
        gActionsState.scriptRunning = true;
        ++gActionsState.scriptDepth;
        recordViewLink().beginUpdateBatch();
        if (lineBase < 0) {
            // The copy is held by shared ownership, so the published lines do not depend on how
            // long the caller's vector lives.
            m_lines = std::make_shared<const std::vector<ScriptLine>>(lines);
            m_count = int32_t(lines.size());
            m_base = 0;
        } else {
            gActionsState.debugLineBase += lineBase;
            m_lines = gActionsState.debugScriptLines;
            m_count = gActionsState.debugScriptLineCount;
            m_base = gActionsState.debugLineBase;
        }
        if (lineBase < 0)
            pvPublishDebugScript(m_lines, m_count, m_base);
    }
    ~RunScope()
    {
        recordViewLink().endUpdateBatch();
        // Tested before the depth is lowered: 1 means that this is the outermost run, and only
        // that one may clear the flag.
        if (gActionsState.scriptDepth == 1)
            gActionsState.scriptRunning = false;
        if (m_lineBase >= 0)
            gActionsState.debugLineBase -= m_lineBase;
        // Tells the calling run, which cleared this flag before its action, that another script
        // may be published now; it then puts its own lines back with republish().
        gActionsState.debugRepublish = true;
        --gActionsState.scriptDepth;
    }
    // A copy would run the destructor a second time and lower the depth and the line base twice.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    void republish() const { pvPublishDebugScript(m_lines, m_count, m_base); }

private:
    int32_t m_lineBase;
    ScriptLines m_lines;
    int32_t m_count = 0;
    int32_t m_base = 0;
};

// An opener and its closer get the outer level, everything between them one more, including the
// block's middle lines: opener, action, middle, action, closer give 0, 1, 1, 1, 0. A closer
// without an opener gives -1, which pvRunScript raises to 0.
std::vector<int32_t> nestLevels(const std::vector<ScriptLine>& lines)
{
    std::vector<int32_t> levels(lines.size());
    int32_t open = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int role = pvGetLineBlockRole(lines[i]);
        if (role == BlockRole::Closer)
            --open;
        levels[i] = open;
        if (role == BlockRole::Opener)
            ++open;
    }
    return levels;
}

// A text that cannot be read and rules that do not compile both count as a false condition, so the
// script goes on at the next branch instead of stopping.
bool testCondition(const QString& text, RecordData& record, VarStore& vars)
{
    RuleSet set;
    // A condition cut short would be tested by a part of its rules.
    if (!frRuleSetFromText(set, text, false)) {
        pvLogScriptError(txGetText(4756, 0));
        return false;
    }
    CompiledRuleSet compiled = qeCompileRuleSet(set, record, {}, false, vars, false);
    return !compiled.ErrorFlag && qeTestRecord(record, compiled, vars);
}

bool askQuestion(const QString& text, RecordData& record, VarStore& vars)
{
    const QString question = ieExpandTextFormula(text, record, vars);
    return suMsgBox(question, MsgBoxYesNo | MsgBoxQuestion, {}, true) == AnswerYes;
}

QString runActionOfLine(const ScriptLine& line, RecordData& record, QWidget* form, VarStore& vars, bool stepDebug)
{
    try {
        return pvRunActionLine(line.Text, record, form, vars, stepDebug, true);
    } catch (ActionFailure& failure) {
        // The failure is caught by reference and rethrown as the same object, so the mark travels
        // with it and the enclosing runs do not log it again.
        if (!failure.reported) {
            pvLogScriptError(failure.text);
            failure.reported = true;
        }
        throw;
    }
}

// The first label of that name wins, whatever its case; -1 when there is none. Only the lines of
// the current run are searched.
int32_t findLabel(const std::vector<ScriptLine>& lines, const QString& name)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Tip == Label && lines[i].Text.compare(name, Qt::CaseInsensitive) == 0)
            return int32_t(i);
    }
    return -1;
}

} // namespace

void pvRunScriptText(const QString& text, RecordData& record, QWidget* form, VarStore& vars)
{
    std::vector<ScriptLine> lines;
    if (text.isEmpty() || !pvParseScript(text, lines))
        return;
    pvRunScript(lines, record, form, vars, -1);
}

void pvRunScript(const std::vector<ScriptLine>& lines, RecordData& record, QWidget* form, VarStore& vars, int32_t lineBase)
{
    const RunScope scope(lines, lineBase);
    const std::vector<int32_t> levels = nestLevels(lines);
    const int32_t count = int32_t(lines.size());
    const int32_t deepest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // Entry n tells whether a branch has run in the block whose body is at level n. An opener on
    // the deepest level writes one entry further: with deepest 2 the index reaches 3, hence the
    // size of 4.
    std::vector<bool> branchRan(size_t(std::max(deepest, 0)) + 2, false);
    int32_t jumps = 0;
    const bool debugMode = ParGet(gDbHead.Params, QStringLiteral("script_debug_mode")) == QLatin1String("1");

    for (int32_t index = 0; index < count && !gActionsState.debugStopRequest; ++index) {
        const int32_t level = std::max(levels[size_t(index)], 0);
        if (pvGetLineBlockRole(lines[size_t(index)]) == BlockRole::Middle && branchRan[size_t(level)]) {
            // A middle line reached after a branch has run marks the end of that branch, so the
            // rest of the block is skipped. The line found is handled in this same pass; a
            // negative answer ends the run.
            index = pvFindBlockEnd(lines, count, index, false);
            branchRan[size_t(level)] = false;
            if (index < 0)
                return;
        }
        // Set before the line is handled, so that an error logged by its condition names this
        // line. It counts from 0; pvLogScriptError adds 1.
        gActionsState.debugCurrentLine = gActionsState.debugLineBase + index;
        const ScriptLine& line = lines[size_t(index)];
        bool condition = false;
        switch (line.Tip) {
        case Action: {
            // A line's "break" mark counts only in debug mode, while step mode stops at each
            // action regardless.
            const bool stepDebug
                = (debugMode && ParGet(line.Params, QStringLiteral("break")) == QLatin1String("1"))
                || gActionsState.debugStepMode;
            gActionsState.debugRepublish = false;
            const QString result = runActionOfLine(line, record, form, vars, stepDebug);
            if (gActionsState.debugRepublish)
                scope.republish();
            // The skip request is used up here and ends this run only. The stop request below
            // stays set, so the enclosing runs end as well.
            if (gActionsState.debugSkipSub) {
                gActionsState.debugSkipSub = false;
                return;
            }
            if (gActionsState.debugStopRequest)
                return;
            const QString resultVar = ParGet(line.Params, QStringLiteral("varname"));
            if (!resultVar.isEmpty())
                pvSetVar(vars, resultVar, result, false);
            continue;
        }
        case If:
        case ElseIf:
            condition = testCondition(line.Text, record, vars);
            break;
        case Ask:
            condition = askQuestion(line.Text, record, vars);
            break;
        case GoTo: {
            // The counter is tested before it is raised, so the question first comes at the 1002nd
            // go-to line of a run. Go-to lines whose label is missing count too.
            if (jumps > goToJumpLimit) {
                if (suMsgBox(QStringLiteral("Too many go to jumps. Continue executing the script?"), MsgBoxYesNo) != AnswerYes)
                    return;
                jumps = 0;
            }
            const int32_t label = findLabel(lines, line.Text);
            // The loop's increment then moves on to the line after the label. Without a label the
            // script simply continues below the go-to line.
            if (label >= 0)
                index = label;
            ++jumps;
            continue;
        }
        case CycleBegin:
            // The answer replaces index and the loop still adds one, so runCycle has to give the
            // last line that is done with, not the next one to run.
            index = runCycle(lines, levels, index, record, form, vars);
            continue;
        case Exit:
            return;
        case Break:
            // The flag is the only difference from Exit: both end this run, but this one leaves
            // word in the shared state that a cycle was broken off.
            gActionsState.cycleBreak = true;
            return;
        default:
            continue;
        }
        // An if, else if or ask line: run its branch, or move on to the next else, else if or
        // the closing line.
        if (condition) {
            // The mark belongs to the level of the block's middle lines. An if at level 0 marks
            // entry 1; an else if is itself a middle line and already has that level.
            branchRan[size_t(line.Tip == ElseIf ? level : level + 1)] = true;
        } else {
            const int32_t next = pvFindBlockEnd(lines, count, index, true);
            branchRan[size_t(level) + 1] = false;
            if (next < 0)
                return;
            // One less, because the loop adds one: the line found must itself be handled, so that
            // an else if gets its condition tested.
            index = next - 1;
        }
    }
}

void pvLogScriptError(const QString& text)
{
    // A connect string in the action or the error keeps its password out of the log.
    txLogEvent(outsideConnectForDisplay(QStringLiteral("Script error on line ")
                   + QString::number(gActionsState.debugCurrentLine + 1) + QStringLiteral(": ") + text
                   + QStringLiteral("\r\nAction: ") + runningActionText()),
        QStringLiteral("error"), scriptErrorNotice().quiet);
    // Counted for quiet errors as well.
    ++scriptErrorNotice().count;
}

// One notice for the whole program, handed out by reference: what a caller changes in it holds for
// later errors.
ScriptErrorNotice& scriptErrorNotice()
{
    static ScriptErrorNotice notice;
    return notice;
}

bool pvRegexPatternValid(const QString& pattern)
{
    const QRegularExpression re(pattern);
    if (re.isValid())
        return true;
    // Qt counts the offset from 0, the report from 1: offset 4 reads as character 5.
    pvLogScriptError(QStringLiteral("The regular expression is not valid: %1 (at character %2)")
                         .arg(re.errorString())
                         .arg(re.patternErrorOffset() + 1));
    return false;
}

void pvBindUserFuncParams(VarStore& funcVars, VarStore& callerVars, int32_t funcIndex, int32_t firstArg,
    const std::array<QString, actionParamSlots>& P, RecordData& record)
{
    if (funcIndex < 0 || size_t(funcIndex) >= gDatabase.userFuncs.size())
        return;
    const QString& params = gDatabase.userFuncs[size_t(funcIndex)].Params;
    const int32_t n = pvUserFuncParamCount(params);
    for (int32_t i = 0; i < n; ++i) {
        // With firstArg 2 the first parameter (i = 0) takes slot 1, which is P2. A parameter
        // beyond the last slot is still set, from an empty argument.
        const int32_t slot = firstArg - 1 + i;
        const QString argument = slot >= 0 && slot < actionParamSlots ? P[size_t(slot)] : QString();
        // Arguments are expanded with the caller's variables but set in the function's store. With
        // one store for both, a parameter set early could change how later arguments expand.
        pvSetVar(funcVars, ParGet(params, QStringLiteral("parname") + QString::number(i)),
            ieExpandTextFormula(argument, record, callerVars), false);
    }
}

QString pvRunActionLineSimple(const QString& line, RecordData& record, QWidget* form, bool nested)
{
    // The store lives only for this call, so variables the action sets are gone afterwards.
    VarStore vars;
    return pvRunActionLine(line, record, form, vars, false, nested);
}

// Must not be called during a run: the RunScope destructor would then take the depth below 0. The
// debugger fields are left as they are.
void resetRunnerState()
{
    gActionsState.scriptRunning = false;
    gActionsState.scriptDepth = 0;
    gActionsState.cycleBreak = false;
    gActionsState.cycleDepth = 0;
    scriptErrorNotice() = ScriptErrorNotice {};
}

} // namespace korva
