/*
 * Runs single actions through pvExecAction and checks what surrounds a command: the nesting limit,
 * the log lines, the record check, the user's grant for file commands, the debugger's skip and the
 * clean-up after a failure. Commands are mostly small handlers set with registerAction, which
 * report through trace() or captured locals. An action needs a catalogue entry as well as a
 * handler, so tests that add codes extend both. Depth, stack count and busy flag live in the
 * shared gActionsState, and several tests check that they are back at rest afterwards.
 */
#include "ScriptFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QMessageBox>

using namespace korva;
using namespace korva::testing;

namespace {

// The base set-up runs first, and the program settings and database path are set on top of it. The
// path matters because a grant for file commands belongs to one database file.
class ExecutorTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        gProgram.settingsPar.clear();
        gDatabase.head.FilePath = korva::testing::tempPath(QStringLiteral("one.korva"));
    }

    // Runs one action with no form and with step debugging off, on the current record of the
    // database; a test changes that record to change what the command sees. The variables are new
    // for each call, so none carry over to the next.
    static QString exec(const QString& code, bool nested = false, const QString& p1 = {})
    {
        ActionLine action;
        action.Code = code;
        action.P[0] = p1;
        VarStore vars;
        return pvExecAction(action, gDatabase.curRecord, nullptr, vars, false, nested);
    }
};

// The handler calls itself until it is refused. The innermost result is stored first, so the
// refused call's empty string leads the list. The outermost result goes to exec and not into the
// list, which leaves 41 - 1 = 40 entries of "0".
TEST_F(ExecutorTest, FortyOneNestedCallsRunAndTheNextIsRefused)
{
    int deepest = 0;
    QStringList results;
    // The handler refers to locals of this test, so it must not run after the test returns.
    registerAction(QStringLiteral("t_set"), [&](ActionContext& c) {
        deepest = std::max<int>(deepest, gActionsState.actionDepth);
        results << pvExecAction(c.Action, c.Record, c.Form, c.Vars, c.StepDebug, true);
        return QStringLiteral("0");
    });
    EXPECT_EQ(exec(QStringLiteral("t_set")), QStringLiteral("0"));
    EXPECT_EQ(deepest, maxActionDepth);
    EXPECT_EQ(results.first(), QString()); // the 42nd call, refused
    EXPECT_EQ(results.count(QStringLiteral("0")), maxActionDepth - 1);
    // The refusal is logged once, not again by each level on the way out.
    EXPECT_EQ(logRows(QStringLiteral("error")).size(), 1);
    EXPECT_EQ(gActionsState.actionDepth, 0);
    EXPECT_EQ(gActionsState.actionStackCount, 0);
}

// An action run directly logs StackN=0. Inside a script the script itself takes 0 and its line
// gets 1. The check looks for each line anywhere in the file, not for their order.
TEST_F(ExecutorTest, BeginAndDoneLinesCarryTheDepth)
{
    txOpenLogFile();
    ASSERT_TRUE(loggingOn());
    exec(QStringLiteral("t_log"), false, QStringLiteral("x"));
    VarStore vars;
    runScript({actionLine(QStringLiteral("t_log"), QStringLiteral("y"))}, vars);
    // The path is taken while the log is open, and the log is closed before the file is read back.
    const QString path = logFilePath();
    txCloseLogFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* line : {"Making Action Begin: t_log, StackN=0", "Action Done: t_log, StackN=0",
             "Making Action Begin: script, StackN=0", "Making Action Begin: t_log, StackN=1", "Action Done: t_log, StackN=1",
             "Action Done: script, StackN=0"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
}

// Unknown codes and an empty script answer "0" without a failure. A command's own text, "logged
// x", goes to the caller, while the global sys:result reads "0" afterwards.
TEST_F(ExecutorTest, ResultsOfTheFrame)
{
    EXPECT_EQ(exec(QStringLiteral("not_in_catalogue")), QStringLiteral("0"));
    EXPECT_EQ(exec(QStringLiteral("T_LOG")), QStringLiteral("0")); // in the catalogue, no command of that exact code
    EXPECT_TRUE(trace().isEmpty());
    EXPECT_EQ(exec(QStringLiteral("script")), QStringLiteral("0"));
    EXPECT_EQ(exec(QStringLiteral("t_log"), false, QStringLiteral("x")), QStringLiteral("logged x"));
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("sys:result")), QStringLiteral("0"));
}

TEST_F(ExecutorTest, CommandsThatNeedARecordRefuseWithoutOne)
{
    // A default RecordData counts as no record.
    gDatabase.curRecord = RecordData{};
    EXPECT_EQ(exec(QStringLiteral("t_rec")), QStringLiteral("0"));
    EXPECT_TRUE(trace().isEmpty());
    const QStringList errors = logRows(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("The action can not be executed without record")));

    gDatabase.curRecord.Id = -88; // the record of a script's input window
    exec(QStringLiteral("t_rec"));
    EXPECT_EQ(trace(), QStringList{"rec"});
    // The current record is global, so the special id is not left behind.
    gDatabase.curRecord = RecordData{};
}

