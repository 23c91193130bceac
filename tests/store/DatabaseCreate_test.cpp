// Building a new database file, its backup copy, saving and closing it.
#include "support/DatabaseFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/OptimizeControls.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/ActivityLog.h"
#include "store/BackupCopy.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NetMode.h"
#include "store/PictureLibraries.h"
#include "store/RecordElement.h"
#include "store/Timers.h"
#include "store/UsersGroups.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

using namespace korva;
namespace drive = korva::ui::testing;

namespace {

// No database is open when a test begins, so each one creates or opens its own.
class DatabaseCreate : public korva::testing::DatabaseFixture {
protected:
    DatabaseCreate()
        : DatabaseFixture(Start::Program)
    {
    }
};

QString tempPath(const QString& name) { return korva::testing::tempPath(name); }

// The QFile closes when the function ends, so the bytes are on disk for the caller. A failed
// assertion leaves only this function, and the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A folder as its element holds it (loading gives the main folder the parent -1).
FolderInfo storedFolder(int32_t id)
{
    FolderInfo folder;
    int32_t ok = 0, tag = 0;
    engine::ffReadElBegin(id, ok);
    engine::ffIn4(tag);
    // Direction -1 makes the f2 routines read. The tag has to be taken off the stream first, since
    // neSerializeRoot is handed it and goes on from the position behind it.
    f2SetDirection(-1);
    neSerializeRoot(-1, folder, tag);
    EXPECT_EQ(engine::ffReadElEnd(), korva::engine::StreamError::None);
    return folder;
}

QStringList iconKeys()
{
    QStringList keys;
    // Only the first IconCount entries are in use, so whatever remains in later slots is left out
    // of the comparison.
    for (int32_t i = 0; i < gDatabase.head.IconCount; ++i)
        keys << gDbHead.IconKeys[size_t(i)];
    return keys;
}

TEST_F(DatabaseCreate, ANewDatabaseHoldsHeadFormsAndItsThreeFoldersAsElementsOneToFive)
{
    const QString path = createDatabase(QStringLiteral("stock.korva"));
    ASSERT_EQ(gDbClosed, 0);
    EXPECT_EQ(elementKind(1), headTagNewest);
    EXPECT_EQ(elementKind(2), formsTag);
    for (int32_t id : {3, 4, 5})
        EXPECT_EQ(elementKind(id), folderTag) << id;
    // The last of the four bytes is the format number; files built with an older format carry, for
    // example, 110 there.
    int32_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    engine::ffReadHeadBytes(b0, b1, b2, b3);
    EXPECT_EQ(QList<int32_t>({b0, b1, b2, b3}), QList<int32_t>({200, 101, 100, 123}));
    EXPECT_EQ(gProgram.recentFiles[0], path);

    // From here on the checks see what was stored, because reopening reads everything back from
    // the file.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gDatabase.head.FormCount, 1);
    EXPECT_EQ(gDatabase.forms[1].Id, 1);
    EXPECT_EQ(gDatabase.head.RecycleBinId, 5);
    EXPECT_EQ(gCurUser, 0);
    EXPECT_EQ(iconKeys(), QStringList({"<ico>root", "<ico>record", "<ico>noico", "<ico>recycle"}));
    EXPECT_EQ(gDatabase.head.PictureCount, 1);
    EXPECT_FALSE(engine::loadElementImage(gDbHead.PictureIds[0]).isNull());
    // The table styles begin with the two built-in ones, which belong to no form.
    ASSERT_GE(gDbHead.TableStyleCount, 2);
    EXPECT_EQ(ParGet(gDbHead.TableStyles[0], QStringLiteral("ts_id")), QStringLiteral("1001"));
    EXPECT_EQ(ParGet(gDbHead.TableStyles[1], QStringLiteral("ts_id")), QStringLiteral("1002"));
    EXPECT_EQ(ParGet(gDbHead.TableStyles[0], QStringLiteral("ts_form_id")), QStringLiteral("-1"));
    for (int32_t i = 0; i < gDatabase.head.IconCount; ++i)
        EXPECT_EQ(engine::loadElementImage(gDbHead.IconIds[size_t(i)]).size(), QSize(16, 16)) << i;

    FolderInfo main, first, bin;
    neLoadRoot(mainFolderId, main, true);
    neLoadRoot(4, first, true);
    neLoadRoot(5, bin, true);
    // The element itself holds -2, which a check through neLoadRoot would not show.
    EXPECT_EQ(storedFolder(mainFolderId).ParentId, -2);
    ASSERT_EQ(main.SubFolderCount, 2);
    EXPECT_EQ(main.SubFolderIds[0], 4);
    EXPECT_EQ(main.SubFolderIds[1], 5);
    EXPECT_EQ(first.ParentId, mainFolderId);
    EXPECT_EQ(bin.ParentId, mainFolderId);
    EXPECT_EQ(bin.Name, QStringLiteral("Recycle Bin"));
    EXPECT_EQ(bin.IconKey, QStringLiteral("<ico>recycle"));
    // The parameter holds the user's Id, not the user's index in the list.
    EXPECT_EQ(ParGet(first.Params, QStringLiteral("!o")), QString::number(gDatabase.users[0].Id));
}

TEST_F(DatabaseCreate, CreatingRightAfterAFailedOpenOfAnUnknownFileSucceeds)
{
    const QString junk = tempPath(QStringLiteral("junk.korva"));
    // Large enough to be handed to the engine, which then rejects the content. The point of the
    // test is that nothing left over from this failure disturbs the creation that follows.
    writeFile(junk, QByteArray(4096, 'x'));
    EXPECT_FALSE(reopen(junk));
    EXPECT_EQ(gDatabase.engineOpenStatus, engine::OpenStatus::UnknownFormat);
    drive::takeProblems();

    createDatabase(QStringLiteral("after.korva"));
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_EQ(elementKind(5), folderTag);
}

TEST_F(DatabaseCreate, AFileThatCannotBeCreatedLeavesNoDatabaseOpen)
{
    // The folders in this path do not exist, so the file cannot be made.
    QString path = tempPath(QStringLiteral("missing/folder/new.korva"));
    QString shown;
    // The answer must be in place before the creation starts, because the message window holds up
    // the call until it is clicked. OK is clicked whatever kind of window appears; only a message
    // box has its text noted.
    drive::answerNextModal([&shown](QWidget* box) {
        if (const auto* message = qobject_cast<QMessageBox*>(box))
            shown = message->text();
        drive::clickButton(box, QStringLiteral("OK"));
    });
    neCreateDatabase(path);
    EXPECT_NE(gDbClosed, 0);
    EXPECT_TRUE(shown.contains(txGetText(1066, 0))) << shown.toStdString();
    EXPECT_FALSE(engine::isFileOpen());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(DatabaseCreate, NewElementsHoldTheirKindTagAndThirtyTwoBlanks)
{
    createDatabase(QStringLiteral("elements.korva"));
    int32_t id = 0;
    neCreateElement(id, recordTag);
    // Elements 1 to 5 are the head, the forms and the three folders, followed by one for each icon
    // and picture. With 4 icons and 1 picture the next free id is 6 + 4 + 1 = 11.
    EXPECT_EQ(id, 6 + gDatabase.head.IconCount + gDatabase.head.PictureCount);
    int32_t ok = 0, tag = 0;
    engine::ffReadElBegin(id, ok);
    ASSERT_EQ(ok, 1);
    engine::ffIn4(tag);
    // The tag has been read already, so the string begins right behind it.
    f2SetDirection(-1);
    QString text;
    f2ReadStr(text);
    EXPECT_EQ(engine::ffReadElEnd(), engine::StreamError::None);
    EXPECT_EQ(tag, recordTag);
    EXPECT_EQ(text, QString(32, QLatin1Char(' ')));
}

TEST_F(DatabaseCreate, TheBackupCopyIsNamedBesideTheDatabaseAndGoesWhenItCloses)
{
    const QString path = createDatabase(QStringLiteral("stock.korva"));
    EXPECT_EQ(backupCopyName(path), tempPath(QStringLiteral("1~stock.korva")));
    // With number 1 occupied by some other file, the name moves on to the next free number instead
    // of overwriting it.
    writeFile(tempPath(QStringLiteral("1~stock.korva")), "taken");
    EXPECT_EQ(backupCopyName(path), tempPath(QStringLiteral("2~stock.korva")));

    neMakeBackupCopy();
    const QString copy = tempPath(QStringLiteral("2~stock.korva"));
    EXPECT_EQ(gDatabase.backupCopyPath, copy);
    ASSERT_TRUE(QFileInfo::exists(copy));
    ASSERT_TRUE(neCloseDb());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(gDatabase.backupCopyPath.isEmpty());
    // Closing removes only the copy made for this database; the file that was there before stays.
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("1~stock.korva"))));
}

