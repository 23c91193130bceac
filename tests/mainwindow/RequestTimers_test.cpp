// The main window's request timers: a request is taken and cleared before it runs, the later of
// two waiting pop-up commands wins, and the table-view command keeps the folder's style sound.
#include "OpenWindowFixture.h"
#include "support/QStringPrinting.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PopupClickTick.h"
#include "mainwindow/ScriptRequestTick.h"
#include "platform/ui/Menu.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/RecordLocks.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/TableStyleList.h"
#include "store/ValueType.h"
#include "support/FileSizeLimit.h"
#include "support/RecordGridRows.h"

#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Exercises the main window's request handling by hand: a test writes a request into a field of
// the form, calls popupClickTick or scriptRequestTick once per simulated tick, and checks which
// fields were emptied and what happened. Table-style and query dialogs are replaced by lambdas
// whose return value plays the user's OK or Cancel. The tests of user operations store an action
// line in a form's parameters and call runRecordUserOperation directly. Much of the state is
// global, so what a test changes there has to be put back before the next one.
class RequestTimers : public OpenWindowFixture {
protected:
    // The dialog lambdas capture locals of the test body by reference, and those are gone by now,
    // so the reset comes before the base class takes the window down.
    void TearDown() override
    {
        resetEditorLaunch();
        // Left true, this global flag would hold back the script opens of later tests in the same
        // process.
        gProgram.progressShown = false;
        OpenWindowFixture::TearDown();
    }

    // The default style and one of the folder's own, still marked new.
    static void giveFolderItsOwnStyle()
    {
        QString standard;
        ParSet(standard, QStringLiteral("ts_id"), QString::number(defaultTableStyleId));
        QString own;
        ParSet(own, QStringLiteral("ts_id"), QStringLiteral("1002"));
        ParSet(own, QStringLiteral("ts_new"), QStringLiteral("1"));
        // Slots 0 and 1 are overwritten and the count set to 2, so a lookup by id finds these two
        // styles and nothing else.
        gDbHead.TableStyles[0] = standard;
        gDbHead.TableStyles[1] = own;
        gDbHead.TableStyleCount = 2;
        gDatabase.curFolder.TableStyleId = 1002;
    }

    // Gives the position in the style list, or -1 when the id is not there. The tests look it up
    // again after a tick instead of keeping an index, since a tick can delete a style.
    static int32_t styleIndex(int32_t id)
    {
        return tsFindStyleById(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, id);
    }
};

TEST_F(RequestTimers, OnlyTheLaterOfTwoWaitingCommandsRuns)
{
    int queryEditors = 0;
    std::vector<TableStyleRequest> styleDialogs;
    // Counts the call and answers Cancel in one expression: the first call compares 1 < 0, which
    // is false.
    setQueryEditorWindow([&](QueryEditorRequest&) { return ++queryEditors < 0; });
    // The request is copied because the checks come after the tick has returned; false means the
    // dialog was cancelled.
    setTableStyleWindow([&](TableStyleRequest& request) {
        styleDialogs.push_back(request);
        return false;
    });
    giveFolderItsOwnStyle();

    form->PopupClickTimerAct = QStringLiteral("query");
    // There is one field and no queue, so this assignment replaces the waiting "query".
    form->PopupClickTimerAct = QStringLiteral("root_ts");
    popupClickTick(form->PopupClickTimerAct);
    EXPECT_TRUE(form->PopupClickTimerAct.isEmpty());
    // The field is empty by now, so this tick must do nothing: the list below still holds a single
    // dialog.
    popupClickTick(form->PopupClickTimerAct);
    EXPECT_EQ(queryEditors, 0);
    ASSERT_EQ(styleDialogs.size(), 1u);
    // The folder's own style may be deleted; a cancelled dialog still clears its new mark.
    EXPECT_TRUE(styleDialogs[0].bufferButton);
    EXPECT_EQ(ParGet(gDbHead.TableStyles[size_t(styleIndex(1002))], QStringLiteral("ts_new")), QString());
}

