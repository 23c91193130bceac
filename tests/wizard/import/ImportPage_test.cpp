// The wizard's import page and the update command, on two databases of ours: taking a source
// with and without a backup, the recording of presses and of the answers given meanwhile,
// saving the recording as an update file, and the update command replaying such a file or
// refusing it.
#include "base/AnswerRecording.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportState.h"
#include "exchange/SourceDatabase.h"
#include "mainwindow/UpdateCommand.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/StoreState.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "wizard/UpdateFile.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace korva;
using korva::testing::answerFileDialog;
using korva::testing::answerList;
using korva::testing::answerMessage;
using korva::testing::params;
namespace driver = korva::ui::testing;

namespace {

// Drives the import page and the update command end to end, with a closed source database and an
// open target created anew for each test. Taking a source on the page starts a recording in
// gProgram; item presses and the answers given to the lists they open are then added to it. Saving
// writes the source with that recording and the update settings into a new file, which
// applyUpdateFile replays on the open database. Dialogs are modal, so a test prepares its answers
// before the click or command that opens them, in the order in which the boxes appear.
struct ImportPageTest : korva::testing::DatabaseFixture {
    ImportPageTest()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Keeps the user data of the program in the temporary folder of the test.
        setUserDataHome(korva::testing::tempDir());
        installWizardWindow();
        installOptionsDialogWindow();
        source = createDatabase(QStringLiteral("branch.korva"));
        // The source has to be closed before the target is created, because the database created
        // last is the one that stays open and takes the import.
        ASSERT_TRUE(neCloseDb());
        target = createDatabase(QStringLiteral("office.korva"));
        // The tests answer the open database's questions themselves.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    }

    void TearDown() override
    {
        // The problems the driver collected are taken while the fixture is still up, and any of
        // them fails the test, even if its own checks passed.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        DatabaseFixture::TearDown();
    }

    // Gives the caller the form to own, so its fields can still be read after a button has closed
    // it. Tag and text are set before Show, and pending events are run so that the page is ready
    // for the first click.
    static std::unique_ptr<WizardForm> openImportPage()
    {
        auto form = std::make_unique<WizardForm>();
        form->load();
        form->actText->setTag(QStringLiteral("14"));
        form->actText->setText(QStringLiteral("stamp"));
        form->Show();
        driver::runEvents();
        return form;
    }

    // Presses "..." and answers the file dialog and the backup question.
    void takeSource(WizardForm& form, QMessageBox::StandardButton backup, const QString& file = {})
    {
        // An empty file name means the usual source here, so this helper cannot cancel the file
        // dialog; tests that want this prepare an empty answer and click themselves.
        answerFileDialog(file.isEmpty() ? source : file);
        QString question;
        // The click returns after both dialogs are closed, so question is filled by the time it is
        // compared below.
        answerMessage(&question, backup);
        driver::click(form.ImportButt(0));
        EXPECT_EQ(question, txGetText(527, 0));
    }

    // Two flags are kept so that a mixed state is noticed: with one button enabled and seven
    // disabled both end up false, and the check fails. Button 0 is "..." and is left out, as it
    // stays usable without a source.
    static bool itemButtonsEnabled(const WizardForm& form)
    {
        bool all = true;
        bool none = true;
        for (int16_t i = 1; i <= 8; ++i) {
            all = all && form.ImportButt(i)->isEnabled();
            none = none && !form.ImportButt(i)->isEnabled();
        }
        EXPECT_TRUE(all || none) << "the item buttons are enabled together";
        return all;
    }

    // The backup copies of the open database beside it.
    QStringList backups() const
    {
        // The pattern matches the copies but not office.korva itself, which has no "-before_sync"
        // in its name.
        return QDir(glFileDir(target)).entryList({ QStringLiteral("office-before_sync*.korva") });
    }

    static QString shot(const char* name)
    {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        return QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QString::fromLatin1(name);
    }

