// The commands on the database and the editing windows: backup copies, the open request, closing
// the record window, the editors, editing a text output's template, and the automatic tab order.
#include "CommandRun.h"

#include "forms/ShowFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "actions/AutoTabOrder.h"
#include "actions/BackupCommand.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "mainwindow/ScriptRequestTick.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/ReportModel.h"
#include "store/TextOutputRefs.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/RecordWindowAnswers.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace korva::testing {

namespace driver = ui::testing;

namespace {

// Fifteen bytes is the length of databaseStart, so the result can be compared whole. A file that
// cannot be opened gives an empty array, which matches neither expected content, so a missing copy
// fails the test.
QByteArray fileStart(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(15) : QByteArray();
}

// WriteOnly empties the file first, and the QFile closes when the helper returns, so the caller's
// next command finds just these bytes. A failed ASSERT here leaves this helper, not the test that
// called it.
void overwriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The readable text at the start of an SQLite file. The zero byte that follows it in the header is
// left out, which is why fileStart stops at 15.
const QByteArray databaseStart("SQLite format 3");

} // namespace

class DatabaseCommandsTest : public ShowFixture {
protected:
    void SetUp() override
    {
        ShowFixture::SetUp();
        pvLoadActionCommands();
    }
    void TearDown() override
    {
        // Problems the driver noted fail the test here even when all expectations in its body
        // held. This comes before the answers are dropped and the fixture is taken down.
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        driver::dropAnswers();
        ShowFixture::TearDown();
    }

    // Without a window the command runs on the main form. The command's result is returned as it
    // is, and an ActionFailure passes through to the caller, which the EXPECT_THROW checks rely
    // on.
    QString run(const QString& code, std::initializer_list<QString> parameters, QWidget* window = nullptr)
    {
        return runCommand(window ? window : form, record, vars, code, parameters);
    }

    // Messages come as boxes the test answers; the file-system grant is given once.
    void talkToTheUser()
    {
        // Both answers must be waiting before the run, because a modal box holds the command until
        // it is closed. The backup serves just to bring up the grant question; the file dialog
        // after it gets an empty name, so nothing is copied.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        QString grant;
        answerMessage(&grant, QMessageBox::Yes);
        answerFileDialog(QString());
        run(QStringLiteral("backup"), {QStringLiteral("/no/such/folder/x.korva")});
        EXPECT_EQ(grant, glFillPlaceholder(txGetText(514, 0), QStringLiteral("backup")));
    }

    // Kept for the whole test, so a variable set in one step, such as "db", can be read by a later
    // command.
    VarStore vars;
};

// Month, day, hour and minute carry no leading zeros: 5 March 2024, 09:07 becomes "2024-3-5_9_7".
// A mode that is not recognised, like "abc", gives the same full stamp as an empty one.
TEST(BackupNameStamp, DateTimeDateOrNone)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7));
    const struct {
        const char* mode;
        const char* stamp;
    } cases[] = {{"ndx", "2024-3-5"}, {"nxx", ""}, {"", "2024-3-5_9_7"}, {"abc", "2024-3-5_9_7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(backupNameStamp(QString::fromLatin1(c.mode), at), QString::fromLatin1(c.stamp));
    }
}