TEST_F(RequestTimers, TheDefaultStyleCannotBeDeletedAndAnUnknownStyleOpensNothing)
{
    std::vector<TableStyleRequest> styleDialogs;
    setTableStyleWindow([&](TableStyleRequest& request) {
        styleDialogs.push_back(request);
        return false;
    });
    giveFolderItsOwnStyle();
    gDatabase.curFolder.TableStyleId = defaultTableStyleId;
    form->PopupClickTimerAct = QStringLiteral("root_ts");
    popupClickTick(form->PopupClickTimerAct);
    ASSERT_EQ(styleDialogs.size(), 1u);
    EXPECT_FALSE(styleDialogs[0].bufferButton);

    // 4711 matches neither of the two styles. The loop therefore fails once on the style and once
    // on the command name, and both requests must still be cleared, or they would come back at
    // each tick.
    gDatabase.curFolder.TableStyleId = 4711;
    for (const char* command : {"root_ts", "no_such_command"}) {
        form->PopupClickTimerAct = QString::fromLatin1(command);
        popupClickTick(form->PopupClickTimerAct);
        EXPECT_TRUE(form->PopupClickTimerAct.isEmpty()) << command;
    }
    // The one dialog counted here is that of the default style above.
    EXPECT_EQ(styleDialogs.size(), 1u);
}

TEST_F(RequestTimers, DeletingTheFolderStyleLeavesTheFolderOnTheDefaultStyle)
{
    // The dialog asks for deletion by returning true with "delete" as its parameters, in place of
    // an edited style.
    setTableStyleWindow([](TableStyleRequest& request) {
        request.params = QStringLiteral("delete");
        return true;
    });
    giveFolderItsOwnStyle();
    // Kept to show that the same folder is still current after its style was removed and its style
    // id changed.
    const int32_t folderId = gDatabase.curFolder.Id;
    form->PopupClickTimerAct = QStringLiteral("root_ts");
    popupClickTick(form->PopupClickTimerAct);
    EXPECT_EQ(styleIndex(1002), -1);
    EXPECT_GE(styleIndex(defaultTableStyleId), 0);
    EXPECT_EQ(gDatabase.curFolder.Id, folderId);
    EXPECT_EQ(gDatabase.curFolder.TableStyleId, defaultTableStyleId);
}

TEST_F(RequestTimers, AnEditedFolderStyleThatCannotBeStoredIsTold)
{
    setTableStyleWindow([](TableStyleRequest& request) {
        ParSet(request.params, QStringLiteral("ts_name"), QStringLiteral("Edited"));
        return true;
    });
    giveFolderItsOwnStyle();
    // Empties the messages gathered so far, so that messages[0] below comes from the tick.
    takeMessages();
    form->PopupClickTimerAct = QStringLiteral("root_ts");
    {
        // No file can grow while this object lives. The block ends before the checks, so the limit
        // covers the tick alone.
        const FileSizeLimit fullDisk(0);
        popupClickTick(form->PopupClickTimerAct);
    }
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
}

TEST_F(RequestTimers, AScriptOpenWaitsForTheProgressDisplayAndKeepsNoCredentials)
{
    form->OpenDBFromScriptSSL = QStringLiteral("Administrator");
    form->OpenDBFromScriptSSP = QStringLiteral("s3cret");
    form->OpenDBFromScriptSS = path;
    // With the progress display up, the tick must leave the path waiting, not drop it.
    gProgram.progressShown = true;
    scriptRequestTick(*form);
    EXPECT_EQ(form->OpenDBFromScriptSS, path);

    gProgram.progressShown = false;
    // The same request is now served without being set again, and the path and both credential
    // fields are emptied together.
    scriptRequestTick(*form);
    EXPECT_TRUE(form->OpenDBFromScriptSS.isEmpty());
    EXPECT_TRUE(form->OpenDBFromScriptSSL.isEmpty());
    EXPECT_TRUE(form->OpenDBFromScriptSSP.isEmpty());
    EXPECT_EQ(gDatabase.head.FilePath, path);
}

