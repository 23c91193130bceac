// The main window's load, settings, texts, resizing and closing, on real databases.
#include "support/DatabaseFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/Progress.h"
#include "common/Colors.h"
#include "dialogs/DialogsState.h"
#include "exchange/ImportState.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowCaptions.h"
#include "mainwindow/MainWindowClose.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/MainWindowSetup.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "net/SpellEngine.h"
#include "netwindows/SpellCheck.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "query/CurrentFormWindow.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "shell/LoginForm.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/Timers.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Fixture for the main window tests: it gives each test a loaded but not yet shown window and
// counts requests to end the program instead of letting them end the test process. Tests open a
// database and change options first where needed, then call startWindow().
class MainWindow : public korva::testing::DatabaseFixture {
protected:
    // Start::Program is passed on to the base fixture, which does the program-level start-up
    // before any window is loaded.
    MainWindow()
        : DatabaseFixture(Start::Program)
    {
    }
    void SetUp() override
    {
        // The base set-up comes first, because the form is loaded on top of the program state it
        // prepares. The end handler is in place before the form exists, so no close can reach the
        // real one.
        DatabaseFixture::SetUp();
        setProgramEnd([this] { ++ends; });
        form = &MainForm::load();
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is taken away before the form is destroyed. The
        // form is looked up again through loaded(), since a test may have replaced it, and it goes
        // before the base fixture takes down what it uses.
        setProgramEnd({});
        delete MainForm::loaded();
        DatabaseFixture::TearDown();
    }

    // The window as start-up leaves it: loaded, set up and shown.
    void startWindow()
    {
        // The order matters: loading the form comes first, then the set-up that works on the
        // loaded form, and showing it last, so that the window appears already set up.
        ui::Load(form);
        suInitMainWindow();
        form->Show();
    }

    // Points to the window currently loaded. A test that deletes the window must load a new one
    // and set this again.
    MainForm* form = nullptr;
    // Number of times the program was asked to end. A test compares it before and after a close to
    // see that the end came exactly once, or not at all.
    int ends = 0;
};

// Geometry is in twips, 15 to a pixel, so this is one screen of 1280 by 800 pixels.
const QList<QRect> oneScreen{QRect(0, 0, 19200, 12000)};

} // namespace

// Checks the pure calculation, with the screens passed in, so it needs neither a window nor the
// real display.
TEST(MainWindowGeometry, SavedGeometryIsMadeFitForThePresentScreens)
{
    // The second screen stands to the right of the first and covers lefts from 19200 up to 38400,
    // so a saved left of 25000 is valid only while that screen is present.
    const QList<QRect> twoScreens{QRect(0, 0, 19200, 12000), QRect(19200, 0, 19200, 12000)};
    // Each row gives the saved geometry as left, top, width, height and state, and the expected
    // result. Centring gives (19200 - 12000) / 2 = 3600 and (12000 - 9000) / 2 = 1500. The
    // defaults are a tenth of the screen for the position and eight tenths for the size: 1920,
    // 1200, 15360 and 9600, with state 2. A bad size or state discards the whole geometry, even a
    // good position, whereas a bad position leaves the size alone.
    const struct {
        const char* name;
        WindowGeometry saved;
        QList<QRect> screens;
        WindowGeometry fit;
    } cases[] = {
        {"on the screen: kept", {1500, 1500, 12000, 9000, 0}, oneScreen, {1500, 1500, 12000, 9000, 0}},
        {"wider than the screen: kept", {0, 0, 30000, 9000, 2}, oneScreen, {0, 0, 30000, 9000, 2}},
        {"left beyond the screen: half its width", {30000, 1500, 12000, 9000, 0}, oneScreen, {9600, 1500, 12000, 9000, 0}},
        {"top beyond the screen: half its height", {1500, 20000, 12000, 9000, 0}, oneScreen, {1500, 6000, 12000, 9000, 0}},
        {"on the second screen: kept", {25000, 1500, 12000, 9000, 0}, twoScreens, {25000, 1500, 12000, 9000, 0}},
        {"second screen gone: moved onto the first", {25000, 1500, 12000, 9000, 0}, oneScreen, {9600, 1500, 12000, 9000, 0}},
        {"far up and left: centred", {-40000, -40000, 12000, 9000, 0}, oneScreen, {3600, 1500, 12000, 9000, 0}},
        {"no size: defaults", {1500, 1500, 0, 0, 0}, oneScreen, {1920, 1200, 15360, 9600, 2}},
        {"negative size: defaults", {1500, 1500, -5, 9000, 0}, oneScreen, {1920, 1200, 15360, 9600, 2}},
        {"absurd size: defaults", {1500, 1500, 2000000, 9000, 0}, oneScreen, {1920, 1200, 15360, 9600, 2}},
        {"unknown state: defaults", {1500, 1500, 12000, 9000, 7}, oneScreen, {1920, 1200, 15360, 9600, 2}},
    };
    // The row's name is added to a failure message, since all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(fitGeometryToScreens(c.saved, c.screens), c.fit) << c.name;
}

