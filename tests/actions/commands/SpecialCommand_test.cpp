// The special command's sub-commands: the timed pause's steps, a file's version number, the
// review pause and its test errors, close requests, committing the record, the small ones, the
// mail intake's requests, and the names that reach the edition hook or are not available.
#include "OutputFixture.h"

#include "actions/DatabaseSession.h"
#include "actions/commands/SpecialCommand.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSetup.h"
#include "mainwindow/ResultPanes.h"
#include "net/OutlookAccess.h"
#include "parser/MailIntake.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "support/ListPickerAnswers.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace korva;
using namespace korva::testing;

namespace {

// Runs sub-commands through the ordinary "special" action, so each call passes the same expansion
// of variables and the same error reporting as a script line.
class Special : public OutputFixture {
protected:
    // The sub-command's name takes the action's first parameter, which leaves p2 and p3 for its
    // own arguments. The answer is the action's result text.
    QString special(const QString& name, const QString& p2 = {}, const QString& p3 = {})
    {
        return run(QStringLiteral("special"), name, p2, p3);
    }
};

// A step falls at 0 and at each further 500 ms up to and including the duration: 1200 gives 0, 500
// and 1000, and 1000 gives the same three because its end counts. A duration of 499 keeps just the
// step at 0, and a negative one has no step.
TEST(SpecialPause, StepsEveryHalfSecondUpToTheDuration)
{
    // The progress value runs from 10 to 95 in proportion to the time gone: at 500 of 1200 it is
    // 10 + 85 * 500 / 1200 = 45.42. A duration of 0 must still give 10, although its share of time
    // would be 0 / 0.
    const struct {
        double duration;
        std::vector<double> shown;
    } cases[] = {
        {1200, {10, 45.42, 80.83}},
        {1000, {10, 52.5, 95}},
        {0, {10}},
        {499, {10}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        // The count must match before the values are compared, because the loop below takes its
        // steps from the expected list.
        ASSERT_EQ(pauseStepCount(c.duration), int64_t(c.shown.size()));
        for (size_t step = 0; step < c.shown.size(); ++step)
            EXPECT_NEAR(pauseProgressValue(double(step) * 500, c.duration), c.shown[step], 0.005);
    }
    // 1e12 / 500 is 2,000,000,000 steps, plus the one at time 0.
    EXPECT_EQ(pauseStepCount(1e12), 2000000001) << "counted, never listed";
}

TEST_F(Special, TheFileVersionIsTheNumberAtByteTwelve)
{
    // The number is four bytes, lowest first, read as signed: 01 02 00 00 is 1 + 2 * 256 = 513,
    // and four FF bytes are -1. Bytes after it are ignored. With 15 bytes just three are left at
    // offset 12, so the answer is 0.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* result;
    } cases[] = {
        {"small.bin", QByteArray(12, 'a') + QByteArray::fromHex("01020000"), "513"},
        {"minus.bin", QByteArray(12, 'a') + QByteArray::fromHex("FFFFFFFF") + "tail", "-1"},
        {"short.bin", QByteArray(15, 'a'), "0"},
        {"empty.bin", QByteArray(), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(tempPath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // The path goes in through a variable, so the case also fails if the parameter is not
        // expanded.
        pvSetVar(vars, QStringLiteral("file"), file.fileName());
        EXPECT_EQ(special(QStringLiteral("get_file_ver"), QStringLiteral("[$file]")), QString::fromLatin1(c.result));
    }
    // A path that cannot be read as a file answers 0 like a short file does, and logs no script
    // error.
    EXPECT_EQ(special(QStringLiteral("get_file_ver"), tempPath(QStringLiteral("missing.bin"))), QStringLiteral("0"));
    EXPECT_EQ(special(QStringLiteral("get_file_ver"), QDir::tempPath()), QStringLiteral("0")) << "a folder";
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(Special, TheReviewPauseWaitsForTheAnswerAndNotOkIsATestError)
{
    MainForm& main = MainForm::load();
    suInitMainWindow();
    main.resize(1024, 700);
    main.show();
    // The test errors are global text compared as a whole below, so leftovers would break the
    // comparison.
    gProgram.testErrors.clear();
    ui::PictureBox* panel = main.ReviewPausePic;
    // The tag is emptied before the first pause, whose default position is checked below.
    panel->setTag({});
    // Must be called before the command: special() does not return until the panel is answered, so
    // checks and click have to be queued beforehand. The zero timer fires once the waiting command
    // handles events. The callbacks may refer to locals of the test, since the test stands still
    // in special() meanwhile.
    const auto answerWith = [&](int16_t button, const std::function<void()>& whileShown) {
        QTimer::singleShot(0, &main, [&main, button, whileShown] {
            whileShown();
            // The click comes last because it ends the wait; after it the panel is hidden and its
            // state can no longer be checked as shown.
            ui::testing::click(main.ReviewPauseButt(button));
        });
    };

    QString shownText;
    double shownLeft = 0;
    double shownTop = 0;
    // Button 1 is the "not OK" answer and button 0 the OK one.
    answerWith(1, [&] {
        EXPECT_TRUE(panel->isVisible()) << "shown while the script waits";
        shownText = main.ReviewPauseLab->Caption();
        shownLeft = panel->Left();
        shownTop = panel->Top();
        ui::testing::screenshot(panel, QStringLiteral(KORVA_SCREENSHOT_DIR "/review_pause.png"));
    });
    pvSetVar(vars, QStringLiteral("step"), QStringLiteral("totals"));
    // The command's result is "0" although the user said no; the verdict is found in the test
    // errors instead.
    EXPECT_EQ(special(QStringLiteral("review_pause"), QStringLiteral("Check the [$step]")), QStringLiteral("0"));
    EXPECT_EQ(shownText, QStringLiteral("Check the totals"));
    // Positions are whole pixels: within 15 twips of the twips asked for.
    EXPECT_NEAR(shownLeft, 100, 15);
    // The first position leaves 900 twips between the panel's lower edge and the form's height.
    EXPECT_NEAR(shownTop, main.Height() - panel->Height() - 900, 15);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(gProgram.testErrors, QStringLiteral("Error in: Check the totals"));

    // Answered before, the panel stays where the user left it; OK adds no test error.
    panel->Move(2000, 1500);
    answerWith(0, [&] {
        shownLeft = panel->Left();
        shownTop = panel->Top();
    });
    special(QStringLiteral("review_pause"), QStringLiteral("Looks right?"));
    // The default left of 100 would fail here, so this shows that a later pause does not place the
    // panel again.
    EXPECT_NEAR(shownLeft, 2000, 15);
    EXPECT_NEAR(shownTop, 1500, 15);
    EXPECT_EQ(gProgram.testErrors, QStringLiteral("Error in: Check the totals"));
    gProgram.testErrors.clear();

    // Closing the database or the program while the script waits is refused with a
    // message; the script goes on once the panel is answered.
    bool closedDatabase = true;
    // Old messages are taken first, so the two compared below come from the two refused attempts,
    // one from each. closedDatabase starts as true, so a callback that never ran would also fail
    // the test.
    answerWith(0, [&] {
        takeMessages();
        closedDatabase = pvCloseDatabase();
        main.close();
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(takeMessages(), (QStringList{txGetText(6583, 0), txGetText(6583, 0)}));
    });
    special(QStringLiteral("review_pause"), QStringLiteral("Still open?"));
    EXPECT_FALSE(closedDatabase);
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_EQ(gProgram.testErrors, QString());

    // A panel nobody can answer any more does not hold the script.
    QTimer::singleShot(0, &main, [&main] { main.hide(); });
    // Nobody clicks here. The call returning is itself the check, as a pause that waited on for
    // its answer would hang the test.
    special(QStringLiteral("review_pause"), QStringLiteral("Hidden meanwhile"));
    EXPECT_FALSE(main.isVisible());
}

// The timed pause refuses both ways of closing as the review pause does, but with the second
// variant of text 6583 instead of the first. No answer is queued, since this pause ends by itself.
TEST_F(Special, ClosingTheDatabaseOrTheProgramWhileAScriptPausesIsRefused)
{
    MainForm& main = MainForm::load();
    suInitMainWindow();
    main.show();
    bool closedDatabase = true;
    QStringList told;
    QTimer::singleShot(0, &main, [&] {
        takeMessages();
        closedDatabase = pvCloseDatabase();
        main.close();
        // Taken inside the callback, so that messages from the rest of the pause cannot mix with
        // the two refusals.
        told = takeMessages();
    });
    special(QStringLiteral("pause"), QStringLiteral("1"));
    EXPECT_FALSE(closedDatabase);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(told, (QStringList{txGetText(6583, 1), txGetText(6583, 1)}));
    EXPECT_EQ(gDbClosed, 0);
}

TEST_F(Special, CloseRequestsAreLeftForTheRecordWindow)
{
    RecordForm window;
    // The command just leaves a word in the window handed over with the action; a second request
    // replaces the first. Without a window the request is dropped and still answers "0".
    runOn(context, QStringLiteral("special"), QStringLiteral("close_form_ok"), {}, {}, {}, &window);
    EXPECT_EQ(window.CloseMeByScript, QStringLiteral("ok"));
    runOn(context, QStringLiteral("special"), QStringLiteral("close_form_cancel"), {}, {}, {}, &window);
    EXPECT_EQ(window.CloseMeByScript, QStringLiteral("cancel"));
    EXPECT_EQ(run(QStringLiteral("special"), QStringLiteral("close_form_ok")), QStringLiteral("0")) << "no window";
}

TEST_F(Special, SaverecCommitsTheRecordEvenUnchanged)
{
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Stock"));
    const int32_t id = addListedRecord(folder, {{textField, QStringLiteral("old")}});
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(id, record, true, false));
    EXPECT_TRUE(qeSetData(record, textField, QStringLiteral("new"), true, {}));
    EXPECT_EQ(runOn(record, QStringLiteral("special"), QStringLiteral("saverec")), QStringLiteral("0"));
    // A second, separate record is loaded, so the check reads what was stored and not the edited
    // copy in memory.
    RecordData stored;
    ASSERT_TRUE(neLoadQeRec(id, stored, true, false));
    EXPECT_EQ(qeGetData(stored, textField), QStringLiteral("new"));
    // This copy has no edits, and saving it must succeed without an error too.
    EXPECT_EQ(runOn(stored, QStringLiteral("special"), QStringLiteral("saverec")), QStringLiteral("0"));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(Special, TheSmallSubCommandsAndTheOtherNames)
{
    resultPanes().ReportList->appendRow(QStringLiteral("a"));
    resultPanes().ReportList->appendRow(QStringLiteral("b"));
    EXPECT_EQ(special(QStringLiteral("clear_query_res_window")), QStringLiteral("0"));
    EXPECT_EQ(resultPanes().ReportList->recordRowCount(), 0);

    EXPECT_EQ(special(QStringLiteral("rel_op_cancel")), QStringLiteral("0"));
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("sys:rel_op_cancel")), QStringLiteral("1"));
    EXPECT_EQ(special(QStringLiteral("compare_vb_files")), QStringLiteral("0"));
    // The window is never shown: winId() creates its native handle, which is enough for the search
    // to find it by title.
    QWidget probe;
    probe.setWindowTitle(QStringLiteral("Stock count"));
    pvSetVar(vars, QStringLiteral("title"), QStringLiteral("Stock count"));
    // The handle is answered as an unsigned decimal number, and 0 stands for no match.
    EXPECT_EQ(special(QStringLiteral("find_window"), QStringLiteral("[$title]")), QString::number(quint64(probe.winId())));
    EXPECT_EQ(special(QStringLiteral("find_window"), QStringLiteral("Stock")), QStringLiteral("0")) << "the exact title only";
    EXPECT_EQ(special(QStringLiteral("vars_to_global")), QStringLiteral("0"));
    // Another letter case is another name: it goes to the edition hook, which answers nothing.
    EXPECT_EQ(special(QStringLiteral("Rel_Op_Cancel")), QStringLiteral("0"));
    EXPECT_EQ(special(QStringLiteral("my_edition_event")), QStringLiteral("0"));
    EXPECT_EQ(special(QStringLiteral("mapi_resend")), QStringLiteral("0"));
    EXPECT_TRUE(takeScriptErrors().isEmpty());

    // The field list is looked up in the form of the action's context, so a form has to be set
    // before the unknown name can be reported.
    context.FormId = stockForm;
    EXPECT_EQ(special(QStringLiteral("change_field_list"), QStringLiteral("No such field")), QStringLiteral("0"));
    // The two failures answer differently: an unknown field gives "0", a mode out of range gives
    // an empty text. Both log an error.
    EXPECT_EQ(special(QStringLiteral("txtxt"), QStringLiteral("70000")), QString());
    EXPECT_EQ(takeScriptErrors(),
        (QStringList{"The record's form has no field \"No such field\".", "The mode 70000 is out of range."}));

    // The mail intake's requests: the mail kept in its folder, framed by line breaks, and the
    // attachment flags the intake reads after the parse.
    gMailIntake = {};
    EXPECT_EQ(special(QStringLiteral("outlook_mail_move_cancel"), QStringLiteral("mail-7")), QStringLiteral("0"));
    EXPECT_EQ(gMailIntake.OutlookMailMoveCancel, QStringLiteral("\r\nmail-7\r\n"));
    for (const char* name : {"outlook_mail_attachments_delete", "outlook_mail_attachments_move_to_record",
             "outlook_mail_attachments_copy_to_record"})
        EXPECT_EQ(special(QString::fromLatin1(name)), QStringLiteral("0"));
    // Checked after the three calls, so a request that cleared a flag set by an earlier one would
    // be noticed.
    EXPECT_TRUE(gMailIntake.curMailOpDelAttachments && gMailIntake.curMailOpMoveAttachments
        && gMailIntake.curMailOpCopyAttachments);
    // The intake's state is global; the requests made here must not reach later tests.
    gMailIntake = {};
}

// The distribution list the user picks gives its members' addresses.
TEST_F(Special, ImportDistrListGivesTheAddressesOfThePickedList)
{
    const QString store = tempPath(QStringLiteral("mailstore"));
    // These three folders make the store a Maildir.
    for (const char* part : {"cur", "new", "tmp"})
        ASSERT_TRUE(QDir().mkpath(store + u'/' + QLatin1String(part)));
    QFile contacts(store + QStringLiteral("/contacts.vcf"));
    ASSERT_TRUE(contacts.open(QIODevice::WriteOnly));
    // The group names one member by the UID of Ann's card and the other by a mailto address that
    // has no card. The first is resolved to the card's EMAIL, the second is used directly, and the
    // order of the members is kept.
    contacts.write("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:ann\r\nFN:Ann\r\nEMAIL:ann@example.org\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Crew\r\nMEMBER:urn:uuid:ann\r\n"
                   "MEMBER:mailto:dan@example.org\r\nEND:VCARD\r\n");
    contacts.close();
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), store);
    // Mail access is released after the setting changes and again at the end, so that access
    // opened earlier is not carried into or out of this test.
    outlookRelease();

    // The answer is queued before the command opens the picker. The store has one group, Crew, and
    // this key chooses it.
    answerList(QStringLiteral("ffff0"));
    EXPECT_EQ(special(QStringLiteral("import_distr_list")), QStringLiteral("ann@example.org;dan@example.org"));
    answerList(QString());
    EXPECT_EQ(special(QStringLiteral("import_distr_list")), QString()) << "picker cancelled";
    EXPECT_TRUE(takeScriptErrors().isEmpty());
    outlookRelease();
    ParSet(gProgram.settingsPar, QStringLiteral("mail_store"), QString());
}

TEST_F(Special, GetDocContentGivesTheTextOfTheDocumentAtTheExpandedPath)
{
    const QString path = tempPath(QStringLiteral("notes.txt"));
    // The file holds a bare line feed, which the command must answer as a carriage return and line
    // feed.
    ASSERT_TRUE(writeTestFile(path, "one\ntwo"));
    pvSetVar(vars, QStringLiteral("doc"), path);
    EXPECT_EQ(special(QStringLiteral("get_doc_content"), QStringLiteral("[$doc]")), QStringLiteral("one\r\ntwo"));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

} // namespace