TEST_F(DatabaseCreate, NoBackupCopyIsMadeWhileTheDatabaseIsShared)
{
    const QString path = createDatabase(QStringLiteral("shared.korva"));
    // Both network modes must suppress the copy, and the name checked is the one that would have
    // been used first.
    for (int16_t mode : {1, 2}) {
        gNetMode = mode;
        neMakeBackupCopy();
        EXPECT_TRUE(gDatabase.backupCopyPath.isEmpty()) << mode;
        EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("1~shared.korva")))) << mode;
    }
    // The mode is a global and would otherwise still be set when the database is closed.
    gNetMode = 0;
}

TEST_F(DatabaseCreate, DeletingAnIconMovesTheLaterOnesDown)
{
    createDatabase(QStringLiteral("icons.korva"));
    // The id is noted before the deletion, as the slot no longer belongs to this icon afterwards.
    // A kind of 0 below shows that the icon's element is gone as well as its entry.
    const int32_t lastId = gDbHead.IconIds[3];
    neDeleteIcon(3);
    EXPECT_EQ(iconKeys(), QStringList({"<ico>root", "<ico>record", "<ico>noico"}));
    EXPECT_EQ(elementKind(lastId), 0);

    const int32_t recordIconId = gDbHead.IconIds[1];
    // Deleting the first entry moves the others down by one. Keys and ids are separate arrays and
    // have to move together, which is why the id now in slot 0 is compared too.
    neDeleteIcon(0);
    EXPECT_EQ(iconKeys(), QStringList({"<ico>record", "<ico>noico"}));
    EXPECT_EQ(gDbHead.IconIds[0], recordIconId);
    // Index 7 lies beyond the two icons left and must change nothing.
    neDeleteIcon(7);
    EXPECT_EQ(gDatabase.head.IconCount, 2);

    // The path is copied out because reopening first closes the database whose head holds it.
    const QString path = gDatabase.head.FilePath;
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(iconKeys(), QStringList({"<ico>record", "<ico>noico"}));
}