TEST_F(MainWindow, LoadWithoutADatabaseSetsTheWindowUp)
{
    startWindow();
    EXPECT_EQ(gCurFormWindow, form);
    // The query windows write their results into the grid that sits on the main window, so both
    // pointers must name the same object and the form must be its parent.
    EXPECT_EQ(gQueryWindowsState.resultGrid, resultPanes().MReportList);
    EXPECT_EQ(resultPanes().MReportList->parentWidget(), form);
    EXPECT_TRUE(form->mnuMod->Visible());
    EXPECT_FALSE(form->mnuElPopup->Visible());
    EXPECT_FALSE(form->mnPic->Visible());
    EXPECT_GE(form->mnuCharSet2.Count(), 2); // the program's character-set list
    EXPECT_EQ(form->RootChartCombo(0)->ListCount(), 10);
    EXPECT_EQ(form->RootChartCombo(0)->ListIndex(), 0);
    EXPECT_FALSE(form->mnuHelp2(1)->Visible()); // no guide file
    EXPECT_TRUE(form->mnuHelp2(3)->Visible());
    EXPECT_TRUE(form->SecTimer->Enabled());
}

TEST_F(MainWindow, LoadWithADatabaseThenTheFileMenuClosesItAndSwitchesUser)
{
    const QString path = createDatabase(QStringLiteral("load.korva"));
    startWindow();
    // The folder tree is filled by this call, so it has to come before the count of top-level
    // items.
    lstUpdateList();
    EXPECT_GT(form->MainList->topLevelItemCount(), 0);
    // One label is shown by hand first. Otherwise the loop below would also pass if
    // UpdateStatusLabs() did nothing.
    form->StatusLab(2)->setVisible(true);
    form->UpdateStatusLabs();
    for (ui::Label* label : form->StatusLab.members())
        EXPECT_FALSE(label->Visible());

    // Switch user: closed and opened again through the log-in window.
    const QString user = gDatabase.users.empty() ? QString() : gDatabase.users.front().Name;
    // Set inside the answer, so the test can tell that the log-in window really appeared and the
    // database was not simply left open.
    bool asked = false;
    // The answer must be registered before the menu item is triggered, because a modal window
    // keeps the trigger from returning until it is closed.
    ui::testing::answerNextModal([&](QWidget* window) {
        auto* login = qobject_cast<LoginForm*>(window);
        ASSERT_NE(login, nullptr) << "the log-in window was expected";
        asked = true;
        // The box is emptied so that the typed name replaces a name already there and is not added
        // to it.
        login->UserCombo->setText(QString());
        ui::testing::type(login->UserCombo, user);
        ui::testing::click(login->OkButt);
    });
    form->mnuQuit(0)->action()->trigger();
    EXPECT_TRUE(asked);
    // gDbClosed is 0 while a database is open and -1 once it is closed. The path shows that the
    // same file was opened again.
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_EQ(gDatabase.head.FilePath, path);
    form->mnuQuit(1)->action()->trigger(); // close the database
    EXPECT_EQ(gDbClosed, -1);
    EXPECT_TRUE(form->isVisible());
    // Switching the user and closing the database both leave the program running.
    EXPECT_EQ(ends, 0);
}

