// The welcome window: its strip of page buttons with hover and selection, the open page with the
// recently used files, creating a database, the documents page, and what it looks like.
#include "shell/WelcomeForm.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/SessionState.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/WinServices.h"
#include "dialogs/DialogsState.h"
#include "dialogs/WizardLaunch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/testing/Driver.h"
#include "platform/winapi/WinApi.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;
using korva::testing::tempPath;

namespace {

// Answers the next message box with a button and keeps its text.
void answerBox(const QString& button, QString& text)
{
    // The answer has to be arranged before the click that raises the box, because a modal box
    // holds that click until it is closed. The caller's string is captured by reference and must
    // outlive the box; the button caption is copied.
    driver::answerNextModal([&text, button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // A failed assertion returns from this lambda alone, so the test itself goes on.
        ASSERT_NE(box, nullptr);
        text = box->text();
        driver::clickButton(box, button);
    });
}

// A pointer move or press on the strip at a height in pixels.
void mouseOnStrip(WelcomeForm& form, QEvent::Type type, int yPx)
{
    QWidget* strip = form.ButtonsPic;
    const QPointF at(40, yPx);
    // A move carries no button and a press carries the left one, as Qt reports them for a real
    // mouse. sendEvent delivers the event before it returns, so the event can live on the stack
    // and callers can check the form at once.
    QMouseEvent event(type, at, strip->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &event);
}

// Rows of the open page: key and caption.
QStringList rowKeys(const grid::Grid& grid)
{
    QStringList keys;
    // Positions follow the order on screen, and rowAtPosition turns each into the grid's own row
    // index before column 1, the key, is read.
    for (int position = 0; position < grid.rowCount(); ++position)
        keys << grid.cellText(grid.rowAtPosition(position), 1);
    return keys;
}

void chooseRow(grid::Grid& grid, const QString& key)
{
    // Selects by key instead of by position, so a test does not depend on where the row stands.
    // Without a match the current row stays as it was, and FAIL ends this helper but not the test
    // that called it.
    for (int position = 0; position < grid.rowCount(); ++position) {
        const int row = grid.rowAtPosition(position);
        if (grid.cellText(row, 1) == key) {
            grid.setCurrentRow(row);
            return;
        }
    }
    FAIL() << "no row " << key.toStdString();
}

// Points the program at a folder inside the test's temporary area, so that the tests can add and
// remove guides and documents without touching the built program. Tests that need those files put
// them there before they open the form.
class WelcomeFixture : public korva::testing::DatabaseFixture {
protected:
    WelcomeFixture()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Kept before the path is replaced below, because the icon and the study documents are
        // still copied from the real program folder.
        m_realProgram = gProgram.appPath;
        // A program folder of the test's own, with the blank database of the build.
        gProgram.appPath = tempPath(QStringLiteral("program/"));
        // The edition folder is joined to file names without a separator, so it has to end in a
        // slash. The folders are made first because QFile::copy does not create them.
        QDir().mkpath(gProgram.appPath + gProgram.editionFolder);
        QDir().mkpath(gProgram.appPath + QStringLiteral("icons"));
        QFile::copy(m_realProgram + QStringLiteral("icons/AAA.svg"),
            gProgram.appPath + QStringLiteral("icons/AAA.svg"));
        QFile::copy(QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/KORVA/empty.korva"),
            gProgram.appPath + gProgram.editionFolder + "empty.korva");
        // A "-" marks an unused entry. With the whole list reset, a test has to set just the
        // entries it is about.
        gProgram.recentFiles.fill(QStringLiteral("-"));
        // Cleared so that a test can tell from a later true that the welcome window handed over to
        // the main window.
        gProgram.activateMainWindow = false;
    }

    void TearDown() override
    {
        // The handlers installed by the tests capture local variables by reference, and those are
        // gone by now. Both are dropped before the base class tears down, so nothing there can
        // call them.
        setWizardWindow({});
        winapi::setShellOpenHandler({});
        DatabaseFixture::TearDown();
    }

