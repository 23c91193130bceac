// The start page: the four ways to a database, the recent-files list and what Finish leaves.
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "dialogs/WizardLaunch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Scale.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/FreshStartFixture.h"
#include "support/QStringPrinting.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The tests here share one pattern: queue a callback for the modal page, open the page through the
// launcher, then check the launcher's answer and the globals. runStartPage returns once the page
// has closed, so a callback ends it, either with a Finish that succeeds or with cancel. What the
// page leaves behind is read from gDbClosed (-1 while nothing was opened, 0 with a database open),
// gDatabase.head.FilePath and gProgram.recentFiles.
class StartPageTest : public FreshStartFixture {
protected:
    // A database of the test's own, made and closed again.
    QString closedDatabase(const QString& name)
    {
        // Closing leaves a complete file on disk and no database open, which is the state the
        // start page is meant to begin from. EXPECT_TRUE is used because gtest's ASSERT macros
        // cannot stand in a function that returns a value.
        const QString made = createDatabase(name);
        EXPECT_TRUE(neCloseDb());
        return made;
    }

    // Opens the start page as start-up does, runs `use` on it once it shows, and answers what
    // the launcher answered.
    static bool runStartPage(const std::function<void(WizardForm&)>& use)
    {
        // The handler has to be queued first: suOpenWizardPage runs the page modally and does not
        // come back until it is closed.
        driver::answerNextModal([use](QWidget* w) { use(*static_cast<WizardForm*>(w)); });
        QString input;
        QString tag;
        return suOpenWizardPage(0, input, tag);
    }

    // A callback that has not finished the page ends with this, otherwise runStartPage would keep
    // waiting.
    static void cancel(WizardForm& page) { driver::click(page.CancelButt); }

    // Chooses the recent-files row with the key, as a click on it would.
    static void chooseRow(WizardForm& page, const QString& key)
    {
        // Once the list has the focus, choice 2 becomes selected, and that choice highlights the
        // most recent database by itself. The wait lets this happen before the wanted row is set,
        // so that the highlight does not replace it.
        grid::Grid& list = *page.WelcomeFiles2;
        QApplication::setActiveWindow(&page);
        list.setFocus();
        EXPECT_TRUE(driver::waitFor([&page] { return page.WelcomeOpt(2)->Value(); }));
        // Positions count the rows as displayed, while rowKey and setCurrentRow take a row number,
        // hence the step through rowAtPosition. A key that is not listed leaves the current row
        // alone.
        for (int position = 0; position < list.rowCount(); ++position) {
            const int row = list.rowAtPosition(position);
            if (list.rowKey(row) == key)
                list.setCurrentRow(row);
        }
    }
};

} // namespace

// With no recent files the list still has one row, "file-1", which asks for a file. The number in
// a key is the index into recentFiles, so real entries begin at "file0".
TEST_F(StartPageTest, WithoutRecentFilesTheExampleIsChosenAndTheClearLinkHidden)
{
    const bool answer = runStartPage([](WizardForm& page) {
        EXPECT_EQ(page.Caption(), QStringLiteral("Quorvane Inventory. Inventory Edition"));
        EXPECT_EQ(page.StepLab->Caption(), txGetText(1940, 0));
        EXPECT_EQ(page.WelcomeFiles2->rowCount(), 1);
        EXPECT_EQ(page.WelcomeFiles2->rowKey(page.WelcomeFiles2->rowAtPosition(0)), QStringLiteral("file-1"));
        EXPECT_TRUE(page.WelcomeOpt(1)->Value());
        EXPECT_FALSE(page.ClearFilesLab->Visible());
        EXPECT_NE(page.focusWidget(), page.WelcomeFiles2) << "activation leaves the focus where it is";
        EXPECT_TRUE(page.FinButt->isEnabled());
        EXPECT_FALSE(page.NextButt->isEnabled());
        EXPECT_FALSE(page.BackButt->isEnabled());
        driver::screenshot(&page, QStringLiteral(KORVA_SCREENSHOT_DIR "/start-page-empty.png"));
        cancel(page);
    });
    // Cancel makes the launcher answer false, and gDbClosed keeps its starting value.
    EXPECT_FALSE(answer);
    EXPECT_EQ(gDbClosed, -1) << "nothing was opened";
}