// A modal box of the script lets ticks through: the rest of the script must still run in the
// database it started in.
TEST_F(RequestTimers, AScriptOpenWaitsUntilTheActionsHaveEnded)
{
    // Copied first, because creating the second database changes which one is open; the first is
    // then opened again as the starting point.
    const QString first = path;
    const QString other = createDatabase(QStringLiteral("other.korva"));
    ASSERT_TRUE(reopen(first));
    form->OpenDBFromScriptSS = other;
    for (const bool running : {true, false}) {
        gActionsState.scriptRunning = running;
        // Each round sets one of the two conditions: first a running script at depth 0, then no
        // script at depth 1. Either one alone must hold the open back.
        gActionsState.actionDepth = int16_t(running ? 0 : 1);
        scriptRequestTick(*form);
        EXPECT_EQ(gDatabase.head.FilePath, first) << running;
    }
    gActionsState.scriptRunning = false;
    gActionsState.actionDepth = 0;
    // A window in front, such as a dialog opened from a menu, holds the open back too.
    QString during;
    // Registered before exec(), which does not return until the dialog closes. The handler runs
    // inside that call: it ticks, notes which database is open and closes the dialog.
    ui::testing::answerNextModal([&](QWidget* window) {
        scriptRequestTick(*form);
        during = gDatabase.head.FilePath;
        window->close();
    });
    QDialog inFront;
    inFront.exec();
    EXPECT_EQ(during, first);
    // The request has survived three held ticks, two in the loop and one under the dialog, and is
    // served by this fourth one.
    scriptRequestTick(*form);
    EXPECT_EQ(gDatabase.head.FilePath, other);
}

TEST_F(RequestTimers, NoRequestIsServedWhileTheDatabasePropertiesAreShown)
{
    QWidget properties;
    // A plain widget is enough here: the object name and being visible are what mark it as the
    // properties window.
    properties.setObjectName(QStringLiteral("DBProps"));
    properties.show();
    form->PendingLinkText = QStringLiteral("987654");
    form->ShowAutoReconnectForm = 2;
    scriptRequestTick(*form);
    EXPECT_EQ(form->PendingLinkText, QStringLiteral("987654"));
    EXPECT_EQ(form->ShowAutoReconnectForm, 2);
    properties.hide();
    // Withdrawn so that the next tick has just the link to serve.
    form->ShowAutoReconnectForm = 0;
    scriptRequestTick(*form);
    EXPECT_TRUE(form->PendingLinkText.isEmpty());
    // The link names a record that does not exist, which leaves a message; it is taken here so
    // that it does not linger.
    takeMessages();
}

TEST_F(RequestTimers, RecordRequestsAreTakenOnceAndUnknownOnesDropped)
{
    // Request 1 clears the menu's tag, 2 clears the item number, and 7 is unknown and touches
    // neither. The number itself goes back to 0 in all three cases.
    for (int16_t request : {int16_t(1), int16_t(2), int16_t(7)}) {
        form->RecordOpRequest = request;
        // Item and tag are set anew in each round, since an earlier round may have cleared them.
        form->RecordUserOpItem = 3;
        form->mnuRecord->setTag(QStringLiteral("onlyone"));
        scriptRequestTick(*form);
        EXPECT_EQ(form->RecordOpRequest, 0) << request;
        EXPECT_EQ(form->RecordUserOpItem, request == 2 ? 0 : 3) << request;
        EXPECT_EQ(form->mnuRecord->Tag(), request == 1 ? QString() : QStringLiteral("onlyone")) << request;
    }
}

