/*
 * Runs small scripts built in code and checks which lines ran, by comparing the trace of t_log
 * with the expected texts. It covers branches, questions, jumps, the three kinds of cycle, break
 * and exit, result variables, the debugger's stops and errors. A test that needs variables before
 * or after the run keeps its own store and calls runScript; the others use run, which makes a
 * fresh one. Answers to message boxes and the debug stop handler must be in place before the
 * script starts, because the run does not return until it has ended.
 */
#include "ScriptFixture.h"

#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"

#include <QAbstractButton>
#include <QMessageBox>

using namespace korva;
using namespace korva::testing;
using namespace korva::ScriptLineKind;

namespace {

ScriptLine logLine(const QString& text) { return actionLine(QStringLiteral("t_log"), text); }

// The trace is returned as it stands and is not cleared here, so a second run in one test needs
// trace().clear() first or it sees the earlier lines too.
QStringList run(const std::vector<ScriptLine>& lines)
{
    VarStore vars;
    runScript(lines, vars);
    return trace();
}

// Call this before the script that asks: the box is modal, so nothing after the run could answer
// it. The cast relies on the next modal window being a message box.
void answerBox(const QString& button)
{
    ui::testing::answerNextModal([button](QWidget* window) {
        ui::testing::clickButton(static_cast<QMessageBox*>(window), button);
    });
}

void suppressMessages()
{
    gDbClosed = 0;
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
}

using RunnerTest = ScriptFixture;

TEST_F(RunnerTest, IfElseChainsRunOneBranch)
{
    const auto T = [] { return ifVar(QStringLiteral("k"), 3, QStringLiteral("")); };       // true: k is ""
    // The variable k is not set in these runs and reads as empty, so equality with x fails.
    const auto F = [] { return ifVar(QStringLiteral("k"), 3, QStringLiteral("x")); };      // false
    const auto elseIfT = [] { return ifVar(QStringLiteral("k"), 3, QStringLiteral(""), ElseIf); };
    const auto cutT = [&T] { // its one condition cut short: what was read would hold for all
        ScriptLine line = T();
        // Drops the last of the fields joined by character 5. That one is empty, so name, operator
        // and value are still there and would hold; the missing end alone must make the condition
        // fail.
        line.Text = line.Text.section(QChar(5), 0, -2);
        return line;
    };
    const struct {
        const char* name;
        std::vector<ScriptLine> lines;
        QStringList ran;
    } cases[] = {
        {"true runs the if branch", {T(), logLine("A"), lineOf(Else), logLine("B"), lineOf(EndIf), logLine("C")}, {"A", "C"}},
        {"false runs the else branch", {F(), logLine("A"), lineOf(Else), logLine("B"), lineOf(EndIf)}, {"B"}},
        {"else if after a false if", {F(), logLine("A"), elseIfT(), logLine("B"), lineOf(Else), logLine("C"), lineOf(EndIf)}, {"B"}},
        {"false without else goes past end if", {F(), logLine("A"), lineOf(EndIf), logLine("C")}, {"C"}},
        {"a condition cut short holds not", {cutT(), logLine("A"), lineOf(Else), logLine("B"), lineOf(EndIf)}, {"B"}},
        {"nested if inside a taken branch", {T(), F(), logLine("A"), lineOf(EndIf), logLine("B"), lineOf(Else), logLine("C"), lineOf(EndIf)}, {"B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace().clear();
        EXPECT_EQ(run(c.lines), c.ran);
    }
}

// The variable n holds 10. Operator 1 holds against 9, which a comparison of texts would deny, and
// operator 3 takes 10.0 as equal. A negative operator turns the answer round: 6 fails for "apple"
// and -6 holds. PIE is found in "Apple pie", so the text operators ignore capitals.
TEST_F(RunnerTest, ConditionsCompareVariablesAsNumbersOrTexts)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("n"), QStringLiteral("10"));
    pvSetVar(vars, QStringLiteral("t"), QStringLiteral("Apple pie"));
    const struct {
        const char* name;
        int16_t op;
        const char* value;
        bool holds;
    } cases[] = {
        {"n", 1, "9", true}, {"n", 2, "9", false}, {"n", 3, "10.0", true}, {"n", -3, "10", false},
        {"t", 4, "PIE", true}, {"t", 5, "apple", true}, {"t", 6, "apple", false}, {"t", -6, "apple", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 op %2 %3").arg(c.name).arg(c.op).arg(c.value).toStdString());
        trace().clear();
        runScript({ifVar(c.name, c.op, c.value), logLine("yes"), lineOf(EndIf)}, vars);
        // The script logs one line inside the if and nothing elsewhere, so the size of the trace
        // tells whether the condition held.
        EXPECT_EQ(trace().size() == 1, c.holds);
    }
}

TEST_F(RunnerTest, AskAnsweredNoRunsTheElseBranch)
{
    answerBox(QStringLiteral("No"));
    EXPECT_EQ(run({lineOf(Ask, QStringLiteral("Go on?")), logLine("yes"), lineOf(Else), logLine("no"), lineOf(EndIf)}),
        QStringList{"no"});
    answerBox(QStringLiteral("Yes"));
    trace().clear();
    EXPECT_EQ(run({lineOf(Ask, QStringLiteral("Go on?")), logLine("yes"), lineOf(Else), logLine("no"), lineOf(EndIf)}),
        QStringList{"yes"});
}

// The first jump passes over "skipped". The second names a label that does not exist, so the run
// simply goes on with the line below it.
TEST_F(RunnerTest, GoToFindsLabelsInOtherCapitalsAndIgnoresMissingOnes)
{
    EXPECT_EQ(run({lineOf(GoTo, QStringLiteral("Later")), logLine("skipped"), lineOf(Label, QStringLiteral("LATER")),
                  lineOf(GoTo, QStringLiteral("nowhere")), logLine("end")}),
        QStringList{"end"});
}

TEST_F(RunnerTest, TooManyJumpsAskAndNoEndsTheRun)
{
    // Messages switched off answer No: the loop ends at the 1002nd jump.
    suppressMessages();
    VarStore vars;
    runScript({lineOf(Label, QStringLiteral("top")), actionLine(QStringLiteral("t_add"), QStringLiteral("i"), QStringLiteral("1")),
                  lineOf(GoTo, QStringLiteral("top"))},
        vars);
    // The variable is raised before each jump, so it equals the number of jumps reached: the run
    // stops at the jump where it stands at 1002.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("i")), QStringLiteral("1002"));
}

// An empty step counts as 1. From 1 to 0 with that step there is no pass at all, while step -1
// counts 3, 2, 1. A step of 2.5 becomes 2, which gives 0, 2, 4.
TEST_F(RunnerTest, IntegerCyclesCountUpDownOrNotAtAll)
{
    const struct {
        const char* from;
        const char* to;
        const char* step;
        QStringList values;
    } cases[] = {
        {"1", "3", "", {"1", "2", "3"}},
        {"3", "1", "-1", {"3", "2", "1"}},
        {"1", "0", "", {}},
        {"0", "4", "2.5", {"0", "2", "4"}}, // the step rounds halves to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        trace().clear();
        EXPECT_EQ(run({cycle(QStringLiteral("for_int"), QStringLiteral("v"), c.from, c.to, c.step), logLine("[$v]"), lineOf(CycleEnd)}),
            c.values);
    }
}

// The list is cut at its line ends and the quotes inside a line stay. An empty list gives no pass,
// rather than one pass with an empty item.
TEST_F(RunnerTest, ListCyclesRunOncePerLine)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("items"), QStringLiteral("a\r\nb \"q\"\r\nc"));
    runScript({cycle(QStringLiteral("for_list"), QStringLiteral("item"), QStringLiteral("[$items]")), logLine("[$item]"), lineOf(CycleEnd)}, vars);
    EXPECT_EQ(trace(), (QStringList{"a", "b \"q\"", "c"}));
    trace().clear();
    EXPECT_EQ(run({cycle(QStringLiteral("for_list"), QStringLiteral("item"), QString()), logLine("x"), lineOf(CycleEnd)}), QStringList{});
}