TEST_F(StartPageTest, RecentFilesAreListedUpToTheFirstEmptyEntryAndTakeTheFocus)
{
    // Entries 0, 1 and 3 are set and 2 stays empty. Listing stops at the gap, so the page shows 1
    // + 2 = 3 rows and entry 3 is left out.
    gProgram.recentFiles[0] = tempPath(QStringLiteral("stock 2026.korva"));
    // This path has 61 characters, more than the 45 that the list's text column may show, so it
    // has to be shortened for display.
    gProgram.recentFiles[1] = QStringLiteral("/srv/shared/inventories/warehouse north/main stock list.korva");
    gProgram.recentFiles[3] = tempPath(QStringLiteral("after the gap.korva"));
    QString shot;
    runStartPage([&shot](WizardForm& page) {
        grid::Grid& list = *page.WelcomeFiles2;
        ASSERT_EQ(list.rowCount(), 3);
        EXPECT_EQ(list.rowKey(list.rowAtPosition(1)), QStringLiteral("file0"));
        EXPECT_EQ(list.rowKey(list.rowAtPosition(2)), QStringLiteral("file1"));
        // Just the displayed text is cut. The row is still identified by its key, whose index
        // leads to the full path in recentFiles.
        EXPECT_LE(list.cellText(list.rowAtPosition(2), 3).size(), 45);
        EXPECT_TRUE(page.ClearFilesLab->Visible());
        // focusWidget() names the child that will have the focus, even while the window is
        // inactive. The choice of option 2 needs the real focus, which is why it is waited for
        // separately below.
        EXPECT_EQ(page.focusWidget(), &list);
        // The list takes the focus once the window manager makes the window active.
        QApplication::setActiveWindow(&page);
        EXPECT_TRUE(driver::waitFor([&page] { return page.WelcomeOpt(2)->Value(); }))
            << "the list's focus chooses the recent database";
        shot = driver::screenshot(&page, QStringLiteral(KORVA_SCREENSHOT_DIR "/start-page.png"));
        cancel(page);
    });
    // The page is gone by now, so the path was carried out of the callback. A null image means the
    // screenshot was not written or cannot be read.
    EXPECT_FALSE(QImage(shot).isNull());
}