TEST_F(MainWindow, AClickedFolderIsShownEightAnimationTicksAfterTheLastClick)
{
    createDatabase(QStringLiteral("tree.korva"));
    startWindow();
    form->animTimer->setEnabled(false); // the test gives the ticks
    lstUpdateList();
    // The database opened on its first folder; the last one is clicked.
    QTreeWidgetItem* node = form->MainList->topLevelItem(form->MainList->topLevelItemCount() - 1);
    ASSERT_NE(node, nullptr);
    // A node's key has four characters in front of the folder number, so mid(4) leaves just the
    // number.
    const int32_t folderId = ui::TreeView::NodeKey(node).mid(4).toInt();
    const int32_t before = gDatabase.curFolder.Id;
    // The clicked folder must differ from the current one, or the last check would pass without
    // any change of folder.
    ASSERT_NE(before, folderId);
    // The selection and the click signal are both given by hand, as no real mouse click takes
    // place.
    form->MainList->setSelectedItem(node);
    Q_EMIT form->MainList->NodeClick(node);
    // Three ticks pass before the second click and seven after it. That makes ten, more than the
    // eight needed, so an unchanged folder proves that the second click restarted the count.
    for (int tick = 0; tick < 3; ++tick)
        Q_EMIT form->animTimer->Tick();
    Q_EMIT form->MainList->NodeClick(node); // a second click starts the wait again
    for (int tick = 0; tick < 7; ++tick)
        Q_EMIT form->animTimer->Tick();
    EXPECT_EQ(gDatabase.curFolder.Id, before);
    Q_EMIT form->animTimer->Tick();
    EXPECT_EQ(gDatabase.curFolder.Id, folderId);
}

TEST_F(MainWindow, AnActivationRequestStandsUntilTheWindowIsActiveAndAnImportDoesNotHoldItBack)
{
    startWindow();
    form->animTimer->setEnabled(false); // the test gives the ticks
    // A second window takes the activation away from the main window, so that a later change of
    // the active form can be seen.
    ui::Form other;
    other.Show();
    ui::testing::runEvents();
    ASSERT_EQ(ui::Screen::ActiveForm(), &other);
    // The request is a flag that the animation timer's tick looks at. It stays set until the main
    // window has become active.
    gProgram.activateMainWindow = true;

    // The form designer holds every step back.
    gDialogsState.designerOpen = true;
    Q_EMIT form->animTimer->Tick();
    ui::testing::runEvents();
    EXPECT_EQ(ui::Screen::ActiveForm(), &other);
    EXPECT_TRUE(gProgram.activateMainWindow);
    gDialogsState.designerOpen = false;

    // A hidden window cannot become active: the request is tried again at the next tick.
    form->Hide();
    Q_EMIT form->animTimer->Tick();
    ui::testing::runEvents();
    EXPECT_TRUE(gProgram.activateMainWindow);
    // The window is visible again but the other form is made active, so the next ticks start from
    // a request that can now succeed.
    form->setVisible(true);
    other.activateWindow();
    ui::testing::runEvents();
    ASSERT_EQ(ui::Screen::ActiveForm(), &other);

    gImportSourceOpen = true;
    // Activation arrives through the event loop, so events are run after each tick and a second
    // tick is allowed. The loop stops as soon as the request is withdrawn.
    for (int tick = 0; tick < 2 && gProgram.activateMainWindow; ++tick) {
        Q_EMIT form->animTimer->Tick();
        ui::testing::runEvents();
    }
    // The flag is global and is put back before the checks, so a failed check cannot leave it set.
    gImportSourceOpen = false;
    EXPECT_EQ(ui::Screen::ActiveForm(), form);
    EXPECT_FALSE(gProgram.activateMainWindow);
}