TEST_F(DatabaseCreate, SavingOrClosingWithoutAnOpenDatabaseAnswersTrue)
{
    EXPECT_TRUE(neSaveAll());
    EXPECT_TRUE(neCloseDb());
    // The early return must leave the nesting count of closes at 0 as well.
    EXPECT_EQ(gDatabase.closeDepth, 0);
    EXPECT_FALSE(engine::isFileOpen());
}

TEST_F(DatabaseCreate, SavingWritesTheCurrentFolderHeadAndFormsAndClosingLogsIt)
{
    const QString path = createDatabase(QStringLiteral("save.korva"));
    // neSaveAll writes the folder held in curFolder, so folder 4 is made the current one before it
    // is changed. All the changes up to the save exist in memory only.
    neLoadRoot(4, gDatabase.curFolder, true);
    gDatabase.curFolder.Name = QStringLiteral("Stock room");
    gDatabase.forms[1].Name = QStringLiteral("Item");
    ParSet(gDbHead.Params, QStringLiteral("note"), QStringLiteral("kept"));
    EXPECT_TRUE(neSaveAll());
    ASSERT_TRUE(neCloseDb());
    // gDbClosed is 0 while a database is open and -1 once it is closed.
    EXPECT_EQ(gDbClosed, -1);
    EXPECT_FALSE(engine::isFileOpen());

    ASSERT_TRUE(reopen(path));
    FolderInfo folder;
    neLoadRoot(4, folder, true);
    EXPECT_EQ(folder.Name, QStringLiteral("Stock room"));
    EXPECT_EQ(gDatabase.forms[1].Name, QStringLiteral("Item"));
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("note")), QStringLiteral("kept"));
    // Finding the closing entry after reopening proves that it was logged before the head was last
    // written.
    EXPECT_TRUE(ParGet(gDbHead.Params, QStringLiteral("alog")).contains(txGetText(6220, 1)));
}

// A close timer runs a test action that sets the variable "cancel".
class CloseTimers : public korva::testing::DatabaseFixture {
protected:
    CloseTimers()
        : DatabaseFixture(Start::Program)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        ActionCommandDef entry;
        entry.Code = QStringLiteral("t_cancel");
        entry.Group = QStringLiteral("b");
        // The catalogue holds just this one command, so a timer script can name it by its code.
        setActionCommands({entry});
        // The action copies its first parameter into "cancel", so each timer decides through its
        // script whether the close is refused. The counter tells the tests how many timers really
        // ran.
        registerAction(QStringLiteral("t_cancel"), [this](ActionContext& c) {
            ++runs;
            pvSetVar(c.Vars, QStringLiteral("cancel"), c.Action.P[0]);
            return QStringLiteral("0");
        });
    }
    void TearDown() override
    {
        setActionCommands({});
        DatabaseFixture::TearDown();
    }

    // Adds a timer of the closing kind, period "4", to the open database in memory. Enabled is -1
    // for on and 0 for off. Without groups the timer applies to everyone.
    static void addTimer(const QString& cancel, int16_t enabled, const QString& groups = {})
    {
        TimerDef timer;
        timer.Id = gDatabase.timerCount + 1;
        timer.Enabled = enabled;
        // A mark that a run clears: an empty LastRun afterwards means the timer has run.
        timer.LastRun = QStringLiteral("earlier");
        ParSet(timer.Params, QStringLiteral("per"), QStringLiteral("4"));
        if (!groups.isEmpty()) {
            ParSet(timer.Params, QStringLiteral("only_for_groups"), QStringLiteral("1"));
            ParSet(timer.Params, QStringLiteral("groups"), groups);
        }
        ActionLine action;
        action.Code = QStringLiteral("t_cancel");
        action.P[0] = cancel;
        timer.Script = pvBuildActionLine(action);
        gDatabase.timers.push_back(timer);
        // The count is kept apart from the vector and must follow its size.
        gDatabase.timerCount = int16_t(gDatabase.timers.size());
    }

    int runs = 0;
};