    QString docsFolder() const { return gProgram.appPath + gProgram.editionFolder + QStringLiteral("docs/"); }
    void addBasics()
    {
        addFile(gProgram.appPath + gProgram.editionFolder + "basics.pdf", "%PDF-1.4 a stand-in");
    }
    // The info text has the title on its first line, the kinds of file on the second, then a blank
    // line, the description, another blank line and one view per line. A view is a file name,
    // optionally followed by a kind and a caption, as in "guide.html, html, Read it".
    void addDoc(const QString& folder, const QByteArray& info) { addFile(docsFolder() + folder + "/info.txt", info); }
    static void addFile(const QString& path, const QByteArray& content)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(korva::testing::writeTestFile(path, content));
    }
    // The real program's study documents.
    void useShippedDocs() const
    {
        // Reads from the saved real path, since the program path now leads to the test's folder.
        // It goes one level deep: the files directly inside each document's folder are copied,
        // nested folders are not.
        const QString from = m_realProgram + gProgram.editionFolder + QStringLiteral("docs/");
        for (const QString& doc : QDir(from).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& file : QDir(from + doc).entryList(QDir::Files)) {
                QDir().mkpath(docsFolder() + doc);
                QFile::copy(from + doc + QLatin1Char('/') + file, docsFolder() + doc + QLatin1Char('/') + file);
            }
    }

    // Loads the window in its three steps, shown modeless so the test can act on it.
    void open(WelcomeForm& form, const QString& word)
    {
        // The order matters: Init picks the page, and that choice depends on the documents loaded
        // just before. The word "ex" ends on the "new" page when there are none.
        form.load();
        form.LoadStudyDocs();
        form.Init(word);
        form.Show();
        driver::runEvents();
    }

    QString m_realProgram;
};

// Collects the names of all visible pages, so two pages showing together give "new,open" and fail
// a comparison with a single name. The words match those of currentPage, which lets a test compare
// both with the same expected value.
QString visiblePage(WelcomeForm& form)
{
    QStringList shown;
    // isVisibleTo asks about the page relative to the form, so the answer does not depend on the
    // form itself being on screen.
    if (form.NewDBPic->isVisibleTo(&form))
        shown << "new";
    if (form.OpenDBPic->isVisibleTo(&form))
        shown << "open";
    if (form.qStartPic->isVisibleTo(&form))
        shown << "start";
    if (form.DocsPic(0)->isVisibleTo(&form))
        shown << "ex";
    return shown.join(',');
}

} // namespace

TEST_F(WelcomeFixture, TheWordPicksTheFirstPageAndOnlyOnePageShows)
{
    // One document is enough for the documents button. With the "new" and "open" buttons that
    // makes 3, and basics.pdf adds the quick-start button as the fourth.
    addDoc("guide", "Guide\nhtml\n\nText\n\nguide.html\n");
    const struct {
        const char* word;
        const char* recent0;
        bool basics;
        const char* page;
        int buttons;
    } cases[] = {
        {"welcome", "-", false, "new", 3},
        {"welcome", "/data/stock.korva", false, "open", 3},
        {"start", "-", false, "new", 3},  // no basics.pdf: no quick-start button
        {"start", "-", true, "start", 4},
        {"ex", "-", true, "ex", 4},
        {"open", "-", false, "open", 3},
        {"nothing", "-", false, "new", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + c.recent0);
        // An earlier round may have left the file behind, which would give a later case a fourth
        // button. Removing a file that is not there merely returns false.
        QFile::remove(gProgram.appPath + gProgram.editionFolder + "basics.pdf");
        if (c.basics)
            addBasics();
        // A filled first entry is what turns "welcome" from the "new" page to the "open" page. The
        // file does not have to exist for that.
        gProgram.recentFiles[0] = QString::fromLatin1(c.recent0);
        WelcomeForm form;  // freshly loaded each time
        open(form, QString::fromLatin1(c.word));
        EXPECT_EQ(form.buttonCount(), c.buttons);
        EXPECT_EQ(form.currentPage(), c.page);
        EXPECT_EQ(visiblePage(form), c.page);
    }
}