TEST_F(MainWindow, TheStatusBarTheProgressStripAndTheErrorBarArePaintedAsBars)
{
    startWindow();
    // The colours and the painted bars are made when the settings are applied, so this must
    // precede the reading of any pixel.
    suApplyMainWindowSettings(true);
    const int32_t face = pvGetFaceColor();
    // The edge colour is the face colour shifted by -50. Both are worked out here from the current
    // face colour, so the test holds under any colour scheme.
    const int32_t frame = glShiftColor(face, -50);
    for (ui::PictureBox* strip : {form->PleaseWaitPic, form->MainStatus}) {
        SCOPED_TRACE(strip->objectName().toStdString());
        EXPECT_EQ(strip->Width(), ui::Screen::Width());
        EXPECT_TRUE(strip->AutoRedraw());
        EXPECT_EQ(strip->BackColor(), face);
        EXPECT_EQ(strip->Tag(), QString());
        // Positions are in twips, so the last row of pixels lies one pixel's worth of twips above
        // the full height. Reading at the height itself would fall outside the picture.
        const double bottom = strip->Height() - gProgram.twipsPerPixelY;
        EXPECT_EQ(strip->Point(3000, 0), frame);
        EXPECT_EQ(strip->Point(3000, bottom), frame);
        // Halfway down is between the two edge lines, where the plain face colour must show.
        EXPECT_EQ(strip->Point(3000, bottom / 2), face);
    }
    for (ui::Label* label : form->StatusLab.members())
        EXPECT_EQ(label->BackColor(), face);

    ui::PictureBox* errorBar = form->ccErrPic;
    // The height is 24 pixels, given in twips like the other measures.
    EXPECT_EQ(errorBar->Height(), 24 * gProgram.twipsPerPixelY);
    EXPECT_EQ(errorBar->BackColor(), ui::rgb(255, 100, 100));
    EXPECT_EQ(errorBar->Tag(), txGetText(1160, 1));
    EXPECT_EQ(errorBar->Point(errorBar->Width() / 2, 0), glShiftColor(ui::rgb(255, 100, 100), -50));
}

TEST_F(MainWindow, CaptionsComeFromTheLoadedLanguage)
{
    startWindow();
    EXPECT_EQ(form->mnuFile->Caption(), txGetText(20, 0));
    EXPECT_EQ(form->mnuFile2(1)->Caption(), txGetText(20, 2) + "...");
    EXPECT_EQ(form->mnuIm2(3)->Caption(), txGetText(3703, 0) + " " + txGetText(3700, 1) + "...");
    EXPECT_EQ(form->mnuEx2(6)->Caption(), txGetText(3650, 4) + "...");
    EXPECT_EQ(form->mnuFolderLayout2(1)->Caption(), txGetText(2821, 0) + ": " + txGetText(2823, 1));
    EXPECT_EQ(form->RootChartButt(0)->Caption(), txGetText(3455, 3));

    // The title is passed as a variable because the call can change it: an empty title is filled
    // with the default text, as the second half of this test shows.
    QString title = QStringLiteral("Delivery date");
    suSetInputHelperTexts(title);
    EXPECT_TRUE(gMainWindowState.dateInputTexts[0].endsWith(QStringLiteral("\r\nDelivery date")));
    // Splitting at the line breaks gives one part more than there are breaks, so the texts have 7
    // and 11 lines.
    EXPECT_EQ(gMainWindowState.dateInputTexts[1].split(QStringLiteral("\r\n")).size(), 7);
    EXPECT_EQ(gMainWindowState.dateInputTexts[2].split(QStringLiteral("\r\n")).size(), 11);
    title.clear();
    suSetInputHelperTexts(title);
    EXPECT_EQ(title, txGetText(112, 2));
    EXPECT_TRUE(gMainWindowState.dateInputTexts[0].endsWith(txGetText(112, 2)));
}