TEST_F(ExecutorTest, FileSystemCommandsAskOncePerDatabase)
{
    // Setting the catalogue replaces it whole, so the new codes are added to a copy of the
    // fixture's entries. The handlers stand in for the built-in commands, and no real file is
    // written or deleted.
    std::vector<ActionCommandDef> entries = gActionsState.actionCommands;
    ActionCommandDef def;
    for (const char* code : {"writefile", "deletefiles"}) {
        def.Code = QString::fromLatin1(code);
        entries.push_back(def);
        registerAction(def.Code, [](ActionContext& c) {
            trace() << c.Action.Code;
            return QStringLiteral("1");
        });
    }
    setActionCommands(entries);
    int asked = 0;
    const auto answer = [&](const QString& button) {
        // The button is captured by value, because the dialog appears after this lambda has
        // returned; the counter is shared by reference.
        ui::testing::answerNextModal([&asked, button](QWidget* w) {
            ++asked;
            ui::testing::clickButton(static_cast<QMessageBox*>(w), button);
        });
    };
    answer(QStringLiteral("No"));
    EXPECT_EQ(exec(QStringLiteral("writefile")), QStringLiteral("0"));
    EXPECT_EQ(exec(QStringLiteral("Writefile")), QStringLiteral("0")); // no command of that code: not asked
    // The earlier No was not remembered, so the question comes again. Yes covers the other file
    // commands too: deletefiles runs next without asking, which leaves the count at 2.
    answer(QStringLiteral("Yes"));
    EXPECT_EQ(exec(QStringLiteral("writefile")), QStringLiteral("1"));
    EXPECT_EQ(exec(QStringLiteral("deletefiles")), QStringLiteral("1"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(trace(), (QStringList{"writefile", "deletefiles"}));

    // The grant is the user's, for that database file: another database asks again, and a
    // database cannot bring a grant in its own settings.
    gDatabase.head.FilePath = korva::testing::tempPath(QStringLiteral("two.korva"));
    ParSet(gDbHead.Params, QStringLiteral("filesystem_act_allow0"), QStringLiteral("1"));
    answer(QStringLiteral("Cancel"));
    EXPECT_EQ(exec(QStringLiteral("deletefiles")), QStringLiteral("0"));
    EXPECT_EQ(asked, 3);
}

// A copy of the database written anywhere is a file-system change too: a script or a
// timer of the database cannot make it without the user's grant.
TEST_F(ExecutorTest, TheBackupCommandAsksForTheGrantLikeTheOtherFileCommands)
{
    std::vector<ActionCommandDef> entries = gActionsState.actionCommands;
    ActionCommandDef def;
    def.Code = QStringLiteral("backup");
    entries.push_back(def);
    setActionCommands(entries);
    int asked = 0;
    ui::testing::answerNextModal([&asked](QWidget* w) {
        ++asked;
        ui::testing::clickButton(static_cast<QMessageBox*>(w), QStringLiteral("No"));
    });
    // Refused, the built-in command never runs: it would offer the save dialog for its missing
    // target.
    EXPECT_EQ(exec(QStringLiteral("backup")), QStringLiteral("0"));
    // The answer "0" alone would prove little, since an unknown command gives it too; the count
    // shows that the question was asked.
    EXPECT_EQ(asked, 1);
}

// The fifth argument turns step debugging on, so the stop handler is asked before the command
// runs. Skipping answers "0" and must still undo the depth and the stack entry.
TEST_F(ExecutorTest, SkippingInTheDebuggerRestoresTheFrame)
{
    setDebugStopHandler([] { return debugSkipLine; });
    ActionLine action;
    action.Code = QStringLiteral("t_log");
    VarStore vars;
    EXPECT_EQ(pvExecAction(action, gDatabase.curRecord, nullptr, vars, true, false), QStringLiteral("0"));
    EXPECT_TRUE(trace().isEmpty());
    EXPECT_EQ(gActionsState.actionDepth, 0);
    EXPECT_EQ(gActionsState.actionStackCount, 0);
    EXPECT_FALSE(gActionsState.debugStepMode); // cleared with the depth back at 0
}

TEST_F(ExecutorTest, AnUnhandledFailurePassesWithTheFrameRestored)
{
    bool busyDuringRun = false;
    registerAction(QStringLiteral("t_log"), [&](ActionContext&) {
        busyDuringRun = gActionsState.actionBusy;
        return QStringLiteral("0");
    });
    exec(QStringLiteral("t_log"));
    EXPECT_TRUE(busyDuringRun);
    EXPECT_FALSE(gActionsState.actionBusy);
    // A nested call leaves the busy flag alone, so the handler now sees false where the outer call
    // above showed it true.
    exec(QStringLiteral("t_log"), true);
    EXPECT_FALSE(busyDuringRun);

    // pvExecAction lets the failure through to its caller but restores depth and stack on the way.
    EXPECT_THROW(exec(QStringLiteral("t_fail"), true), ActionFailure);
    EXPECT_EQ(gActionsState.actionDepth, 0);
    EXPECT_EQ(gActionsState.actionStackCount, 0);
    // This runner catches the failure itself and answers an empty string. The two failures
    // together leave one error row.
    EXPECT_EQ(pvRunActionLineSimple(actionLine(QStringLiteral("t_fail")).Text), QString());
    EXPECT_FALSE(gActionsState.actionBusy);
    EXPECT_EQ(logRows(QStringLiteral("error")).size(), 1);
}

} // namespace