// The steps build on each other: the first run settles the grant, the next creates the stamped
// file, and the later ones find that file in place.
TEST_F(DatabaseCommandsTest, BackupWritesAStampedCopyAndAsksBeforeReplacingIt)
{
    // The first use asks for the grant; the save dialog it then offers is cancelled.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QString grant;
    answerMessage(&grant, QMessageBox::Yes);
    QString proposed;
    // Registered after the grant answer because the boxes come in that order.
    driver::answerNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // value(0) gives an empty string when nothing is selected, so the check of the name below
        // fails instead of reading past the list.
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    // Cancelling the dialog is no failure: the action still returns "0".
    EXPECT_EQ(run(QStringLiteral("backup"), {QStringLiteral("/no/such/folder/x.korva"), QStringLiteral("nxx")}),
        QStringLiteral("0"));
    EXPECT_EQ(grant, glFillPlaceholder(txGetText(514, 0), QStringLiteral("backup")));
    EXPECT_EQ(glFileName(proposed), QStringLiteral("backup.korva"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/no/such/folder/x.korva")));

    const QString folder = tempPath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString given = folder + QStringLiteral("/db.korva");
    // The command works out its own stamp from its own clock. With "ndx" the stamp holds the date
    // alone, so both names agree through the day; with the time in it, the turn of a minute could
    // separate them.
    const QString target = glInsertBeforeExt(given, backupNameStamp(QStringLiteral("ndx"), QDateTime::currentDateTime()));
    QString done;
    answerMessage(&done);
    EXPECT_EQ(run(QStringLiteral("backup"), {given, QStringLiteral("ndx")}), QStringLiteral("0"));
    // The closing message names the stamped file, not the name that was passed in.
    EXPECT_EQ(done, glFillPlaceholder(txGetText(511, 0), target));
    EXPECT_EQ(fileStart(target), databaseStart);

    // Again the same day: the question, answered No, keeps the file there.
    overwriteFile(target, "kept");
    // The file now starts with "kept", so an untouched file and a fresh copy can be told apart by
    // their first bytes.
    QString question;
    answerMessage(&question, QMessageBox::No);
    run(QStringLiteral("backup"), {given, QStringLiteral("ndx")});
    EXPECT_EQ(question, glFillPlaceholder(txGetText(502, 1), target));
    EXPECT_EQ(fileStart(target), QByteArray("kept"));

    // "alw" replaces it without asking and "nop" leaves out the closing message.
    run(QStringLiteral("backup"), {given, QStringLiteral("ndx"), QStringLiteral("alw"), QStringLiteral("nop")});
    EXPECT_EQ(fileStart(target), databaseStart);
    // "nxx" keeps the name as given.
    run(QStringLiteral("backup"), {given, QStringLiteral("nxx"), QStringLiteral("alw"), QStringLiteral("nop")});
    // An empty stamp leaves the name unchanged, so this is a second file beside the stamped one;
    // no earlier step wrote it.
    EXPECT_EQ(fileStart(given), databaseStart);
}

TEST_F(DatabaseCommandsTest, BackupRefusesAServedDatabaseAndATargetItCannotWrite)
{
    // Uses up the grant question first; otherwise it would take the answer meant for the message
    // under test.
    talkToTheUser();
    const QString folder = tempPath(QStringLiteral("copies"));
    const QString taken = folder + QStringLiteral("/taken.korva");
    // Creates the "copies" folder as well as a folder named like the target file.
    ASSERT_TRUE(QDir().mkpath(taken));

    // A folder of the target's name cannot be written: the file check says so and no copy is made.
    QString told;
    answerMessage(&told);
    run(QStringLiteral("backup"), {taken, QStringLiteral("nxx"), QStringLiteral("alw")});
    EXPECT_EQ(told, glFillPlaceholder(txGetText(509, 0), taken));
    EXPECT_TRUE(QFileInfo(taken).isDir());

    // A global that outlives the test, so it goes back to 0 right after the one run that needs it.
    gNetMode = 1;
    QString refused;
    answerMessage(&refused);
    run(QStringLiteral("backup"), {folder + QStringLiteral("/db.korva"), QStringLiteral("nxx")});
    gNetMode = 0;
    EXPECT_EQ(refused, txGetText(1850, 2));
    // The folder exists, so the missing file shows that the refusal came before any writing.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/db.korva")));
}

TEST_F(DatabaseCommandsTest, OpenDbWaitsForTheRunningActionsThenTheTimerOpensIt)
{
    const QString first = path;
    const QString other = createDatabase(QStringLiteral("other.korva"));
    // Makes the first database the open one again before the request, so that the later change of
    // FilePath can be put down to the tick.
    ASSERT_TRUE(reopen(first));
    // P1 is given as "[$db]", so the request must hold the variable's value and not the bracketed
    // text.
    pvSetVar(vars, QStringLiteral("db"), other);
    EXPECT_EQ(run(QStringLiteral("opendb"), {QStringLiteral("[$db]"), QStringLiteral("Ann"), QStringLiteral("pw")}),
        QStringLiteral("0"));
    EXPECT_EQ(form->OpenDBFromScriptSS, other);
    EXPECT_EQ(form->OpenDBFromScriptSSL, QStringLiteral("Ann"));
    EXPECT_EQ(form->OpenDBFromScriptSSP, QStringLiteral("pw"));
    EXPECT_EQ(gDatabase.head.FilePath, first) << "the running script goes on in the open database";

    // A second request replaces the first; the timer takes it and forgets the login.
    run(QStringLiteral("opendb"), {other});
    // Calls the timer's work directly, outside any action, so the waiting request can be carried
    // out at once.
    scriptRequestTick(*form);
    EXPECT_EQ(gDatabase.head.FilePath, other);
    EXPECT_TRUE(form->OpenDBFromScriptSS.isEmpty());
    EXPECT_TRUE(form->OpenDBFromScriptSSP.isEmpty());
}

// The input box lets the timer tick: the requested open must wait, or the typed text would be
// written into the database opened meanwhile.
TEST_F(DatabaseCommandsTest, OpenDbWaitsOutABoxShownByTheActionsAfterIt)
{
    const QString first = path;
    const QString other = createDatabase(QStringLiteral("other.korva"));
    ASSERT_TRUE(reopen(first));
    TextOutput output;
    output.Id = 7;
    formAt(toolIndex).TextOutputs = {output};
    // The count is kept beside the list and has to be set along with it.
    formAt(toolIndex).TextOutputCount = 1;
    const QString reference = neTextOutRef(toolFormId, 7);
    run(QStringLiteral("opendb"), {other});
    QString during;
    // The callback runs while the box is open and edittoar is still running, which is the moment a
    // real timer could tick.
    answerInputBox(QStringLiteral("typed"), [&](InputForm&) {
        scriptRequestTick(*form);
        during = gDatabase.head.FilePath;
    });
    run(QStringLiteral("edittoar"), {reference, QStringLiteral("3")});
    EXPECT_EQ(during, first);
    // Checked before the next tick, while the first database is still open, since formAt reads the
    // forms of the open one.
    EXPECT_EQ(formAt(toolIndex).TextOutputs[0].Parts[3], QStringLiteral("typed"));
    scriptRequestTick(*form);
    EXPECT_EQ(gDatabase.head.FilePath, other);
}

TEST_F(DatabaseCommandsTest, CloseConfirmsTheRecordWindowItRunsInAndNoOtherWindow)
{
    const int32_t id = addTool({{nameField, QStringLiteral("Hammer")}});
    EXPECT_EQ(run(QStringLiteral("close"), {}), QStringLiteral("0")) << "the main window stays";
    openInRecordWindow(form, {id}, id, [&](RecordForm& window) {
        // The field number counts from 1 and the element index from 0. The text is put into the
        // control alone, so finding "Mallet" in the stored record later proves that closing
        // confirmed the window.
        dynamic_cast<ui::TextBox*>(frGetElementObj(&window, int16_t(nameField - 1)))->setText(QStringLiteral("Mallet"));
        VarStore own;
        runCommand(&window, window.CurRec, own, QStringLiteral("close"));
        EXPECT_FALSE(window.isVisible());
    });
    RecordData stored;
    // Loads the record again into a fresh object, so the check does not read what the window held
    // in memory.
    ASSERT_TRUE(neLoadQeRec(id, stored, true, true));
    EXPECT_EQ(qeGetData(stored, nameField), QStringLiteral("Mallet"));
}

TEST_F(DatabaseCommandsTest, DesignOpensTheChosenEditorOneLevelDeeper)
{
    std::vector<int> depths;
    // Stands in for the editor window and notes the action depth at which it is asked for.
    setPrintAreaEditorWindow([&](int32_t) { depths.push_back(gActionsState.actionDepth); });
    const int32_t styles = gDatabase.reportStyleCount;
    const int32_t areas = gDatabase.reportAreaCount;
    gDatabase.reportStyleCount = 1;
    gDatabase.reportAreaCount = 1;
    run(QStringLiteral("editrep"), {});
    run(QStringLiteral("design"), {QStringLiteral("de4")});
    run(QStringLiteral("design"), {QStringLiteral("de9")});
    gDatabase.reportStyleCount = styles;
    gDatabase.reportAreaCount = areas;
    resetEditorLaunch();
    // Three runs must leave exactly two entries: 1 for editrep as the outermost action, and 2 from
    // one of the design runs, which reaches the editor through a nested action.
    EXPECT_EQ(depths, (std::vector<int>{1, 2}));
}

TEST_F(DatabaseCommandsTest, EditTextOutputPartChangesOneTemplateText)
{
    TextOutput output;
    output.Id = 7;
    output.Name = QStringLiteral("Labels");
    output.Parts[3] = QStringLiteral("old text");
    FormDef& tool = formAt(toolIndex);
    tool.TextOutputs = {output};
    tool.TextOutputCount = 1;
    const QString reference = neTextOutRef(toolFormId, 7);

    QString shown;
    // The callback sees the box before the answer is typed, so it reads the text the command
    // offered for editing.
    answerInputBox(QStringLiteral("new text"), [&](InputForm& box) { shown = box.MText->Text(); });
    EXPECT_EQ(run(QStringLiteral("edittoar"), {reference, QStringLiteral("3"), QStringLiteral("Row")}), QStringLiteral("0"));
    EXPECT_EQ(shown, QStringLiteral("old text"));
    EXPECT_EQ(tool.TextOutputs[0].Parts[3], QStringLiteral("new text"));

    answerInputBox(std::nullopt);
    run(QStringLiteral("edittoar"), {reference, QStringLiteral("3")});
    EXPECT_EQ(tool.TextOutputs[0].Parts[3], QStringLiteral("new text")) << "Cancel keeps the text";

    // No box for a reference to no text output; a number outside 0 to 8 fails the action.
    EXPECT_EQ(run(QStringLiteral("edittoar"), {neTextOutRef(toolFormId, 8), QStringLiteral("3")}), QStringLiteral("0"));
    for (const char* part : {"9", "-1"}) {
        SCOPED_TRACE(part);
        EXPECT_THROW(run(QStringLiteral("edittoar"), {reference, QString::fromLatin1(part)}), ActionFailure);
    }
    // The failed actions must have taken their level back as well, or later commands would count
    // as nested ones.
    EXPECT_EQ(gActionsState.actionDepth, 0);
    EXPECT_EQ(tool.TextOutputs[0].Parts[3], QStringLiteral("new text"));
}

// With false the order goes down the columns, by Left and then Top: elements 1, 4, 2, 3. With true
// it goes along the rows, by Top and then Left: 1, 4, 3, 2. Elements 1 and 4 share a place and
// keep their order in the list. The label gets no number.
TEST(AutoTabOrder, RowsOrColumnsFirstLabelsLeftOut)
{
    const auto at = [](int16_t kind, int32_t left, int32_t top) {
        ElementDef e;
        e.Kind = kind;
        e.Left = left;
        e.Top = top;
        return e;
    };
    FormDef form;
    form.Elements = {at(ElLabel, 0, 0), at(ElText, 100, 100), at(ElText, 100, 500), at(ElText, 2000, 100),
        at(ElText, 100, 100)};
    form.ElementCount = int16_t(form.Elements.size());
    // Reads the numbers back in element order, so each position holds the place of that element in
    // the tab order.
    const auto order = [&form] {
        QStringList numbers;
        for (const ElementDef& e : form.Elements)
            numbers << ParGet(e.Params, QStringLiteral("tabo"));
        return numbers;
    };
    pvSetTabOrder(form, false);
    EXPECT_EQ(order(), (QStringList{"", "0", "2", "3", "1"}));
    // Runs on the same form, so the numbers from the first call must be overwritten.
    pvSetTabOrder(form, true);
    EXPECT_EQ(order(), (QStringList{"", "0", "3", "2", "1"}));
}

} // namespace korva::testing
