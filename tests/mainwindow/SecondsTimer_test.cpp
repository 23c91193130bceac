/*
 * Tests two jobs of the main window's seconds timer: the timed backup of the open database and the
 * watch on files opened from its elements. The backup's name, period and elapsed minutes come from
 * small functions that are given their time; runAutoBackup combines them and answers Off, NotDue,
 * Made or Failed. The watch goes through the entries in gDatabase.openedFiles, compares write
 * times and asks whether a changed file should be stored. Tests call these steps directly with a
 * fixed time, and two go through the tick itself.
 */
#include "mainwindow/SecondsTimer.h"

#include "mainwindow/MainForm.h"

#include "base/MsgBox.h"
#include "base/Paths.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "store/BackupCopy.h"
#include "store/Database.h"
#include "store/FileElements.h"
#include "store/NetMode.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace korva {
namespace {

using namespace korva::testing;

// Ten seconds past the minute, so the next minute boundary is exactly 50 seconds away.
const QDateTime backupNoon(QDate(2024, 5, 1), QTime(13, 45, 10));

TEST(AutoBackup, TheFileNameCarriesTheTimeStampBeforeTheFirstDot)
{
    // The name is split at its first dot, so "my.stock.korva" becomes "my", the stamp, then
    // ".stock.korva". A name without a dot is used again as the extension. The seconds are left
    // out of the stamp.
    const struct {
        const char* dbPath;
        const char* name;
    } cases[] = {
        { "/data/stock.korva", "stock2024-05-01_13-45.korva" },
        { "/data/my.stock.korva", "my2024-05-01_13-45.stock.korva" },
        { "/data/stockdb", "stockdb2024-05-01_13-45.stockdb" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dbPath);
        EXPECT_EQ(autoBackupFileName(QString::fromUtf8(c.dbPath), backupNoon), QString::fromUtf8(c.name));
    }
}

TEST(AutoBackup, APeriodMissingOrBelowTwoMinutesCountsAsAnHour)
{
    // The smallest period taken as it stands is 2; a value of 1 already falls back to 60.
    const struct {
        const char* period; // nullptr: no setting
        int32_t minutes;
    } cases[]
        = { { nullptr, 60 }, { "", 60 }, { "0", 60 }, { "1", 60 }, { "-5", 60 }, { "2", 2 }, { "90", 90 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period ? c.period : "(none)");
        const QString par = c.period ? testing::params({ { "rbackup_time", c.period } }) : QString();
        EXPECT_EQ(autoBackupPeriod(par), c.minutes);
    }
}

TEST(AutoBackup, MinutesCountTheMinuteBoundariesSinceTheStoredTime)
{
    // Without a readable time the answer is a fixed 10000 minutes, well above the hourly period,
    // so a first backup is due at once.
    EXPECT_EQ(minutesSinceAutoBackup(QString(), backupNoon), 10000) << "before the first backup";
    EXPECT_EQ(minutesSinceAutoBackup(QStringLiteral("not a time"), backupNoon), 10000);
    const QString last = autoBackupTimeText(backupNoon);
    EXPECT_EQ(minutesSinceAutoBackup(last, backupNoon), 0);
    // 49 seconds later it is 13:45:59, still the same minute.
    EXPECT_EQ(minutesSinceAutoBackup(last, backupNoon.addSecs(49)), 0);
    EXPECT_EQ(minutesSinceAutoBackup(last, backupNoon.addSecs(50)), 1)
        << "13:45:10 to 13:46:00 crosses one boundary";
    EXPECT_EQ(minutesSinceAutoBackup(last, backupNoon.addSecs(59 * 60)), 59);
    EXPECT_EQ(minutesSinceAutoBackup(last, backupNoon.addDays(1)), 24 * 60);
}

class AutoBackupTest : public testing::DatabaseFixture {
protected:
    AutoBackupTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    // The base class makes the new database first; the settings written afterwards go into its
    // parameters.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        ParSet(gDbHead.Params, QStringLiteral("rbackup"), QStringLiteral("1"));
        ParSet(gDbHead.Params, QStringLiteral("rbackup_time"), QStringLiteral("60"));
    }
    QString lastBackup() const { return ParGet(gDbHead.Params, QStringLiteral("rbackup_last")); }
    // The folder must end with a separator, because the file name is simply appended.
    QString copyAt(const QString& folder, const QDateTime& time) const
    {
        return folder + autoBackupFileName(path, time);
    }
    // Looks through the whole log, so a test has to call resetLog first or an older error would
    // count.
    static bool errorLogged()
    {
        for (const LogRow& row : logWindowRows()) {
            if (row.kind == QLatin1String("error"))
                return true;
        }
        return false;
    }
};