TEST_F(StartPageTest, NewDatabaseIsCreatedOpenedAndThePageCloses)
{
    const QString made = tempPath(QStringLiteral("shop.korva"));
    const bool answer = runStartPage([&made](WizardForm& page) {
        // Choice 0 is the new database. The file dialog's answer is queued before Finish is
        // clicked, because the dialog runs inside that click.
        driver::click(page.WelcomeOpt(0));
        answerFileDialog(made);
        driver::click(page.FinButt);
    });
    EXPECT_TRUE(answer);
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_EQ(gDatabase.head.FilePath, made);
    EXPECT_TRUE(gProgram.activateMainWindow) << "the main window is asked to come to the front";
    // The paths are compared in lower case, so a difference in case alone does not fail the test.
    EXPECT_EQ(gProgram.recentFiles[0].toLower(), made.toLower());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(StartPageTest, ANewDatabaseReplacesTheFileTheUserAgreedToReplace)
{
    const QString chosen = tempPath(QStringLiteral("old notes.korva"));
    QFile old(chosen);
    // The old file holds 14 bytes of plain text and is closed before the page opens, so its
    // content is on disk when the user's choice is handled.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a database");
    old.close();
    QString question;
    const bool answer = runStartPage([&](WizardForm& page) {
        driver::click(page.WelcomeOpt(0));
        answerFileDialog(chosen);
        // Two answers wait for one click on Finish: first the file dialog, then the question about
        // replacing the file. The question's text is kept so that it can be checked for the chosen
        // path.
        answerMessage(&question, QMessageBox::Yes);
        driver::click(page.FinButt);
    });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(question.contains(chosen)) << question;
    EXPECT_EQ(gDatabase.head.FilePath, chosen);
    // A size above 300 bytes cannot come from the 14 bytes written above.
    EXPECT_GT(QFileInfo(chosen).size(), 300) << "the blank database replaced the old file";
}

TEST_F(StartPageTest, ACancelledNewDatabaseKeepsThePage)
{
    bool stayed = false;
    const bool answer = runStartPage([&stayed](WizardForm& page) {
        driver::click(page.WelcomeOpt(0));
        // An empty answer plays the part of a cancelled file dialog.
        answerFileDialog(QString());
        driver::click(page.FinButt);
        // The state is read before cancel closes the page; afterwards it would say nothing about
        // what Finish did.
        stayed = page.isVisible() && page.isEnabled();
        cancel(page);
    });
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(answer);
    EXPECT_EQ(gDbClosed, -1);
}

TEST_F(StartPageTest, AMissingBlankDatabaseIsReportedAndNothingIsWritten)
{
    // The program folder is pointed at a folder that was not made, so empty.korva cannot be found
    // there. The slash at the end is needed because file names are appended directly to appPath.
    gProgram.appPath = tempPath(QStringLiteral("no program")) + QLatin1Char('/');
    const QString wanted = tempPath(QStringLiteral("never.korva"));
    QString message;
    const bool answer = runStartPage([&](WizardForm& page) {
        driver::click(page.WelcomeOpt(0));
        answerFileDialog(wanted);
        answerMessage(&message, QMessageBox::Ok);
        driver::click(page.FinButt);
        EXPECT_TRUE(page.isVisible());
        cancel(page);
    });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(message.contains(QStringLiteral("empty.korva"))) << message;
    // The failure must come before the target is created, so that no partial file is left under
    // the name the user chose.
    EXPECT_FALSE(QFile::exists(wanted));
    EXPECT_EQ(gDbClosed, -1);
}

TEST_F(StartPageTest, ARecentDatabaseOpensFromItsRow)
{
    const QString first = closedDatabase(QStringLiteral("first.korva"));
    const QString wanted = closedDatabase(QStringLiteral("wanted.korva"));
    // The entries are set after both databases have been made, so the order in the list is the one
    // this test chooses.
    gProgram.recentFiles[0] = first;
    gProgram.recentFiles[1] = wanted;
    const bool answer = runStartPage([](WizardForm& page) {
        chooseRow(page, QStringLiteral("file1"));
        // Return on a row does the work of Finish: the page closes and the row's database is
        // opened.
        driver::press(page.WelcomeFiles2, Qt::Key_Return);
    });
    EXPECT_TRUE(answer);
    EXPECT_EQ(gDatabase.head.FilePath, wanted);
    // The database came from entry 1 and is now entry 0.
    EXPECT_EQ(gProgram.recentFiles[0], wanted) << "the opened database moves to the top";
}

TEST_F(StartPageTest, FinishOpensTheMostRecentDatabaseTheListHighlights)
{
    const QString latest = closedDatabase(QStringLiteral("latest.korva"));
    const QString older = closedDatabase(QStringLiteral("older.korva"));
    gProgram.recentFiles[0] = latest;
    gProgram.recentFiles[1] = older;
    const bool answer = runStartPage([](WizardForm& page) {
        grid::Grid& list = *page.WelcomeFiles2;
        // chooseRow is not used here, since it would set the row itself. The test wants the row
        // that choosing option 2 highlights.
        QApplication::setActiveWindow(&page);
        EXPECT_TRUE(driver::waitFor([&page] { return page.WelcomeOpt(2)->Value(); }));
        EXPECT_EQ(list.rowKey(list.currentRow()), QStringLiteral("file0"))
            << "the recent choice highlights the most recent database";
        driver::click(page.FinButt);
    });
    EXPECT_TRUE(answer) << "Finish opens it without a file dialog";
    EXPECT_EQ(gDatabase.head.FilePath, latest);
}

TEST_F(StartPageTest, TheFirstRowAsksForAFileAndACancelledDialogKeepsThePage)
{
    gProgram.recentFiles[0] = closedDatabase(QStringLiteral("listed.korva"));
    bool stayed = false;
    const bool answer = runStartPage([&stayed](WizardForm& page) {
        // The listed database is passed over on purpose: with the "file-1" row chosen, Finish asks
        // for a file even though a recent one exists.
        chooseRow(page, QStringLiteral("file-1"));
        answerFileDialog(QString());
        driver::click(page.FinButt);
        stayed = page.isVisible();
        // The two rows are "file-1" and the one recent file.
        EXPECT_EQ(page.WelcomeFiles2->rowCount(), 2) << "the page keeps its list";
        cancel(page);
    });
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(StartPageTest, AMissingRecentFileIsReportedAndOfferedForRemoval)
{
    // The list starts with three rows: "file-1", the missing file and a second entry. Yes removes
    // the missing file and leaves 2, No leaves all 3.
    const struct {
        QMessageBox::StandardButton answer;
        int rowsAfter;
    } cases[] = { { QMessageBox::Yes, 2 }, { QMessageBox::No, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowsAfter);
        const QString gone = tempPath(QStringLiteral("moved away.korva"));
        const QString kept = tempPath(QStringLiteral("kept.korva"));
        // "-" marks an empty entry. The list is built anew in each round because the Yes round
        // changes it.
        gProgram.recentFiles.fill(QStringLiteral("-"));
        gProgram.recentFiles[0] = gone;
        // This file does not exist either, yet its row stays: a file is looked for when it is
        // chosen, not when the list is filled.
        gProgram.recentFiles[1] = kept;
        QString message;
        const bool answer = runStartPage([&](WizardForm& page) {
            chooseRow(page, QStringLiteral("file0"));
            answerMessage(&message, c.answer);
            driver::click(page.FinButt);
            EXPECT_TRUE(page.isVisible());
            EXPECT_EQ(page.WelcomeFiles2->rowCount(), c.rowsAfter);
            cancel(page);
        });
        EXPECT_FALSE(answer);
        EXPECT_TRUE(message.contains(gone)) << message;
        // After Yes the second entry moves up to index 0, so no gap is left that would end the
        // list early.
        EXPECT_EQ(gProgram.recentFiles[0], c.answer == QMessageBox::Yes ? kept : gone);
    }
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(StartPageTest, TheClearLinkEmptiesTheListOnlyOnYes)
{
    // No comes first and Yes last, so the check after the loop sees the emptied list.
    for (const QMessageBox::StandardButton button : { QMessageBox::No, QMessageBox::Yes }) {
        gProgram.recentFiles[0] = tempPath(QStringLiteral("a.korva"));
        QString message;
        runStartPage([&](WizardForm& page) {
            answerMessage(&message, button);
            driver::click(page.ClearFilesLab);
            const bool cleared = button == QMessageBox::Yes;
            EXPECT_EQ(page.WelcomeFiles2->rowCount(), cleared ? 1 : 2);
            EXPECT_EQ(page.ClearFilesLab->Visible(), !cleared);
            cancel(page);
        });
        EXPECT_EQ(message, txGetText(2965, 1));
    }
    EXPECT_EQ(gProgram.recentFiles[0], QStringLiteral("-"));
}

TEST_F(StartPageTest, TheExampleAndDemoDatabasesOpenFromTheUserDataFolder)
{
    // One database is copied under both names, so the path in gDatabase.head is what tells which
    // choice opened it.
    const QString made = closedDatabase(QStringLiteral("made.korva"));
    const struct {
        int16_t choice;
        const char* file;
    } cases[] = { { 1, "example.korva" }, { 4, "demo.korva" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = suGetUserDataFolder() + QString::fromLatin1(c.file);
        QFile::remove(file); // the copy the user data folder was seeded with, where the program folder has one
        // QFile::copy does not overwrite, so an existing file of that name has to be removed
        // first.
        ASSERT_TRUE(QFile::copy(made, file));
        // An opened database enters the recent list, which would change the choice selected at the
        // next opening. Emptying the list makes both rounds start with the example chosen.
        gProgram.recentFiles.fill(QStringLiteral("-"));
        const bool answer = runStartPage([&c](WizardForm& page) {
            ASSERT_TRUE(page.WelcomeOpt(1)->Value()) << "the example is chosen at first";
            EXPECT_EQ(page.WelcomeOpt(4)->Caption(), QStringLiteral("Open the demo database"));
            driver::click(page.WelcomeOpt(c.choice));
            driver::press(page.WelcomeOpt(c.choice), Qt::Key_Return);
        });
        EXPECT_TRUE(answer);
        EXPECT_EQ(gDatabase.head.FilePath, file);
        // The database is closed so that the next round starts with none open.
        ASSERT_TRUE(neCloseDb());
    }
}

TEST_F(StartPageTest, TheNetworkChoiceOpensTheConnectPageAndACancelKeepsTheStartPage)
{
    bool connectPage = false;
    bool stayed = false;
    runStartPage([&](WizardForm& page) {
        driver::click(page.WelcomeOpt(3));
        // A second handler is queued from inside the first, before Finish opens the connect page
        // on top of the start page. Its cancel closes the inner window; the outer page is
        // cancelled separately below.
        driver::answerNextModal([&](QWidget* window) {
            auto* connect = qobject_cast<WizardForm*>(window);
            ASSERT_NE(connect, nullptr);
            connectPage = connect->NetCFrame->isVisible();
            driver::click(connect->CancelButt);
        });
        driver::click(page.FinButt);
        stayed = page.isVisible();
        cancel(page);
    });
    EXPECT_TRUE(connectPage);
    EXPECT_TRUE(stayed);
}

TEST_F(StartPageTest, AUserWithoutTheRightToCreateSeesTheNetworkAndRecentChoicesOnly)
{
    // An earlier opening left the new-database choice selected.
    runStartPage([](WizardForm& page) {
        // This opening happens while the right is still held, so choice 0 is visible and can be
        // left selected.
        page.WelcomeOpt(0)->setValue(true);
        cancel(page);
    });
    // The right is withdrawn between two openings, so the next one has to lay out the page anew
    // and drop the remembered choice.
    gProgram.rightEnabled[15] = 0;
    runStartPage([](WizardForm& page) {
        // Hiding the choice is not enough: if it stayed selected, Finish would still act on it.
        EXPECT_FALSE(page.WelcomeOpt(0)->Value());
        EXPECT_FALSE(page.WelcomeOpt(0)->Visible());
        EXPECT_FALSE(page.WelcomeOpt(1)->Visible());
        EXPECT_FALSE(page.WelcomeOpt(4)->Visible());
        EXPECT_LT(page.WelcomeOpt(3)->Top(), page.WelcomeOpt(2)->Top()) << "networked above recent";
        EXPECT_EQ(page.WelcomeOpt(3)->Top(), 360);
        EXPECT_TRUE(page.WelcomeOpt(2)->Value()) << "a hidden choice gives way to the recent one";
        // height() is in pixels, so the figure in twips is converted before the two are compared.
        EXPECT_GT(page.WelcomeFiles2->height(), ui::pixelsFromTwips(1095)) << "a taller list";
        EXPECT_LE(page.ClearFilesLab->geometry().bottom(), page.WelcomeFiles2->geometry().top());
        EXPECT_FALSE(page.WelcomeLab->Visible()) << "the recent choice names the list";
        driver::screenshot(&page, QStringLiteral(KORVA_SCREENSHOT_DIR "/start-page-no-create-right.png"));
        cancel(page);
    });
    // The same layout is checked again with a recent file, because the clear link is now shown and
    // must fit above the list.
    gProgram.recentFiles[0] = tempPath(QStringLiteral("stock.korva"));
    runStartPage([](WizardForm& page) {
        EXPECT_TRUE(page.ClearFilesLab->Visible());
        EXPECT_LE(page.ClearFilesLab->geometry().bottom(), page.WelcomeFiles2->geometry().top());
        driver::screenshot(&page, QStringLiteral(KORVA_SCREENSHOT_DIR "/start-page-no-create-right-recent.png"));
        cancel(page);
    });
}