    // An update file of the source with the answers and settings, made as the save button makes it.
    QString updateFile(const char* name, const QList<RecordedAnswer>& answers, const QString& settings)
    {
        // writeUpdateFile is not handed the answers; it takes them from the recording in gProgram,
        // so they are recorded first and the recording is stopped only after the file is written.
        startAnswerRecording();
        for (const RecordedAnswer& a : answers)
            ieAnswerRecord(a.kind, a.prompt, a.answer);
        const QString file = korva::testing::tempPath(QString::fromLatin1(name));
        // EXPECT is needed here, since the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(writeUpdateFile(source, file, settings));
        stopAnswerRecording();
        return file;
    }

    QString source;
    QString target;
};

const QString importButt = QStringLiteral("import_butt");

} // namespace

TEST_F(ImportPageTest, ASourceIsTakenOnlyWhenTheUserGoesOnAndABackupOnlyWhenAsked)
{
    auto form = openImportPage();
    EXPECT_FALSE(itemButtonsEnabled(*form));
    EXPECT_FALSE(form->ImportSaveButt->isEnabled());
    EXPECT_TRUE(form->ImportFrame->isVisible());
    EXPECT_FALSE(driver::screenshot(form.get(), shot("import-no-source.png")).isEmpty());

    // An empty answer cancels the file dialog. The backup question does not come then, so no
    // message answer is prepared for it.
    answerFileDialog({});
    driver::click(form->ImportButt(0));
    // Cancelling the backup question gives up the whole choice: no source shown, no buttons
    // enabled and no recording.
    takeSource(*form, QMessageBox::Cancel);
    EXPECT_EQ(form->ImportDBText->Text(), QString());
    EXPECT_FALSE(itemButtonsEnabled(*form));
    EXPECT_FALSE(gProgram.recordingAnswers);

    // A form count cannot be negative, so the check below can tell a value set by the starting
    // session from one left over.
    gExchangeState.importFirstForm = -5;
    takeSource(*form, QMessageBox::No);
    EXPECT_EQ(form->ImportDBText->Text(), source);
    EXPECT_TRUE(itemButtonsEnabled(*form));
    EXPECT_FALSE(form->ImportSaveButt->isEnabled()) << "nothing recorded yet";
    EXPECT_TRUE(gProgram.recordingAnswers);
    EXPECT_EQ(gExchangeState.importFirstForm, gDatabase.head.FormCount) << "the session started";
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_FALSE(driver::screenshot(form.get(), shot("import-source-taken.png")).isEmpty());

    // The same source is taken a second time, now with a backup. The earlier No left no copy, so
    // the single one found comes from this press.
    takeSource(*form, QMessageBox::Yes);
    const QStringList copies = backups();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^office-before_sync\\d{1,5}\\.korva$")).match(copies[0]).hasMatch())
        << copies[0];
    EXPECT_EQ(form->ImportDBText->Text(), source);
    driver::click(form->FinButt);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ImportPageTest, EveryPressIsRecordedWithTheAnswersGivenDuringIt)
{
    auto form = openImportPage();
    takeSource(*form, QMessageBox::No);
    // An empty answer cancels the list. The press and the cancelled list are still recorded, which
    // is enough to enable the save button.
    answerList({});
    driver::click(form->ImportButt(3));
    EXPECT_TRUE(form->ImportSaveButt->isEnabled());
    EXPECT_FALSE(driver::screenshot(form.get(), shot("import-recorded.png")).isEmpty());

    korva::testing::ShownList shown;
    answerList({}, &shown, shot("import-records-ways.png"));
    driver::click(form->ImportButt(2));
    EXPECT_EQ(shown.keys, (QStringList { "ffff0", "ffff1", "ffff2" }));
    EXPECT_EQ(shown.title, txGetText(1825, 0));
    answerList({}, &shown);
    driver::click(form->ImportButt(8));
    EXPECT_EQ(shown.keys.size(), 10);

    // Each press gives two entries, the press first and then the list it opened. The press has the
    // button index as its answer and the text one below that index as its prompt: button 3 goes
    // with text 2. A cancelled list is stored as "canc" followed by a key.
    const struct {
        const char* kind;
        QString prompt;
        const char* answer;
    } expected[] = {
        { "import_butt", txGetText(1816, 2), "3" },
        { "list", txGetText(1230, 0), "cancffff0" },
        { "import_butt", txGetText(1816, 1), "2" },
        { "list", txGetText(1825, 0), "cancffff-1" },
        { "import_butt", txGetText(1816, 7), "8" },
        { "list", txGetText(1825, 0), "cancffff-1" },
    };
    // An assertion, so that the loop does not read past the end of expected when more answers were
    // recorded than it lists.
    ASSERT_EQ(gProgram.answerCount, int32_t(std::size(expected)));
    for (int32_t i = 0; i < gProgram.answerCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gProgram.answers[i].kind, QString::fromLatin1(expected[i].kind));
        EXPECT_EQ(gProgram.answers[i].prompt, expected[i].prompt);
        EXPECT_EQ(gProgram.answers[i].answer, QString::fromLatin1(expected[i].answer));
    }

    // "..." again, cancelled: the source stays and recording stops until a new one is taken.
    answerFileDialog({});
    driver::click(form->ImportButt(0));
    EXPECT_FALSE(gProgram.recordingAnswers);
    EXPECT_TRUE(itemButtonsEnabled(*form));
    // The item button still works and opens its list, but with recording off the six entries stay
    // six.
    answerList({});
    driver::click(form->ImportButt(3));
    EXPECT_EQ(gProgram.answerCount, int32_t(std::size(expected)));

    // Some text is put into the cache so that the check after Cancel shows it being emptied, not
    // merely empty from the start.
    gStoreState.importLoginCache = QStringLiteral("*lsomething");
    driver::click(form->CancelButt);
    EXPECT_FALSE(form->ImportSourceOpened) << "the closing step ran";
    EXPECT_TRUE(gStoreState.importLoginCache.isEmpty());
    EXPECT_EQ(gProgram.answerCount, int32_t(std::size(expected))) << "the recording outlives the wizard";
}