// The pattern is tried on the lines one by one, so ^ and $ hold at a line's ends, and B matches
// [a-z] because capitals are ignored. Captures count from 0: m0 is the letter and m1 the digit.
// The variable m keeps the captures of the last match, joined by a line end.
TEST_F(RunnerTest, RegexpCyclesHandCapturesToVariables)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("text"), QStringLiteral("a=1\nB=2"));
    runScript({cycle(QStringLiteral("for_regexp"), QStringLiteral("m"), QStringLiteral("[$text]"), QStringLiteral("^([a-z])=(\\d)$")),
                  logLine("[$m0]:[$m1]"), lineOf(CycleEnd)},
        vars);
    EXPECT_EQ(trace(), (QStringList{"a:1", "B:2"}));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("m")), QStringLiteral("B\r\n2"));
}

// In the first script the break sits inside an if and still leaves the cycle: pass 2 logs its
// number, then neither "after 2" nor pass 3 follows. In the second, exit skips the rest of a pass,
// yet pass 2 and the line after the cycle still run.
TEST_F(RunnerTest, BreakStopsTheCycleAndExitEndsOnlyThePass)
{
    EXPECT_EQ(run({cycle(QStringLiteral("for_int"), QStringLiteral("v"), QStringLiteral("1"), QStringLiteral("5")),
                  logLine("[$v]"), ifVar(QStringLiteral("v"), 3, QStringLiteral("2")), lineOf(Break), lineOf(EndIf),
                  logLine("after [$v]"), lineOf(CycleEnd), logLine("done")}),
        (QStringList{"1", "after 1", "2", "done"}));
    trace().clear();
    EXPECT_EQ(run({cycle(QStringLiteral("for_int"), QStringLiteral("v"), QStringLiteral("1"), QStringLiteral("2")),
                  logLine("[$v]"), lineOf(Exit), logLine("never"), lineOf(CycleEnd), logLine("done")}),
        (QStringList{"1", "2", "done"}));
}