TEST_F(AutoBackupTest, TheFirstTickCopiesAtOnceAndTheNextCopyWaitsAFullPeriod)
{
    const QString folder = glFileDir(path);
    EXPECT_EQ(runAutoBackup(backupNoon), AutoBackupResult::Made);
    EXPECT_TRUE(QFileInfo::exists(copyAt(folder, backupNoon)));
    EXPECT_EQ(lastBackup(), autoBackupTimeText(backupNoon));

    EXPECT_EQ(runAutoBackup(backupNoon.addSecs(20)), AutoBackupResult::NotDue) << "the same minute";
    // 14:44:10 is 59 boundaries after 13:45:10, one short of the period; a minute later the count
    // is 60 and the copy is due.
    EXPECT_EQ(runAutoBackup(backupNoon.addSecs(59 * 60)), AutoBackupResult::NotDue);
    const QDateTime hourLater = backupNoon.addSecs(60 * 60);
    EXPECT_EQ(runAutoBackup(hourLater), AutoBackupResult::Made);
    EXPECT_TRUE(QFileInfo::exists(copyAt(folder, hourLater)));
}

TEST_F(AutoBackupTest, NothingIsCopiedWhenSwitchedOffOrOpenedFromAServer)
{
    ParSet(gDbHead.Params, QStringLiteral("rbackup"), QStringLiteral("0"));
    EXPECT_EQ(runAutoBackup(backupNoon), AutoBackupResult::Off);
    ParSet(gDbHead.Params, QStringLiteral("rbackup"), QStringLiteral("1"));
    // With this mode set the backup is off even though its switch is on. It goes back to 0 before
    // the checks, so that later code sees a local database again.
    gNetMode = 2;
    EXPECT_EQ(runAutoBackup(backupNoon), AutoBackupResult::Off);
    gNetMode = 0;
    EXPECT_FALSE(QFileInfo::exists(copyAt(glFileDir(path), backupNoon)));
    EXPECT_EQ(lastBackup(), QString());
}

TEST_F(AutoBackupTest, TheChosenBackupFolderTakesTheCopy)
{
    const QString folder = testing::tempPath(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ParSet(gDbHead.Params, QStringLiteral("rbackup_folder_use"), QStringLiteral("1"));
    // The setting is written with backslashes and comes back with forward slashes: "\tmp\backups\"
    // is read as "/tmp/backups/".
    ParSet(gDbHead.Params, QStringLiteral("rbackup_folder"), QString(folder).replace(u'/', u'\\') + u'\\');
    EXPECT_EQ(autoBackupFolder(gDbHead.Params, path), folder + u'/');
    EXPECT_EQ(runAutoBackup(backupNoon), AutoBackupResult::Made);
    EXPECT_TRUE(QFileInfo::exists(copyAt(folder + u'/', backupNoon)));
}

// A failed copy once counted as made: "rbackup_last" was written and nothing was reported.
TEST_F(AutoBackupTest, ACopyNotMadeIsReportedLeavesNoMarkAndIsTriedAgainAPeriodLater)
{
    ParSet(gDbHead.Params, QStringLiteral("rbackup_folder_use"), QStringLiteral("1"));
    // A relative folder, one that does not exist and an empty one all give an empty result. The
    // last of them stays set for the backup below.
    const struct {
        const char* folder;
    } unusable[] = { { "relative/folder/" }, { "/no/such/folder/" }, { "" } };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.folder);
        ParSet(gDbHead.Params, QStringLiteral("rbackup_folder"), QString::fromUtf8(c.folder));
        EXPECT_EQ(autoBackupFolder(gDbHead.Params, path), QString());
    }
    // Forgets earlier attempts. A failed copy writes no "rbackup_last", so the wait before the
    // next try has to be remembered outside the database parameters.
    resetSecondsTimer();
    resetLog();
    EXPECT_EQ(runAutoBackup(backupNoon), AutoBackupResult::Failed);
    EXPECT_EQ(lastBackup(), QString()) << "no mark for a copy that was not made";
    EXPECT_TRUE(errorLogged());
    EXPECT_EQ(runAutoBackup(backupNoon.addSecs(1)), AutoBackupResult::NotDue)
        << "not a new attempt every second";
    EXPECT_EQ(runAutoBackup(backupNoon.addSecs(60 * 60)), AutoBackupResult::Failed);
}