TEST_F(ImportPageTest, ASavedUpdateReplaysTheSameImportWithoutAskingAndSetsTheVersion)
{
    auto form = openImportPage();
    takeSource(*form, QMessageBox::No);
    answerList({});
    driver::click(form->ImportButt(3));
    answerList({});
    driver::click(form->ImportButt(2));

    QString content;
    // Runs later, while the options dialog opened by the save button is up. It writes into content
    // through a reference, so content must live until that click has returned. A failed assertion
    // leaves just this function, not the test.
    driver::answerNextModal([&content](QWidget* w) {
        auto* options = qobject_cast<OptionsForm*>(w);
        ASSERT_NE(options, nullptr);
        content = options->UpdContentText->Text();
        // These inputs come back as keys in the file: text 0 as update_title, check 1 as
        // update_to_ver and text 2 as update_to_ver_val. No required version is ticked, so
        // update_from_ver is "0".
        options->UpdText(0)->setText(QStringLiteral("Spring update"));
        driver::click(options->UpdCheck(1));
        options->UpdText(2)->setText(QStringLiteral("2.0"));
        driver::click(options->OkButt);
    });
    const QString file = korva::testing::tempPath(QStringLiteral("spring.korva"));
    // The save click goes through the options dialog, the file dialog and a closing message
    // without returning in between, so all three answers are ready before it.
    answerFileDialog(file);
    QString saved;
    answerMessage(&saved);
    driver::click(form->ImportSaveButt);
    // The content shown is the source path, an empty line and then one numbered line per entry,
    // with prompt and answer. Two presses with their lists make four lines.
    EXPECT_EQ(content,
        source + QStringLiteral("\r\n\r\n1. ") + txGetText(1816, 2) + QStringLiteral(": 3\r\n2. ") + txGetText(1230, 0)
            + QStringLiteral(": cancffff0\r\n3. ") + txGetText(1816, 1) + QStringLiteral(": 2\r\n4. ") + txGetText(1825, 0)
            + QStringLiteral(": cancffff-1"));
    EXPECT_EQ(saved, txGetText(2865, 0));
    EXPECT_TRUE(gProgram.recordingAnswers) << "recording goes on after the save";
    // No partly written file may be left beside the finished one.
    EXPECT_EQ(QDir(korva::testing::tempDir()).entryList({ QStringLiteral("*.part") }), QStringList());
    driver::click(form->FinButt);

    // The update file is the source with the update's keys in its head.
    ASSERT_TRUE(ieSourceDbOpen(file));
    // While the file is open as the source, gDbHead holds its head, so the parameters are copied
    // before it is closed again.
    const QString head = gDbHead.Params;
    ieSourceDbClose();
    EXPECT_EQ(ParGet(head, QStringLiteral("update_is")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(head, QStringLiteral("update_title")), QStringLiteral("Spring update"));
    EXPECT_EQ(ParGet(head, QStringLiteral("update_from_ver")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(head, QStringLiteral("update_to_ver")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(head, QStringLiteral("update_to_ver_val")), QStringLiteral("2.0"));

    // Applied to the open database: one question, then the presses and their answers replayed.
    QString question;
    QString done;
    QString versioned;
    // The order of the three messages matters: the confirmation, answered Yes, then the report of
    // the replay, then the new version. The list answers come from the recording, so none are
    // prepared.
    answerFileDialog(file);
    answerMessage(&question, QMessageBox::Yes);
    answerMessage(&done);
    answerMessage(&versioned);
    applyUpdateFile();
    EXPECT_TRUE(question.startsWith(glFillPlaceholder(txGetText(2858, 2), QStringLiteral("Spring update")))) << question;
    EXPECT_TRUE(question.contains(QStringLiteral("1. ") + txGetText(1816, 2) + QStringLiteral(": 3"))) << question;
    // The message counts presses, not entries: two presses, although the replay position ends at 4
    // because each press also used up a list answer.
    EXPECT_EQ(done, glFillPlaceholder(txGetText(2859, 0), 2));
    EXPECT_EQ(versioned, glFillPlaceholder(txGetText(2859, 1), QStringLiteral("2.0")));
    // The source was taken above without a backup, so this one copy can only come from the replay.
    EXPECT_EQ(backups().size(), 1) << "the replay makes the backup without asking";
    EXPECT_FALSE(gProgram.replayingUpdate);
    EXPECT_EQ(gProgram.replayPos, 4);
    // Opening the target again reads the version from the file, which shows that it was stored and
    // not just set in memory. The value of update_to_ver_val in the update has become update_ver
    // here.
    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("update_ver")), QStringLiteral("2.0")) << "kept with the file";
}

TEST_F(ImportPageTest, TheUpdateCommandRefusesFilesThatDoNotApplyAndChangesNothing)
{
    // This update asks for version 1.0, while the open database has no update_ver at all and so
    // does not fit.
    const QString needsOne = params({ { "update_from_ver", "1" }, { "update_from_ver_val", "1.0" },
        { "update_to_ver", "1" }, { "update_to_ver_val", "1.1" } });
    const QList<RecordedAnswer> oneStep { { importButt, QStringLiteral("Query"), QStringLiteral("3") } };
    // The update files are written while this table is being filled, before the first case runs.
    // NoButton marks a case refused before the confirmation, where the one message that appears is
    // the refusal.
    const struct {
        const char* name;
        QString file;
        QMessageBox::StandardButton answer; // to the confirmation, when it is asked
        QString says;
    } cases[] = {
        { "a database that is no update", source, QMessageBox::NoButton, txGetText(2858, 0) },
        { "another version required", updateFile("needs-one.korva", oneStep, needsOne), QMessageBox::NoButton,
            glFillPlaceholder(txGetText(2858, 1), QStringLiteral("1.0")) + QLatin1Char(' ') },
        { "the question declined", updateFile("declined.korva", oneStep, params({ { "update_to_ver", "1" }, { "update_to_ver_val", "9" } })),
            QMessageBox::No, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        answerFileDialog(c.file);
        // Each case shows a single box. A refusal is closed with Ok, while the confirmation of the
        // last case is answered No.
        answerMessage(&shown, c.answer == QMessageBox::NoButton ? QMessageBox::Ok : c.answer);
        applyUpdateFile();
        // The declined case shows the normal confirmation, whose wording the replay test checks,
        // so its text is not compared here.
        if (!c.says.isEmpty()) {
            EXPECT_EQ(shown, c.says);
        }
        // The cases run on the same open database, so a version or a backup left by one would also
        // fail those after it.
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("update_ver")), QString());
        EXPECT_TRUE(backups().isEmpty()) << "nothing was replayed";
        EXPECT_FALSE(gProgram.replayingUpdate);
    }
}

