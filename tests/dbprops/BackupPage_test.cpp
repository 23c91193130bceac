// The automatic backup page: its settings shown and written as they change, the interval kept
// within its limits, the folder chosen through a file in it, and the periodic copy that the
// settings produce when the database closes.
#include "DbPropsFixture.h"

#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "dbprops/BackupPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "store/AutoBackup.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "support/DialogAnswers.h"
#include "support/HomeWithoutDocuments.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFileInfo>

namespace korva {
namespace {

using namespace korva::testing;
namespace driver = korva::ui::testing;

class BackupPageTest : public DbPropsFixture {
protected:
    BackupPage& openBackupPage()
    {
        openIn(QStringLiteral("2"), true);
        selectTab(QStringLiteral("security"));
        auto* page = dynamic_cast<BackupPage*>(window->page(QStringLiteral("security")));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // A click on the box itself (a click right of a short caption does not reach it).
    static void tick(ui::CheckBox* box) { driver::click(box, QPoint(8, box->height() / 2)); }
    static QString setting(const char* key) { return ParGet(gDbHead.Params, QLatin1String(key)); }
    static void set(const char* key, const QString& value) { ParSet(gDbHead.Params, QLatin1String(key), value); }
};

TEST_F(BackupPageTest, TheSettingsShowAndEachBoxWritesItsOwn)
{
    set("rbackup_time", QString());
    set("rbackup_last", QString());
    gDbHead.BackupBeforeOpen = 1;
    BackupPage& page = openBackupPage();
    EXPECT_TRUE(page.CodeFrame->isVisible());
    EXPECT_EQ(setting("rbackup_time"), QStringLiteral("60"));
    EXPECT_EQ(setting("rbackup_folder"), suUserDocumentsFolder());
    EXPECT_EQ(page.BackupCheck(0)->Value(), 1);
    EXPECT_EQ(page.BackupCheck(1)->Value(), 0);
    EXPECT_EQ(page.BackupText(0)->Text(), QStringLiteral("60"));
    EXPECT_EQ(page.BackupLab(2)->text(), txGetText(4160, 1) + QLatin1Char(' ')) << "no copy made yet";
    EXPECT_FALSE(page.BackupText(0)->isEnabled()) << "the periodic copy is off";
    EXPECT_FALSE(page.BackupButt(0)->isEnabled());

    tick(page.BackupCheck(0));
    EXPECT_EQ(gDbHead.BackupBeforeOpen, 0);
    tick(page.BackupCheck(1));
    EXPECT_EQ(setting("rbackup"), QStringLiteral("1"));
    EXPECT_TRUE(page.BackupText(0)->isEnabled());
    EXPECT_TRUE(page.BackupCheck(2)->isEnabled());
    EXPECT_FALSE(page.BackupButt(0)->isEnabled()) << "the folder button needs its own box too";
    tick(page.BackupCheck(2));
    EXPECT_EQ(setting("rbackup_folder_use"), QStringLiteral("1"));
    EXPECT_TRUE(page.BackupButt(0)->isEnabled());
    shoot(window.get(), "dbprops-backup.png");

    // Switching the periodic copy off keeps its settings.
    tick(page.BackupCheck(1));
    EXPECT_EQ(setting("rbackup"), QStringLiteral("0"));
    EXPECT_FALSE(page.BackupText(0)->isEnabled());
    EXPECT_FALSE(page.BackupCheck(2)->isEnabled());
    EXPECT_FALSE(page.BackupButt(0)->isEnabled());
    EXPECT_EQ(setting("rbackup_folder_use"), QStringLiteral("1"));
    EXPECT_EQ(setting("rbackup_time"), QStringLiteral("60"));
}

// Apply stayed disabled whatever was changed: a change makes it available, and
// Apply stores the change and waits for the next one.
TEST_F(BackupPageTest, AChangeMakesApplyAvailableUntilItIsApplied)
{
    BackupPage& page = openBackupPage();
    EXPECT_FALSE(window->ApplyButt->isEnabled()) << "nothing changed yet";
    tick(page.BackupCheck(1));
    EXPECT_TRUE(window->ApplyButt->isEnabled());
    driver::click(window->ApplyButt);
    EXPECT_FALSE(window->ApplyButt->isEnabled());
    EXPECT_TRUE(window->isVisible()) << "Apply keeps the window open";
    page.BackupText(0)->setText(QStringLiteral("30"));
    EXPECT_TRUE(window->ApplyButt->isEnabled());
}

TEST_F(BackupPageTest, TheIntervalStaysWithinItsLimitsAndLeavingTheBoxShowsWhatWasStored)
{
    set("rbackup", QStringLiteral("1"));
    BackupPage& page = openBackupPage();
    takeMessages();
    // An entry not taken as it stands is named to the user when the box is left.
    const struct {
        const char* typed;
        const char* stored;
        bool told;
    } cases[] = { { "1", "2", true }, { "abc", "2", true }, { "", "2", true }, { "0", "2", true }, { "-5", "2", true },
        { "1.5", "2", true }, { "250000", "100000", true }, { "2.5", "2.5", false }, { "90", "90", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        page.BackupText(0)->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(setting("rbackup_time"), QString::fromLatin1(c.stored));
        EXPECT_EQ(page.BackupText(0)->Text(), QString::fromLatin1(c.typed)) << "the box keeps the typing";
        Q_EMIT page.BackupText(0)->events()->LostFocus();
        EXPECT_EQ(page.BackupText(0)->Text(), QString::fromLatin1(c.stored));
        QString told = txGetText(4160, 2);
        told.replace(QStringLiteral("[*2]"), QString::fromLatin1(c.stored));
        told.replace(QStringLiteral("[*]"), QString::fromLatin1(c.typed));
        EXPECT_EQ(takeMessages(), c.told ? QStringList { told } : QStringList());
    }
}

// A copy made while the settings are being edited could go to the database's folder just
// before another folder is chosen: the periodic copy waits for the window to close.
TEST_F(BackupPageTest, ThePeriodicCopyWaitsWhileTheWindowIsShown)
{
    set("rbackup_last", QString());
    BackupPage& page = openBackupPage();
    tick(page.BackupCheck(1));
    EXPECT_EQ(runAutoBackup(QDateTime::currentDateTime()), AutoBackupResult::NotDue);
    driver::click(window->OkButt);
    ASSERT_FALSE(window->isVisible());
    EXPECT_EQ(runAutoBackup(QDateTime::currentDateTime()), AutoBackupResult::Made);
}

// A database without backup settings proposes a folder that is there: the home folder when the
// account has no documents folder.
TEST_F(BackupPageTest, TheFirstBackupFolderIsOneThatExists)
{
    const HomeWithoutDocuments home;
    set("rbackup_time", QString());
    setBackupDefaults();
    EXPECT_EQ(setting("rbackup_folder"), home.path());
}

TEST_F(BackupPageTest, TheFolderComesFromAFileChosenInItAndCancellingChangesNothing)
{
    set("rbackup", QStringLiteral("1"));
    set("rbackup_folder_use", QStringLiteral("1"));
    BackupPage& page = openBackupPage();
    const QString before = setting("rbackup_folder");
    answerFileDialog(QString());
    driver::click(page.BackupButt(0));
    EXPECT_EQ(setting("rbackup_folder"), before);

    const QString folder = tempPath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    answerFileDialog(folder + QStringLiteral("/nightly.korva"));
    driver::click(page.BackupButt(0));
    EXPECT_EQ(setting("rbackup_folder"), folder + QLatin1Char('/')) << "the folder with its separator, no file name";
    EXPECT_EQ(page.BackupButt(0)->Caption(), glPathForDisplay(folder + QLatin1Char('/'), 100));
}

// The settings made on the page, written by OK, give a whole copy of the database in the chosen
// folder when the database closes.
TEST_F(BackupPageTest, ThePeriodicCopyIsMadeWhenTheDatabaseCloses)
{
    set("rbackup_last", QString());
    const QString folder = tempPath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    BackupPage& page = openBackupPage();
    tick(page.BackupCheck(1));
    tick(page.BackupCheck(2));
    answerFileDialog(folder + QStringLiteral("/any"));
    driver::click(page.BackupButt(0));
    driver::click(window->OkButt);
    ASSERT_FALSE(window->isVisible());

    ASSERT_TRUE(neCloseDb());
    const QStringList copies = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1) << copies.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(copies[0].startsWith(QStringLiteral("database"))) << copies[0].toStdString();
    EXPECT_TRUE(copies[0].endsWith(QStringLiteral(".korva"))) << "no partial copy is left";

    // The database keeps the time of the copy; the copy is a database of its own, holding the
    // settings that made it.
    ASSERT_TRUE(neOpenDb(path) && gDbClosed == 0);
    silenceMessages();
    EXPECT_FALSE(setting("rbackup_last").isEmpty()) << "the time of the copy is kept";
    ASSERT_TRUE(reopen(folder + QLatin1Char('/') + copies[0]));
    EXPECT_EQ(setting("rbackup"), QStringLiteral("1"));
    EXPECT_EQ(setting("rbackup_folder"), folder + QLatin1Char('/'));
}

TEST_F(BackupPageTest, NoCopyIsMadeAtCloseWhenThePeriodicCopyIsOffOrNotDue)
{
    const QString folder = tempPath(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    set("rbackup_folder_use", QStringLiteral("1"));
    set("rbackup_folder", folder + QLatin1Char('/'));
    set("rbackup", QStringLiteral("0"));
    ASSERT_TRUE(reopen(path));
    EXPECT_TRUE(QDir(folder).isEmpty());

    set("rbackup", QStringLiteral("1"));
    set("rbackup_time", QStringLiteral("60"));
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "the first copy is due at once";
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "the next one only after the interval";
}

} // namespace
} // namespace korva