TEST_F(AutoBackupTest, AnExistingFileIsNeverReplaced)
{
    // The name depends on the folder and the minute alone, so the file the backup would write can
    // be put there beforehand.
    const QString target = copyAt(glFileDir(path), backupNoon);
    QFile existing(target);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    EXPECT_EQ(runAutoBackup(backupNoon), AutoBackupResult::Failed);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");
}

TEST_F(AutoBackupTest, TheCopyAnswersWhetherItWasMade)
{
    // The folder "missing" does not exist and is not created for the copy; the answer is false and
    // no file appears.
    EXPECT_FALSE(copyOpenDatabase(testing::tempPath(QStringLiteral("missing/copy.korva"))));
    EXPECT_FALSE(QFileInfo::exists(testing::tempPath(QStringLiteral("missing/copy.korva"))));
    EXPECT_TRUE(copyOpenDatabase(testing::tempPath(QStringLiteral("copy.korva"))));
}

TEST_F(AutoBackupTest, TheTickReadsItsClockAndStopsWhileNoDatabaseIsOpen)
{
    setSecondsTimerClock([] { return backupNoon; });
    // -1 marks the database as closed and 0 as open. The same tick does nothing in the first state
    // and makes the copy in the second.
    gDbClosed = -1;
    secondsTimerTick();
    EXPECT_EQ(lastBackup(), QString());
    gDbClosed = 0;
    secondsTimerTick();
    EXPECT_EQ(lastBackup(), autoBackupTimeText(backupNoon));
}

TEST_F(AutoBackupTest, TheMainWindowsSecondsTimerRunsTheTick)
{
    setSecondsTimerClock([] { return backupNoon; });
    MainForm& main = MainForm::load();
    // Emitting the signal directly avoids waiting a second and shows that the window has connected
    // its timer to the tick.
    Q_EMIT main.SecTimer->Tick();
    EXPECT_EQ(lastBackup(), autoBackupTimeText(backupNoon));
}

class OpenedFileWatchTest : public testing::DatabaseFixture {
protected:
    OpenedFileWatchTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    // Stores a file as a new element, whose id comes back in elementId, then registers the file as
    // opened. The write time noted there is the one later changes are measured against.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        opened = writeFile(QStringLiteral("notes.txt"), "stored");
        ASSERT_TRUE(neFileElementOp(1, opened, elementId, false));
        watch(opened, elementId, path);
    }
    static QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString file = testing::tempPath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }
    // Saved again by its editor: new content and a later last-write time.
    static void saveAgain(const QString& file, const QByteArray& bytes, int secondsLater)
    {
        // The content is closed before the time is set, since a later write would move the time
        // again. The second open does not truncate, so the content stays.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        // A time some seconds ahead differs from the registered one even when the test runs faster
        // than the file system's clock resolution.
        ASSERT_TRUE(out.setFileTime(
            QDateTime::currentDateTimeUtc().addSecs(secondsLater), QFileDevice::FileModificationTime));
    }
    // Takes the next free slot and raises the count, without starting a program for the file.
    static void watch(const QString& file, int32_t element, const QString& dbPath)
    {
        OpenedFile& entry = gDatabase.openedFiles[size_t(gDatabase.openedFileCount++)];
        entry.Path = file;
        entry.ElementId = element;
        entry.DbPath = dbPath;
        winGetFileTimeParts(file, entry.FileTime);
    }
    QByteArray storedContent() const
    {
        QFile in(neExtractFile(elementId, opened, QString(), QString()));
        // The marker text makes a failed extraction show up as a clear mismatch, not as empty
        // content.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    QString opened;
    int32_t elementId = 0;
};