// The update file is always a new file: written over the open database or over the source it is
// made from, it is refused with a message and both files stay as they were.
TEST_F(ImportPageTest, AnUpdateFileIsNeverWrittenOverTheOpenDatabaseOrItsSource)
{
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray sourceBefore = bytes(source);
    // The second path is the source spelled with "./" in it. As text it differs from source, so it
    // is refused only if the two are compared as files and not as strings.
    for (const QString& file : { target, QDir(glFileDir(source)).filePath(QStringLiteral("./branch.korva")) }) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = bytes(file);
        QString shown;
        answerMessage(&shown);
        EXPECT_FALSE(writeUpdateFile(source, file, QString()));
        // The message names the path as it was passed in, with the "./" kept.
        EXPECT_EQ(shown, glFillPlaceholder(txGetText(523, 0), file));
        EXPECT_EQ(bytes(file), before);
    }
    EXPECT_EQ(bytes(source), sourceBefore);
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(gDatabase.head.FilePath, target) << "the open database is still open";
}

// A recording whose next entry is no press ends the replay with a message; the session is ended
// all the same and no version is given.
TEST_F(ImportPageTest, AReplayThatStopsEarlyEndsTheSessionWithoutAVersion)
{
    // The press uses entry 0 and the list it opens entry 1. The replay then expects another press
    // but finds a "msgbox" entry, and stops there. The settings would give version 3 if it ran to
    // its end.
    const QString file = updateFile("stops.korva", { { importButt, QStringLiteral("Query"), QStringLiteral("3") },
                                        { QStringLiteral("list"), txGetText(1230, 0), QStringLiteral("cancffff0") },
                                        { QStringLiteral("msgbox"), QStringLiteral("Replace it?"), QStringLiteral("6") } },
        params({ { "update_to_ver", "1" }, { "update_to_ver_val", "3" } }));
    QString question;
    QString stopped;
    answerFileDialog(file);
    // Just two messages are prepared, the confirmation and the stop, since the report and the
    // version message of a complete replay do not come.
    answerMessage(&question, QMessageBox::Yes);
    answerMessage(&stopped);
    applyUpdateFile();
    // The message quotes the prompt of the entry that did not fit, so the user can see where the
    // replay stopped.
    EXPECT_EQ(stopped, glFillPlaceholder(txGetText(2858, 3), QStringLiteral("Replace it?")));
    EXPECT_FALSE(gProgram.replayingUpdate);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("update_ver")), QString());
    // The backup is there although the replay did not finish, so the state before the update can
    // still be found.
    EXPECT_EQ(backups().size(), 1);
}