TEST_F(CloseTimers, AnEnabledCloseTimerThatSetsCancelKeepsTheDatabaseOpen)
{
    createDatabase(QStringLiteral("timers.korva"));
    // A refused close must not be logged, so the log is kept for comparison.
    const QString logBefore = ParGet(gDbHead.Params, QStringLiteral("alog"));
    addTimer(QStringLiteral("1"), -1);
    EXPECT_FALSE(neCloseDb());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_TRUE(engine::isFileOpen());
    // A refused close has to undo its nesting count too, just as a completed one does.
    EXPECT_EQ(gDatabase.closeDepth, 0);
    EXPECT_TRUE(gDatabase.timers[0].LastRun.isEmpty());
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("alog")), logBefore);

    // With the same timer switched off the close succeeds and the counter stays at 1, so it was
    // the timer that held the database open.
    gDatabase.timers[0].Enabled = 0;
    EXPECT_TRUE(neCloseDb());
    EXPECT_EQ(runs, 1);
}

TEST_F(CloseTimers, ACloseTimerOfAnotherGroupDoesNotRunAndOneThatAgreesLetsTheCloseGoOn)
{
    createDatabase(QStringLiteral("groups.korva"));
    // This timer would refuse the close if it ran, but it is limited to group 2. The single run
    // counted below therefore comes from the second timer, whose "0" lets the close go on.
    addTimer(QStringLiteral("1"), -1, QStringLiteral("2"));
    addTimer(QStringLiteral("0"), -1);
    EXPECT_TRUE(neCloseDb());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gDbClosed, -1);
}

TEST_F(DatabaseCreate, TheDefragmentingProgressReadsTheStopButtonEvenBetweenRedraws)
{
    ui::PictureBox box;
    box.resize(200, 20);
    // The picture keeps what is drawn on it, so that single points can be read back below.
    box.setAutoRedraw(true);
    ui::Label label;
    ui::Button stop;
    stop.setTag(QStringLiteral("0"));
    const OptimizeControls window{&box, &label, &stop};

    // At 50 percent the bar ends in the middle: the point at a quarter of the width has the bar's
    // colour, the one at three quarters does not.
    int32_t control = 0, percent = 50;
    neOptimizeProgress(control, percent, window);
    EXPECT_EQ(control, 0);
    EXPECT_EQ(label.Caption(), txGetText(431, 1) + QStringLiteral("50%"));
    EXPECT_EQ(box.Point(box.ScaleWidth() * 0.25, box.ScaleHeight() / 2), ui::rgb(100, 100, 255));
    EXPECT_NE(box.Point(box.ScaleWidth() * 0.75, box.ScaleHeight() / 2), ui::rgb(100, 100, 255));

    // This call follows the first one directly, so nothing is redrawn and the label still says
    // 50%. The button's tag must nevertheless reach control, or a click between two redraws would
    // go unnoticed.
    stop.setTag(QStringLiteral("1"));
    percent = 60;
    neOptimizeProgress(control, percent, window);
    EXPECT_EQ(control, 1);
    EXPECT_EQ(label.Caption(), txGetText(431, 1) + QStringLiteral("50%"));
}

#ifdef KORVA_BUILD_PROGRAM_DIR
TEST_F(DatabaseCreate, TheBlankDatabaseOfTheBuildOpensWithItsFoldersAndIcons)
{
    const QString blank = QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/KORVA/empty.korva");
    ASSERT_TRUE(QFileInfo::exists(blank));
    const QString copy = tempPath(QStringLiteral("mine.korva"));
    // The test opens a copy, so the file belonging to the build is not changed by opening and
    // closing it.
    ASSERT_TRUE(QFile::copy(blank, copy));
    ASSERT_TRUE(reopen(copy));
    EXPECT_EQ(gDatabase.head.FormCount, 1);
    EXPECT_EQ(gDatabase.head.IconCount, 4);
    EXPECT_EQ(gDatabase.head.PictureCount, 1);
    FolderInfo bin;
    neLoadRoot(5, bin, true);
    EXPECT_EQ(bin.Name, QStringLiteral("Recycle Bin"));
}
#endif

} // namespace