TEST_F(OpenedFileWatchTest, EachNewWriteIsOfferedOnceAndNoLeavesTheStoredFile)
{
    takeMessages();
    watchOpenedFiles();
    EXPECT_TRUE(takeMessages().isEmpty()) << "an unchanged file is not offered";

    saveAgain(opened, "edited", 5);
    watchOpenedFiles();
    const QStringList asked = takeMessages();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(opened));
    // The write time was noted when the question was asked, so a No also settles this write;
    // another save would be needed for a new question.
    watchOpenedFiles();
    EXPECT_TRUE(takeMessages().isEmpty()) << "the same write is not offered twice";
    EXPECT_EQ(storedContent(), "stored") << "the silenced question answers No";
}

TEST_F(OpenedFileWatchTest, YesStoresTheChangedFileIntoItsElement)
{
    // Turns real message boxes on. The handler that answers must then be registered before
    // watchOpenedFiles, which waits inside the box.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    saveAgain(opened, "edited", 5);
    QString question;
    ui::testing::answerNextModal([&question](QWidget* window) {
        question = static_cast<QMessageBox*>(window)->text();
        ui::testing::clickButton(window, QStringLiteral("Yes"));
    });
    watchOpenedFiles();
    EXPECT_TRUE(question.contains(opened));
    EXPECT_EQ(storedContent(), "edited");
}

// A Yes whose store the disk refuses says so: the user must not take the edit for kept.
TEST_F(OpenedFileWatchTest, AStoreTheDiskRefusesIsSaid)
{
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    saveAgain(opened, "edited", 5);
    QString told;
    ui::testing::answerNextModal([](QWidget* window) { ui::testing::clickButton(window, QStringLiteral("Yes")); });
    // The handlers are used in order: the first answers the question with Yes, this one reads and
    // closes the message that follows.
    ui::testing::answerNextModal([&told](QWidget* window) {
        told = static_cast<QMessageBox*>(window)->text();
        window->close();
    });
    {
        const FileSizeLimit fullDisk(0);
        watchOpenedFiles();
    }
    EXPECT_TRUE(told.startsWith(txGetText(2903, 3).left(20))) << told.toStdString();
    EXPECT_EQ(storedContent(), "stored");
}

// An entry made while another database was open named an element of that database: a changed
// file could be stored into an unrelated element of this one.
TEST_F(OpenedFileWatchTest, AFileOfAnotherDatabaseIsNeverOffered)
{
    // Slot 0 is the entry made in SetUp; now it names another database while the file itself has
    // changed.
    gDatabase.openedFiles[0].DbPath = testing::tempPath(QStringLiteral("other.korva"));
    saveAgain(opened, "edited", 5);
    takeMessages();
    watchOpenedFiles();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(storedContent(), "stored");
}

// The question lets other work run; a database opened meanwhile has its own element of that id.
TEST_F(OpenedFileWatchTest, AYesAfterAnotherDatabaseOpenedStoresNothing)
{
    const QString first = path;
    const QString other = createDatabase(QStringLiteral("other.korva"));
    int32_t theirs = 0;
    ASSERT_TRUE(neFileElementOp(1, writeFile(QStringLiteral("theirs.txt"), "theirs"), theirs, false));
    // The test depends on this: with different ids a wrong store would not hit the other
    // database's element and would go unnoticed.
    ASSERT_EQ(theirs, elementId) << "both databases number their elements alike";
    ASSERT_TRUE(reopen(first));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    saveAgain(opened, "edited", 5);
    // Switches databases while the question is still open and then answers Yes, so the answer
    // arrives in a database the file does not belong to.
    ui::testing::answerNextModal([&other](QWidget* window) {
        EXPECT_TRUE(reopen(other));
        ui::testing::clickButton(window, QStringLiteral("Yes"));
    });
    watchOpenedFiles();
    EXPECT_EQ(gDatabase.head.FilePath, other);
    // The content is now read from the other database under the same id; "edited" here would mean
    // that its element was overwritten.
    EXPECT_EQ(storedContent(), "theirs");
}

TEST_F(OpenedFileWatchTest, ADeletedFileIsSkipped)
{
    // The entry stays registered although its file is gone; the watch must pass over it without a
    // question or a message.
    ASSERT_TRUE(QFile::remove(opened));
    takeMessages();
    watchOpenedFiles();
    EXPECT_TRUE(takeMessages().isEmpty());
}

} // namespace
} // namespace korva