// The inner break comes at o = 1 and i = 1. The mark is still set when the outer pass ends, so the
// outer cycle stops before o = 2 and a single line is logged.
TEST_F(RunnerTest, BreakInAnInnerCycleAlsoStopsTheOuterOne)
{
    // The break mark stays set after the inner cycle until the next cycle begins.
    EXPECT_EQ(run({cycle(QStringLiteral("for_int"), QStringLiteral("o"), QStringLiteral("1"), QStringLiteral("3")),
                  cycle(QStringLiteral("for_int"), QStringLiteral("i"), QStringLiteral("1"), QStringLiteral("3")),
                  logLine("[$o].[$i]"), lineOf(Break), lineOf(CycleEnd), lineOf(CycleEnd)}),
        QStringList{"1.1"});
}

// From 1 to 3 would give three passes; without the closing line the cycle line has no effect on
// how often the body runs.
TEST_F(RunnerTest, ACycleWithoutItsEndRunsItsLinesOnce)
{
    EXPECT_EQ(run({cycle(QStringLiteral("for_int"), QStringLiteral("v"), QStringLiteral("1"), QStringLiteral("3")), logLine("body")}),
        QStringList{"body"});
}

TEST_F(RunnerTest, ResultVariableTakesTheActionsResult)
{
    VarStore vars;
    QString options;
    // The blanks and the capital are there on purpose: the name is trimmed and lower-cased before
    // the result is stored, so "answer" finds it.
    ParSet(options, QStringLiteral("varname"), QStringLiteral(" Answer "));
    runScript({actionLine(QStringLiteral("t_log"), QStringLiteral("x"), {}, {}, {}, options)}, vars);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("answer")), QStringLiteral("logged x"));
}