TEST_F(RequestTimers, AOneTimeUserOperationRunsOnceWithTheWholeSelection)
{
    ActionCommandDef probe;
    probe.Code = QStringLiteral("t_probe");
    probe.DisplayText = QStringLiteral("SCR  t_probe");
    setActionCommands({probe});
    QStringList runs;
    // Each run leaves one line of the form "record id:rec_n:recs", so the list shows how often the
    // action ran and what it was given.
    registerAction(probe.Code, [&](ActionContext& c) {
        runs << QString::number(c.Record.Id) + QLatin1Char(':') + pvGetVarValue(c.Vars, QStringLiteral("rec_n"))
                + QLatin1Char(':') + pvGetVarValue(c.Vars, QStringLiteral("recs"));
        return QString();
    });
    ActionLine line;
    line.Code = probe.Code;
    // The form of the records (form id 1, the first form): its own slot, not the one before it.
    QString& params = formAt(frFormIndex(1)).Params;
    // The 3 in the key is the item number later passed to runRecordUserOperation.
    ParSet(params, QStringLiteral("pmenu_3_script"), pvBuildActionLine(line));
    std::vector<int32_t> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(addRecord(mainFolderId));
    selectRecords(ids);
    QString recs;
    for (int32_t id : ids)
        recs += (recs.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(id);

    // One-time means a single run on the first selected record, with the whole selection in the
    // variables. With ids 1 to 5 the line would be "1:5:1 2 3 4 5".
    ParSet(params, QStringLiteral("pmenu_3_one_time"), QStringLiteral("1"));
    runRecordUserOperation(3, false);
    EXPECT_EQ(runs, QStringList{QString::number(ids[0]) + QStringLiteral(":5:") + recs});

    runs.clear();
    // Without the one-time mark the same script runs once per selected record, five times here.
    ParSet(params, QStringLiteral("pmenu_3_one_time"), QStringLiteral("0"));
    runRecordUserOperation(3, false);
    EXPECT_EQ(runs.size(), 5);

    // Nothing selected: nothing runs.
    runs.clear();
    selectRecords({});
    runRecordUserOperation(3, false);
    EXPECT_TRUE(runs.isEmpty());
}

// A disk that refuses the first changed record ends the operation there, with one message
// rather than one per selected record.
TEST_F(RequestTimers, AUserOperationEndsAtTheFirstRecordTheDatabaseRefuses)
{
    ActionCommandDef probe;
    probe.Code = QStringLiteral("t_change");
    probe.DisplayText = QStringLiteral("SCR  t_change");
    setActionCommands({probe});
    int runs = 0;
    registerAction(probe.Code, [&](ActionContext& c) {
        ++runs;
        // The change itself succeeds inside the action; the refusal comes later, when the record
        // is to be stored.
        EXPECT_TRUE(qeSetData(c.Record, formAt(0).MainFieldId, QStringLiteral("changed"), true, QString()));
        return QString();
    });
    ActionLine line;
    line.Code = probe.Code;
    ParSet(formAt(frFormIndex(1)).Params, QStringLiteral("pmenu_3_script"), pvBuildActionLine(line));
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(addRecord(mainFolderId));
    selectRecords(ids);
    takeMessages();
    {
        const FileSizeLimit fullDisk(0);
        runRecordUserOperation(3, false);
    }
    // Three records were selected, so a count of 1 shows that the loop stopped after the first
    // refusal.
    EXPECT_EQ(runs, 1);
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
    EXPECT_FALSE(neRecBeingChanged(ids[0])) << "the refused record is free again: nobody holds its change";
}

TEST_F(RequestTimers, OnlyTheSecondReconnectRequestOpensTheWindow)
{
    // A value of 1 must survive the tick unchanged, neither served nor cleared.
    form->ShowAutoReconnectForm = 1;
    scriptRequestTick(*form);
    EXPECT_EQ(form->ShowAutoReconnectForm, 1);
}

TEST_F(RequestTimers, ALinkToARecordThatIsGoneIsTakenOnceAndReported)
{
    form->PendingLinkText = QStringLiteral("987654");
    scriptRequestTick(*form);
    EXPECT_TRUE(form->PendingLinkText.isEmpty());
    // The field is already empty, so this tick must not report again: the comparison below allows
    // exactly one message.
    scriptRequestTick(*form);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1180, 2)});
}

} // namespace