TEST_F(WelcomeFixture, TheStripSwitchesPagesAndMarksTheButtonUnderThePointer)
{
    // With the guide but no study documents the strip has three buttons: 0 is "new", 1 is "open"
    // and 2 is quick start.
    addBasics();
    WelcomeForm form;
    open(form, QStringLiteral("new"));
    ASSERT_EQ(form.buttonCount(), 3);
    // Buttons start at 15 pixels and repeat every 45, so the index is (y - 15) / 45 rounded down:
    // 59 gives 44 / 45 = 0 and 60 gives 1. Above the first button it is -1. The index is not
    // limited to the buttons present, so 150 gives 3 and 400 gives 8 on a strip of three.
    const struct {
        int yPx;
        int hovered;
    } moves[] = {{14, -1}, {15, 0}, {59, 0}, {60, 1}, {150, 3}, {400, 8}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.yPx);
        mouseOnStrip(form, QEvent::MouseMove, m.yPx);
        EXPECT_EQ(form.hoveredButton(), m.hovered);
    }

    // The hovered button's caption is drawn in blue; the selected one's is not.
    mouseOnStrip(form, QEvent::MouseMove, 15 + 45 + 20);
    // Looks for one pixel of pure blue in the 36 pixels from the top of the button, starting at x
    // = 50. The image is fetched again on every call, so the answer reflects what the strip shows
    // at that moment.
    const auto blueInRow = [&form](int index) {
        const QImage strip = form.ButtonsPic->Image();
        for (int y = 15 + 45 * index; y < 15 + 45 * index + 36; ++y)
            for (int x = 50; x < strip.width() - 2; ++x)
                if (strip.pixelColor(x, y) == QColor(0, 0, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(blueInRow(1));
    EXPECT_FALSE(blueInRow(0));

    // The height is 80, and (80 - 15) / 45 gives button 1. The pointer stays on that button after
    // the press, so the missing blue below comes from the selection and not from a move.
    mouseOnStrip(form, QEvent::MouseButtonPress, 15 + 45 + 20);
    EXPECT_EQ(form.currentPage(), "open");
    EXPECT_EQ(visiblePage(form), "open");
    EXPECT_FALSE(blueInRow(1)) << "the selected button is not marked as hovered";

    // A press below the last button selects nothing.
    mouseOnStrip(form, QEvent::MouseMove, 15 + 45 * 3 + 5);
    // The height of 155 gives index 3, one past the last button, so the press must be ignored
    // although hovering reports such an index.
    mouseOnStrip(form, QEvent::MouseButtonPress, 15 + 45 * 3 + 5);
    EXPECT_EQ(form.currentPage(), "open");

    // Leaving the strip clears the mark.
    mouseOnStrip(form, QEvent::MouseMove, 15 + 45 * 2 + 5);
    ASSERT_EQ(form.hoveredButton(), 2);
    // The pointer is simulated, so no real leave event would arrive; it is sent by hand. Index 2
    // was hovered just before, which makes the -1 a real change.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.ButtonsPic, &leave);
    EXPECT_EQ(form.hoveredButton(), -1);
    EXPECT_FALSE(blueInRow(2));
}

TEST_F(WelcomeFixture, TheOpenPageListsRecentFilesUpToTheFirstEmptyEntry)
{
    // Entry 2 keeps the "-" from SetUp, so the list must stop there and entry 3 must not appear.
    gProgram.recentFiles[0] = tempPath("a.korva");
    gProgram.recentFiles[1] = tempPath("b.korva");
    gProgram.recentFiles[3] = tempPath("after-the-gap.korva");
    WelcomeForm form;
    open(form, QStringLiteral("open"));
    // The two rows with negative numbers are fixed and come first. The others carry the index into
    // the recent files, so "file0" stands at position 2.
    EXPECT_EQ(rowKeys(*form.NWFiles), QStringList({"file-1", "file-2", "file0", "file1"}));
    EXPECT_EQ(form.NWFiles->cellText(form.NWFiles->rowAtPosition(0), 3), txGetText(1941, 0));
    EXPECT_EQ(form.NWFiles->cellText(form.NWFiles->rowAtPosition(2), 3),
        glPathForDisplay(gProgram.recentFiles[0], 70));
    EXPECT_TRUE(form.ClearFilesButt->isEnabled());

    // Clearing asks first; No keeps the list, Yes empties it.
    QString question;
    // An arranged answer serves one box, so it is set up again before the second click.
    answerBox(QStringLiteral("No"), question);
    driver::click(form.ClearFilesButt);
    EXPECT_EQ(question, txGetText(2965, 1));
    EXPECT_EQ(rowKeys(*form.NWFiles).size(), 4);
    answerBox(QStringLiteral("Yes"), question);
    driver::click(form.ClearFilesButt);
    EXPECT_EQ(rowKeys(*form.NWFiles), QStringList({"file-1", "file-2"}));
    EXPECT_FALSE(form.ClearFilesButt->isEnabled());
    // This entry was never listed because of the gap, yet clearing resets it too. Otherwise it
    // could come back once the entries before it were filled again.
    EXPECT_EQ(gProgram.recentFiles[3], "-");
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WelcomeFixture, OpeningARecentFileHidesTheWindowAndAMissingOneLeavesItAsItWas)
{
    QString path = tempPath("stock.korva");
    // Creating a database leaves it open. It is closed again so that the later check of gDbClosed
    // proves that the window opened it.
    neCreateDatabase(path);
    ASSERT_EQ(gDbClosed, 0);
    ASSERT_TRUE(neCloseDb());
    // The first entry names a file that is never created. It still counts as a recent file, which
    // is why "welcome" leads to the "open" page.
    gProgram.recentFiles[0] = tempPath("gone.korva");
    gProgram.recentFiles[1] = path;

    WelcomeForm form;
    open(form, QStringLiteral("welcome"));
    ASSERT_EQ(form.currentPage(), "open");

    chooseRow(*form.NWFiles, QStringLiteral("file0"));
    QString message;
    answerBox(QStringLiteral("OK"), message);
    // A failed opening must leave three things alone: the window stays, the main window is not
    // called for, and no database is open. The second click below then works from the same form.
    driver::click(form.OpenButt);
    EXPECT_TRUE(message.contains(QStringLiteral("gone.korva"))) << message.toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(gProgram.activateMainWindow);
    EXPECT_NE(gDbClosed, 0);

    chooseRow(*form.NWFiles, QStringLiteral("file1"));
    driver::click(form.OpenButt);
    EXPECT_EQ(gDbClosed, 0);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which gives one file two spellings.
    EXPECT_EQ(QFileInfo(gDatabase.head.FilePath).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(gProgram.activateMainWindow);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WelcomeFixture, TheServerRowRunsTheConnectionPageOfTheWizard)
{
    // The start value of -1 is no page, so a 6 afterwards shows that the wizard was really asked.
    int16_t asked = -1;
    bool confirm = false;
    // The answer is captured by reference, so the same handler cancels the first time and confirms
    // once the test changes the variable.
    setWizardWindow([&](int16_t page, QString&, QString&) {
        asked = page;
        return confirm;
    });
    WelcomeForm form;
    open(form, QStringLiteral("open"));
    chooseRow(*form.NWFiles, QStringLiteral("file-2"));
    driver::click(form.OpenButt);
    EXPECT_EQ(asked, 6);
    EXPECT_TRUE(form.isVisible()) << "a cancelled connection leaves the window";
    confirm = true;
    // The row is still selected after the cancelled attempt, so the button can be clicked again
    // without choosing it anew.
    driver::click(form.OpenButt);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(gProgram.activateMainWindow);
}

TEST_F(WelcomeFixture, ANewDatabaseChecksItsPasswordsThenOpensAndAsksForTheFirstRecordType)
{
    bool firstFormFlag = false;
    int16_t asked = -1;
    // The flag has to be read while the wizard page runs: it is set for that call and is false
    // again once the click has returned, as the checks further down show.
    setWizardWindow([&](int16_t page, QString&, QString&) {
        asked = page;
        firstFormFlag = gDialogsState.newDbFirstForm;
        return true;
    });
    WelcomeForm form;
    open(form, QStringLiteral("new"));
    EXPECT_TRUE(form.NewDBText(0)->Tag().endsWith(QStringLiteral("MyDB.korva")));
    const QString target = tempPath("new stock.korva");
    // The full path is kept in the field's tag, and creating the database uses the tag.
    // SetNewDBText0 is called after changing it to bring the field up to date.
    form.NewDBText(0)->setTag(target);
    form.SetNewDBText0();

    driver::click(form.NewDBPassCheck);
    EXPECT_TRUE(form.NewDBText(1)->isVisible());
    EXPECT_TRUE(form.NewDBText(2)->isVisible());
    // An empty password gives message 4 and two that differ give message 3. The repeat is compared
    // with letter case, so "Secret" and "secret" are refused here although the stored password
    // later accepts either.
    const struct {
        const char* password;
        const char* repeat;
        int16_t message;
    } refused[] = {{"", "", 4}, {"Secret", "secret", 3}, {"Secret", "", 3}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.password) + "/" + r.repeat);
        form.NewDBText(1)->setText(QString::fromLatin1(r.password));
        form.NewDBText(2)->setText(QString::fromLatin1(r.repeat));
        QString message;
        answerBox(QStringLiteral("OK"), message);
        driver::click(form.NewDBOkButt);
        EXPECT_EQ(message, txGetText(3215, r.message));
        EXPECT_TRUE(form.isVisible());
        // The passwords are checked before anything is written, so a refusal must leave no file
        // behind.
        EXPECT_FALSE(QFileInfo::exists(target));
    }

    // The last refused round left "Secret" in the first field. Both are emptied so that the typed
    // text stands alone.
    form.NewDBText(1)->setText(QString());
    form.NewDBText(2)->setText(QString());
    driver::type(form.NewDBText(1), QStringLiteral("Secret"));
    driver::type(form.NewDBText(2), QStringLiteral("Secret"));
    driver::click(form.NewDBOkButt);
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(gDbClosed, 0);
    EXPECT_EQ(QFileInfo(gDatabase.head.FilePath).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    EXPECT_EQ(asked, wizardNewFormPage);
    EXPECT_TRUE(firstFormFlag);
    EXPECT_FALSE(gDialogsState.newDbFirstForm);
    ASSERT_FALSE(gDatabase.users.empty());
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[0], QStringLiteral("Secret")));
    // The password is kept in the file, for its first user.
    const QString admin = gDatabase.users[0].Name;
    silenceMessages();
    ASSERT_TRUE(neCloseDb());
    // Closing and reopening makes the password come from the file and not from the user list that
    // was in memory when it was set.
    ASSERT_TRUE(reopen(target, admin, QStringLiteral("Secret")));
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[0], QStringLiteral("secret")))
        << "user passwords ignore letter case";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WelcomeFixture, TheNewDatabaseIsProposedInAFolderThatExists)
{
    // A fresh home without a documents folder got a proposal that could not be written.
    const QByteArray home = qgetenv("HOME");
    const QString fresh = tempPath("fresh home");
    ASSERT_TRUE(QDir().mkpath(fresh));
    // Qt takes the home folder from this variable on Unix, so changing it moves the folder from
    // which the proposal is made.
    qputenv("HOME", fresh.toUtf8());
    // Builds a new form on each call, so that the second proposal is worked out afresh after the
    // Documents folder has been added.
    const auto proposedFolder = [this] {
        WelcomeForm form;
        open(form, QStringLiteral("new"));
        return QFileInfo(form.NewDBText(0)->Tag()).absolutePath();
    };
    EXPECT_EQ(proposedFolder(), fresh);
    ASSERT_TRUE(QDir(fresh).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(proposedFolder(), fresh + QStringLiteral("/Documents"));
    // The variable belongs to the whole process, so the old value is put back for the tests that
    // follow.
    qputenv("HOME", home);
}

TEST_F(WelcomeFixture, ANewDatabaseThatCannotBeWrittenKeepsTheWindow)
{
    WelcomeForm form;
    open(form, QStringLiteral("new"));
    // The parent folder is never made, so creating the file must fail. The message has to name the
    // path taken from the tag.
    form.NewDBText(0)->setTag(tempPath("no such folder/x.korva"));
    QString message;
    answerBox(QStringLiteral("OK"), message);
    driver::click(form.NewDBOkButt);
    EXPECT_TRUE(message.contains(QStringLiteral("no such folder/x.korva"))) << message.toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(gDbClosed, 0);
}

TEST_F(WelcomeFixture, QuickStartOpensTheGuideTheDemoDatabaseAndOnlyASecureTutorialsPage)
{
    addBasics();
    QStringList opened;
    // Answers 42 for a path that exists and 2 for one that does not, and the form has to treat the
    // 2 as a failure. The path is noted before that, so failed attempts are counted as well.
    winapi::setShellOpenHandler([&opened](const QString& path) {
        opened << path;
        return QFileInfo::exists(path) ? 42 : 2;
    });
    WelcomeForm form;
    open(form, QStringLiteral("start"));
    ASSERT_EQ(form.currentPage(), "start");

    driver::click(form.qStartButt(0));
    EXPECT_EQ(opened, QStringList({gProgram.appPath + gProgram.editionFolder + "basics.pdf"}));

    QString message;
    answerBox(QStringLiteral("OK"), message);
    // The test's program folder has no videos, so the handler answers 2 and the form must name the
    // missing file. The attempt is still recorded as the second opened path.
    driver::click(form.qStartButt(1));
    EXPECT_TRUE(message.contains(QStringLiteral("videos/index.html"))) << "a missing file is named";

    // The address is stored encoded, and the message shows it in plain form again. As it begins
    // with http and not https, the form must refuse it before it reaches the handler, so the count
    // stays at 2.
    ParSet(gProgram.settingsPar, QStringLiteral("tutorials_page"),
        txEncodeString(QStringLiteral("http://x.example/kb.html")));
    answerBox(QStringLiteral("OK"), message);
    driver::click(form.qStartButt(3));
    EXPECT_TRUE(message.contains(QStringLiteral("http://x.example/kb.html")));
    EXPECT_EQ(opened.size(), 2) << "nothing else was opened";

    QString demo = suGetUserDataFolder() + QStringLiteral("demo.korva");
    // The demo database is placed in the user data folder, where the button looks for it, and is
    // closed so that the button has to open it.
    neCreateDatabase(demo);
    ASSERT_TRUE(neCloseDb());
    driver::click(form.qStartButt(2));
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(gProgram.activateMainWindow);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WelcomeFixture, TheUpdateButtonShowsWhereTheSettingsAskAndAnInsecurePageIsNotRead)
{
    WelcomeForm form;
    open(form, QStringLiteral("new"));
    EXPECT_EQ(form.Caption(), txGetText(2903, 0) + QStringLiteral(" Quorvane Inventory"));
    EXPECT_FALSE(form.UpdButt->isVisible());

    ParSet(gProgram.settingsPar, QStringLiteral("welcome_updates"), QStringLiteral("1"));
    ParSet(gProgram.settingsPar, QStringLiteral("update_page"),
        txEncodeString(QStringLiteral("http://127.0.0.1:9/update")));
    // Init is run again on the open window because the button's visibility is decided there from
    // the settings that were just changed.
    form.Init(QStringLiteral("new"));
    ASSERT_TRUE(form.UpdButt->isVisible());
    QString message;
    answerBox(QStringLiteral("OK"), message);
    // The page is a plain http address on this machine, and the form must answer with the message
    // and not try to read it.
    driver::click(form.UpdButt);
    EXPECT_EQ(message, txGetText(6310, 0));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WelcomeFixture, TheDocumentsPageSelectsRowsAndOpensOnlyViewsInsideItsFolder)
{
    // Three documents for three situations: "a" has more views than there are buttons, "b" has a
    // view that climbs out of the documents folder, and "c" has none.
    addDoc("a", "First guide\nhtml txt\n\nWhat the first guide is about.\n\nguide.html, html, Read it\nnotes.txt\n"
                "more.txt\n");
    addDoc("b", "Second guide\nPDF\n\nAbout the second.\n\n../../../escape.pdf\n");
    addDoc("c", "Third guide\n\n\nNo views here.\n");
    addFile(docsFolder() + "a/guide.html", "<p>guide</p>");
    QStringList opened;
    winapi::setShellOpenHandler([&opened](const QString& path) {
        // Always reports success, so a message in this test can come only from the form's own
        // check.
        opened << path;
        return 42;
    });
    WelcomeForm form;
    open(form, QStringLiteral("ex"));
    ASSERT_EQ(form.studyDocs().size(), 3u);
    EXPECT_EQ(form.selectedDoc(), 0) << "the first document opens expanded";
    EXPECT_EQ(form.DocsScroll->Max(), 0);
    EXPECT_TRUE(form.DocViewButt(0)->isVisible());
    EXPECT_TRUE(form.DocViewButt(1)->isVisible());
    EXPECT_FALSE(form.DocViewButt(2)->isVisible()) << "buttons for the first two views only";
    EXPECT_EQ(form.DocViewButt(0)->Caption(), "Read it");
    EXPECT_EQ(form.DocViewButt(1)->Caption(), "notes.txt");

    driver::click(form.DocViewButt(0));
    EXPECT_EQ(opened, QStringList({docsFolder() + "a/guide.html"}));

    // A release on the selected row changes nothing; on another row it selects that one.
    ui::PictureBox* list = form.DocsPic(1);
    driver::click(list, QPoint(100, 5));
    EXPECT_EQ(form.selectedDoc(), 0);
    // At 15 twips to the pixel, 1200 twips are 80 pixels, so the click lands 10 pixels inside the
    // second row. The first row is that tall because it is expanded.
    driver::click(list, QPoint(100, 80 + 10));  // the second row starts 1200 twips down
    EXPECT_EQ(form.selectedDoc(), 1);
    EXPECT_TRUE(form.DocViewButt(0)->isVisible());
    EXPECT_FALSE(form.DocViewButt(1)->isVisible());

    QString message;
    answerBox(QStringLiteral("OK"), message);
    driver::click(form.DocViewButt(0));
    EXPECT_TRUE(message.contains(QStringLiteral("escape.pdf")));
    // The count is still the one from guide.html, so the path was refused before the handler was
    // called.
    EXPECT_EQ(opened.size(), 1) << "nothing outside the documents folder is opened";

    // Key codes 40 and 38 are the down and up arrows. Document "c" has no views, so selecting it
    // hides both buttons.
    driver::pressVk(list, 40);
    EXPECT_EQ(form.selectedDoc(), 2);
    EXPECT_FALSE(form.DocViewButt(0)->isVisible());
    driver::pressVk(list, 40);
    EXPECT_EQ(form.selectedDoc(), 2) << "the last row stays selected";
    driver::pressVk(list, 38);
    EXPECT_EQ(form.selectedDoc(), 1);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(WelcomeFixture, DocumentsWithoutTheirDescriptionFileAreNotListed)
{
    addDoc("a", "Only guide\nhtml\n\nText.\n\nguide.html\n");
    // This folder holds a view but no description, and that alone must keep it out of the list.
    addFile(docsFolder() + "b/guide.html", "no info.txt beside it");
    WelcomeForm form;
    open(form, QStringLiteral("ex"));
    ASSERT_EQ(form.studyDocs().size(), 1u);
    EXPECT_EQ(form.studyDocs()[0].title, "Only guide");

    QDir(docsFolder()).removeRecursively();
    // A second form is needed because the first has already read the documents. Without the guide
    // and the documents just "new" and "open" remain, so "ex" falls back to "new".
    WelcomeForm without;
    open(without, QStringLiteral("ex"));
    EXPECT_TRUE(without.studyDocs().empty());
    EXPECT_EQ(without.buttonCount(), 2) << "no documents page without documents";
    EXPECT_EQ(without.currentPage(), "new");
}

TEST_F(WelcomeFixture, ManyDocumentsScrollByRows)
{
    // The numbers are padded to two digits, doc00 to doc13, so that sorting by name also sorts by
    // number.
    for (int i = 0; i < 14; ++i)
        addDoc(QStringLiteral("doc%1").arg(i, 2, 10, QLatin1Char('0')),
            "Guide " + QByteArray::number(i) + "\nhtml\n\nText.\n\nx.html\n");
    WelcomeForm form;
    open(form, QStringLiteral("ex"));
    EXPECT_EQ(form.DocsScroll->Max(), 7);
    // One scroll step is 300 twips, so a value of 3 moves the first row to -900. The second row
    // starts 1200 down when unscrolled and ends at 1200 - 900 = 300.
    form.DocsScroll->setValue(3);
    EXPECT_DOUBLE_EQ(form.studyDocs()[0].rowTop, -900);
    EXPECT_DOUBLE_EQ(form.studyDocs()[1].rowTop, 300) << "below the expanded first row";
    // The last row selected lies below the list at the top of the scroll range: no view buttons.
    form.DocsScroll->setValue(0);
    // Thirteen steps lead from document 0 to document 13. That document does have a view, so its
    // button is hidden because of where the row lies.
    for (int i = 0; i < 13; ++i)
        driver::pressVk(form.DocsPic(1), 40);
    ASSERT_EQ(form.selectedDoc(), 13);
    EXPECT_FALSE(form.DocViewButt(0)->isVisible());
}

TEST_F(WelcomeFixture, Screenshots)
{
    addBasics();
    useShippedDocs();
    // These files need not exist, since the page merely lists them.
    gProgram.recentFiles[0] = QDir::homePath() + QStringLiteral("/Documents/Stock 2026.korva");
    gProgram.recentFiles[1] = QDir::homePath() + QStringLiteral("/Documents/Workshop parts.korva");
    gProgram.recentFiles[2] = QStringLiteral("/srv/shared/inventory/Warehouse east.korva");
    // This form is obtained by reference and is not a local of the test, so it is hidden
    // explicitly at the end.
    WelcomeForm& form = welcomeForm();
    open(form, QStringLiteral("welcome"));
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR "/");
    EXPECT_FALSE(driver::grab(&form).isNull());
    driver::screenshot(&form, dir + "welcome-open.png");
    // Button 1, the "open" page, is left out because the form starts on it and its picture has
    // just been taken.
    const struct {
        int button;
        const char* name;
    } pages[] = {{0, "welcome-new.png"}, {2, "welcome-quickstart.png"}, {3, "welcome-documents.png"}};
    for (const auto& p : pages) {
        mouseOnStrip(form, QEvent::MouseMove, 15 + 45 * p.button + 20);
        mouseOnStrip(form, QEvent::MouseButtonPress, 15 + 45 * p.button + 20);
        // The next button is hovered so that the picture shows a selected and a hovered button
        // together. The remainder brings button 3 back to 0 and keeps the pointer on one of the
        // four.
        mouseOnStrip(form, QEvent::MouseMove, 15 + 45 * ((p.button + 1) % 4) + 20);  // another one hovered
        driver::runEvents();
        driver::screenshot(&form, dir + QString::fromLatin1(p.name));
    }
    mouseOnStrip(form, QEvent::MouseButtonPress, 15 + 20);
    driver::click(form.NewDBPassCheck);
    driver::runEvents();
    driver::screenshot(&form, dir + "welcome-new-password.png");
    form.Hide();
}