TEST_F(MainWindow, CharsetListGivesCaptionsAndNumbersAndTheCurrentOneIsChecked)
{
    const QString path = korva::testing::tempPath(QStringLiteral("charsets.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is read in pairs of lines, a caption and then its number. WESTERN with 0, cYRILLIC
    // with 204 and THAI with 222 are kept. The blank caption with 5, GREEK with abc and BALTIC
    // without a number are dropped. The blank line still counts as a caption line, so the later
    // pairs stay in step.
    file.write("WESTERN\n0\ncYRILLIC\n 204 \n\n5\nGREEK\nabc\nTHAI\n222\nBALTIC\n");
    file.close();
    const QList<CharsetEntry> list = readCharsetList(path);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Caption, QStringLiteral("Western"));
    // The first letter is kept as written and the rest is put in lower case, so cYRILLIC becomes
    // cyrillic with a small c. The spaces around 204 are trimmed.
    EXPECT_EQ(list[1].Caption, QStringLiteral("cyrillic"));
    EXPECT_EQ(list[1].Number, QStringLiteral("204"));
    EXPECT_EQ(list[2].Caption, QStringLiteral("Thai"));
    // A file that does not exist gives an empty list, not an error.
    EXPECT_TRUE(readCharsetList(korva::testing::tempPath(QStringLiteral("none.ini"))).isEmpty());

    // A damaged list far longer than any menu holds stops at the limit.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < 40000; ++i)
        file.write("NAME\n1\n");
    file.close();
    EXPECT_EQ(readCharsetList(path).size(), charsetListLimit);

    startWindow();
    // Each menu item carries its character-set number as text in its Tag, so exactly the items
    // tagged 204 must be checked.
    gProgram.charset = 204;
    suCheckCharsetMenu();
    for (ui::Menu* item : form->mnuCharSet2.members())
        EXPECT_EQ(item->Checked(), item->Tag() == QLatin1String("204")) << item->Caption().toStdString();
}

TEST_F(MainWindow, RecentFilesShowTheFirstFourWithTheirNumbers)
{
    startWindow();
    // A dash marks an unused place in the list. An empty text counts as unused as well, which
    // place 3 shows.
    gProgram.recentFiles.fill(QStringLiteral("-"));
    gProgram.recentFiles[0] = QStringLiteral("/data/a.korva");
    gProgram.recentFiles[2] = QStringLiteral("/data/c.korva");
    gProgram.recentFiles[3] = QString(); // missing from the settings
    suUpdateRecentMenu();
    EXPECT_TRUE(form->mnuRecent(0)->Visible());
    EXPECT_EQ(form->mnuRecent(0)->Caption(), QStringLiteral("&1 /data/a.korva"));
    EXPECT_FALSE(form->mnuRecent(1)->Visible());
    // The number belongs to the place in the list, not to the count of items shown. Place 1 is
    // unused and hidden, yet place 2 keeps the number 3.
    EXPECT_EQ(form->mnuRecent(2)->Caption(), QStringLiteral("&3 /data/c.korva"));
    EXPECT_FALSE(form->mnuRecent(3)->Visible());
    EXPECT_TRUE(form->mnuLine1->Visible());
    EXPECT_TRUE(form->mnuLine2->Visible());
    EXPECT_TRUE(form->mnuQuit(2)->Visible());

    gProgram.recentFiles.fill(QStringLiteral("-"));
    suUpdateRecentMenu();
    EXPECT_TRUE(form->mnuLine1->Visible());
    // With no recent files the second separator is hidden, so two separators do not stand next to
    // each other.
    EXPECT_FALSE(form->mnuLine2->Visible());

    // Clearing asks for confirmation. The answer No must leave the list as it was.
    ui::testing::answerNextModal([](QWidget* box) { ui::testing::clickButton(box, QStringLiteral("No")); });
    gProgram.recentFiles[0] = QStringLiteral("/data/a.korva");
    suClearRecentFiles();
    EXPECT_EQ(gProgram.recentFiles[0], QStringLiteral("/data/a.korva"));
}

TEST_F(MainWindow, GeometryIsAppliedAtStartAndKeptAcrossRuns)
{
    // The options are loaded first, because a later load would overwrite the values set here.
    suLoadOptions(QSize(800, 600));
    gProgram.windowLeft = 1500;
    gProgram.windowTop = 900;
    gProgram.windowWidth = 9000;
    gProgram.windowHeight = 6000;
    gProgram.windowState = 0;
    // Place 7 is beyond the four files the menu shows, so this checks that the hidden part of the
    // list is stored too.
    gProgram.recentFiles[7] = QStringLiteral("/data/kept.korva");
    startWindow();
    suApplyMainWindowSettings(false);
    // In pixels: 1500 / 15 = 100, 900 / 15 = 60, 9000 / 15 = 600 and 6000 / 15 = 400.
    EXPECT_EQ(form->geometry(), QRect(100, 60, 600, 400)); // pixels of 15 twips

    form->Move(1200, 600, 10500, 7500);
    // The window's geometry is first copied into the program's options and only then saved. The
    // reset clears the values in memory, so what the next load gives can only come from the file.
    form->SetFormSizeToINI();
    ASSERT_TRUE(suSaveOptions());
    resetOptions();
    suLoadOptions(QSize(800, 600));
    EXPECT_EQ(gProgram.windowLeft, 1200);
    EXPECT_EQ(gProgram.windowTop, 600);
    EXPECT_EQ(gProgram.windowWidth, 10500);
    EXPECT_EQ(gProgram.windowHeight, 7500);
    EXPECT_EQ(gProgram.recentFiles[7], QStringLiteral("/data/kept.korva"));
}

TEST_F(MainWindow, DamagedStoredGeometryGivesDefaultsAndChangesNothingElse)
{
    suLoadOptions(QSize(800, 600));
    // The bad size is saved and read back, so it takes the same path as a damaged settings file.
    gProgram.windowWidth = -40;
    gProgram.windowHeight = 0;
    gProgram.charset = 204;
    gProgram.recentFiles[0] = QStringLiteral("/data/a.korva");
    ASSERT_TRUE(suSaveOptions());
    resetOptions();
    suLoadOptions(QSize(800, 600));
    startWindow();
    suApplyMainWindowSettings(false);
    // The exact defaults depend on the screen the test runs on, so only a sensible lower bound is
    // checked.
    EXPECT_GT(gProgram.windowWidth, 3000);
    EXPECT_GT(gProgram.windowHeight, 3000);
    EXPECT_EQ(gProgram.charset, 204);
    EXPECT_EQ(gProgram.recentFiles[0], QStringLiteral("/data/a.korva"));
}

TEST_F(MainWindow, ResizingRemembersTheGeometryOnlyWithADatabaseOpen)
{
    startWindow();
    // A width of 1 is one no resize here produces, so any storing of the geometry would be
    // noticed.
    gProgram.windowWidth = 1;
    form->resize(700, 500);
    form->resize(720, 520);
    EXPECT_EQ(gProgram.windowWidth, 1); // no database: nothing remembered

    createDatabase(QStringLiteral("resize.korva"));
    form->resize(740, 540);
    form->resize(760, 560);
    // The last resize counts: 760 pixels times 15 is 11400 twips.
    EXPECT_EQ(gProgram.windowWidth, 760 * 15);
    EXPECT_EQ(gProgram.windowHeight, form->Height());
}

TEST_F(MainWindow, EveryWayOfClosingSavesTheDatabaseAndTheSettingsAndEndsTheProgram)
{
    // Each way is a separate entry to the same shutdown, and all of them must have the same
    // effects.
    const struct {
        const char* name;
        std::function<void(MainForm&)> close;
    } ways[] = {
        {"close box", [](MainForm& f) { f.close(); }},
        {"Quit item", [](MainForm& f) { f.mnuQuit(3)->action()->trigger(); }},
        {"CloseSoftware", [](MainForm& f) { f.CloseSoftware(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        suLoadOptions(QSize(800, 600));
        const QString path = createDatabase(QStringLiteral("close.korva"));
        startWindow();
        const QString temp = suGetTempFolder();
        ASSERT_TRUE(QDir(temp).exists());
        // The folder name, the database parameter and the recent file are changed in memory only,
        // with no save here. Finding them again later proves that the close itself wrote them.
        neLoadRoot(4, gDatabase.curFolder, true);
        gDatabase.curFolder.Name = QStringLiteral("Stock room");
        ParSet(gDbHead.Params, QStringLiteral("note"), way.name);
        // The name of the way is stored as the value, so a value left by an earlier way cannot
        // satisfy the check.
        gProgram.recentFiles[9] = QString::fromUtf8(way.name);
        form->Move(900, 900, 9000, 6000);
        // The count runs on over all the ways, so each is compared with its own starting value.
        const int endsBefore = ends;

        way.close(*form);
        EXPECT_EQ(ends, endsBefore + 1);
        EXPECT_EQ(gDbClosed, -1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(QDir(temp).exists());
        form->CloseSoftware(); // a second request finds the work done
        EXPECT_EQ(ends, endsBefore + 1);

        // The options in memory are dropped and read again, and the database is reopened below, so
        // every value checked comes from disk.
        resetOptions();
        suLoadOptions(QSize(800, 600));
        EXPECT_EQ(gProgram.recentFiles[9], QString::fromUtf8(way.name));
        EXPECT_EQ(gProgram.windowWidth, 9000);
        ASSERT_TRUE(reopen(path));
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("note")), QString::fromUtf8(way.name));
        FolderInfo folder;
        neLoadRoot(4, folder, true);
        EXPECT_EQ(folder.Name, QStringLiteral("Stock room"));
        // The database is closed before its window is deleted. The next way then gets a fresh
        // window, since this one has already gone through its shutdown, and a new file under the
        // same name.
        ASSERT_TRUE(neCloseDb());
        delete MainForm::loaded();
        form = &MainForm::load();
        QFile::remove(path);
    }
}

TEST_F(MainWindow, ARefusedCloseKeepsTheWindowAndTheDatabaseOpen)
{
    ActionCommandDef entry;
    entry.Code = QStringLiteral("t_cancel");
    entry.Group = QStringLiteral("b");
    setActionCommands({entry});
    // The action sets the variable cancel to 1 in the script that runs it. That is how a script
    // refuses the close.
    registerAction(QStringLiteral("t_cancel"), [](ActionContext& c) {
        pvSetVar(c.Vars, QStringLiteral("cancel"), QStringLiteral("1"));
        return QStringLiteral("0");
    });
    createDatabase(QStringLiteral("refuse.korva"));
    // The timer's script runs the cancelling action during the close. The command must be listed
    // and registered, and the timer enabled, for the refusal to happen.
    TimerDef timer;
    timer.Id = gDatabase.timerCount + 1;
    timer.Enabled = -1;
    ParSet(timer.Params, QStringLiteral("per"), QStringLiteral("4"));
    ActionLine action;
    action.Code = QStringLiteral("t_cancel");
    timer.Script = pvBuildActionLine(action);
    gDatabase.timers.push_back(timer);
    // The count is kept apart from the vector and must be brought in step with it whenever a timer
    // is added or removed.
    gDatabase.timerCount = int16_t(gDatabase.timers.size());
    startWindow();
    const QString temp = suGetTempFolder();

    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(gDbClosed, 0);
    // The temporary folder must survive a refused close, because the program goes on working.
    EXPECT_TRUE(QDir(temp).exists());
    EXPECT_EQ(ends, 0);
    form->CloseSoftware();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ends, 0);

    // Without the timer nothing refuses the close any more. The count is cleared together with the
    // list.
    gDatabase.timers.clear();
    gDatabase.timerCount = 0;
    setActionCommands({});
    form->CloseSoftware(); // closing again tries from the start
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(gDbClosed, -1);
}

TEST_F(MainWindow, TheShutdownWritesTheWordsAddedToTheSpellingDictionary)
{
    gProgram.langCode = QStringLiteral("eng");
    // The test needs an installed dictionary for the language, so it is skipped where there is
    // none.
    if (spellDictionaryBase(gProgram.langCode).isEmpty())
        GTEST_SKIP() << "no English hunspell dictionary installed";
    createDatabase(QStringLiteral("spell.korva"));
    startWindow();
    ui::TextBox box;
    box.setText(QStringLiteral("korvaxx"));
    // The spelling window opens modally from checkSpelling(), so its answer is registered
    // beforehand. It adds the unknown word to the user's own dictionary.
    ui::testing::answerNextModal([](QWidget* window) {
        auto* word = window->findChild<ui::TextBox*>(QStringLiteral("WordText"));
        auto* add = window->findChild<ui::Button*>(QStringLiteral("AddButt"));
        ASSERT_NE(word, nullptr);
        ASSERT_NE(add, nullptr);
        word->setText(QStringLiteral("korvaxx"));
        ui::testing::click(add);
    });
    checkSpelling(&box);
    const QString dictionary = txGetDictPath();
    ASSERT_TRUE(QFile::remove(dictionary)); // written at once; the shutdown writes it again

    form->close();
    EXPECT_EQ(ends, 1);
    QFile file(dictionary);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The dictionary holds one word to a line. As the file was removed before the close, this
    // content can only have been written by the shutdown.
    EXPECT_EQ(file.readAll(), QByteArray("korvaxx\n"));
    // The spelling state outlives the window, so it is cleared to keep the added word out of later
    // tests.
    resetSpellCheck();
}

TEST_F(MainWindow, WithAnOpenDatabaseAtTwoSizes)
{
    createDatabase(QStringLiteral("shots.korva"));
    startWindow();
    lstUpdateList();
    const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR);
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        form->resize(size);
        // The layout is done directly and the pending events are run before the picture is taken,
        // so it shows the new size.
        form->DoFormResize();
        ui::testing::runEvents();
        // The screenshot call gives an empty result when no picture was made, so this checks only
        // that one exists, not how it looks.
        EXPECT_FALSE(ui::testing::screenshot(form,
            shots + QStringLiteral("/main_%1x%2.png").arg(size.width()).arg(size.height())).isEmpty());
    }
    // The status bar, then the progress strip over it.
    gProgram.showStatusBar = true;
    form->resize(1280, 800);
    form->DoFormResize();
    ui::testing::runEvents();
    EXPECT_FALSE(ui::testing::screenshot(form, shots + QStringLiteral("/main_statusbar.png")).isEmpty());
    suShowProgress(40, QStringLiteral("Copying the records"), true);
    ui::testing::runEvents();
    EXPECT_FALSE(ui::testing::screenshot(form, shots + QStringLiteral("/main_progress.png")).isEmpty());
    suShowProgress(100);
    // A recent file is entered so that the picture of the file menu includes such an item.
    gProgram.recentFiles[0] = QStringLiteral("/home/user/Documents/stock.korva");
    suUpdateRecentMenu();
    for (ui::Menu* menu : {form->mnuFile, form->mnuView, form->mnuHelp}) {
        // The menus are pictured without being opened, so each must be given its proper size
        // first.
        menu->menu()->adjustSize();
        EXPECT_FALSE(ui::testing::screenshot(menu->menu(), shots + "/menu_" + menu->objectName() + ".png").isEmpty());
    }
}