TEST_F(RunnerTest, BreakpointsStopOnlyInDebugModeAndStopEndsEveryLevel)
{
    QString breakpoint;
    ParSet(breakpoint, QStringLiteral("break"), QStringLiteral("1"));
    int stops = 0;
    // The handler's return value tells the runner how to go on; debugStop ends the run.
    setDebugStopHandler([&] {
        ++stops;
        return debugStop;
    });
    const std::vector<ScriptLine> lines{cycle(QStringLiteral("for_int"), QStringLiteral("v"), QStringLiteral("1"), QStringLiteral("3")),
        logLine("[$v]"), actionLine(QStringLiteral("t_log"), QStringLiteral("b[$v]"), {}, {}, {}, breakpoint), lineOf(CycleEnd),
        logLine("after")};
    // Debug mode is off here, so the marked line runs in all three passes and the handler is not
    // called.
    EXPECT_EQ(run(lines), (QStringList{"1", "b1", "2", "b2", "3", "b3", "after"}));
    EXPECT_EQ(stops, 0);

    trace().clear();
    ParSet(gDbHead.Params, QStringLiteral("script_debug_mode"), QStringLiteral("1"));
    // The stop comes before the marked line runs, so pass 1 logs "1" but not "b1". Ending the run
    // also leaves the cycle and the script around it, hence no "after".
    EXPECT_EQ(run(lines), QStringList{"1"});
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(gActionsState.debugStopRequest); // cleared when the outermost action ended
}

TEST_F(RunnerTest, NextLineStepsThroughTheFollowingActions)
{
    ParSet(gDbHead.Params, QStringLiteral("script_debug_mode"), QStringLiteral("1"));
    QString breakpoint;
    ParSet(breakpoint, QStringLiteral("break"), QStringLiteral("1"));
    // One choice for each expected stop: run line a and stop at the next, skip b and stop again,
    // then run on. A fourth stop would call takeFirst on an empty list, so the handler must be
    // called three times at most.
    QList<int> choices{debugNextLine, debugSkipLine, debugContinue};
    QList<int32_t> stoppedAt;
    setDebugStopHandler([&] {
        stoppedAt << gActionsState.debugCurrentLine;
        return choices.takeFirst();
    });
    EXPECT_EQ(run({actionLine(QStringLiteral("t_log"), QStringLiteral("a"), {}, {}, {}, breakpoint), logLine("b"), logLine("c"), logLine("d")}),
        (QStringList{"a", "c", "d"}));
    // The debugger counts lines from 0, while the script error texts count them from 1.
    EXPECT_EQ(stoppedAt, (QList<int32_t>{0, 1, 2}));
}

TEST_F(RunnerTest, CommandErrorsAreReportedWithLineAndActionAndTheScriptGoesOn)
{
    EXPECT_EQ(run({logLine("a"), actionLine(QStringLiteral("t_report"), QStringLiteral("x")), logLine("b")}), (QStringList{"a", "b"}));
    const QStringList errors = logRows(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Script error on line 2: reported failure\r\nAction: "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("t_report"))) << errors[0].toStdString();
}

TEST_F(RunnerTest, AnUnhandledFailureOrAMissingCommandStopsTheScript)
{
    for (const char* code : {"t_fail", "t_missing"}) {
        SCOPED_TRACE(code);
        trace().clear();
        // The check below expects one error row, so the row of the earlier code has to go first.
        resetLog();
        EXPECT_EQ(run({cycle(QStringLiteral("for_int"), QStringLiteral("v"), QStringLiteral("1"), QStringLiteral("3")),
                      logLine("[$v]"), actionLine(QString::fromLatin1(code)), lineOf(CycleEnd), logLine("after")}),
            QStringList{"1"});
        const QStringList errors = logRows(QStringLiteral("error"));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Script error on line 3: "))) << errors[0].toStdString();
        // The depth and the running mark have to come back on the failing path as well; left
        // standing, they would make the next run look nested.
        EXPECT_EQ(gActionsState.scriptDepth, 0);
        EXPECT_FALSE(gActionsState.scriptRunning);
    }
}

// The inner script reads x as "outer" and writes "inner outer" to the same store, which the outer
// script then logs. With a store of its own for the inner script, the last line would log "outer".
TEST_F(RunnerTest, ScriptsNestThroughTheScriptActionAndShareTheirVariables)
{
    const QString inner = scriptText({actionLine(QStringLiteral("t_set"), QStringLiteral("x"), QStringLiteral("inner [$x]"))});
    VarStore vars;
    runScript({actionLine(QStringLiteral("t_set"), QStringLiteral("x"), QStringLiteral("outer")),
                  actionLine(QStringLiteral("script"), inner), logLine("[$x]")},
        vars);
    EXPECT_EQ(trace(), QStringList{"inner outer"});
}

} // namespace
