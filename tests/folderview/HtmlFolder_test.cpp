// The HTML folder view and the folder tree's HTML pane in the real browser engine: pages shown
// through their DOM, action links clicked in the page and served by the main window's timer.
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/HtmlFolder.h"
#include "folderview/HtmlPage.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/HeadStream.h"
#include "store/Timers.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::DatabaseFixture;
namespace driver = ui::testing;

// The answer of a script run in the view's page.
QVariant js(QWebEngineView* view, const QString& script)
{
    // The page answers later through the callback, so the function waits until `done` is set. An
    // unanswered script counts as a test failure and gives an invalid QVariant, which callers then
    // read as false, 0 or an empty string.
    bool done = false;
    QVariant answer;
    view->page()->runJavaScript(script, [&](const QVariant& result) {
        answer = result;
        done = true;
    });
    // ADD_FAILURE is used because the ASSERT macros return without a value and so need a void
    // function.
    if (!driver::waitFor([&] { return done; }))
        ADD_FAILURE() << "no answer from the page to " << script.toStdString();
    return answer;
}

// Joins a page to a probe action. A click on a link leaves a request in the page, the main
// window's timer picks it up, the user function of that name runs its action line "htmlprobe", and
// the probe adds "a|b|c" to `seen`. Tests therefore wait on `seen` after a click.
class HtmlFolder : public DatabaseFixture {
protected:
    HtmlFolder()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        suInitGlobals();
        // Group 2 may change but not edit its folders' pages; its user "Clerk" has index 1.
        testing::loginAdministrator(
            { GroupDef { 2, QStringLiteral("Clerks"), 2, {}, {} } }, { { 2, "Clerk", 2 } });
        main = &MainForm::load();
        main->resize(1100, 700);
        main->show();
        ActionCommandDef probe;
        probe.Code = QStringLiteral("htmlprobe");
        setActionCommands({ probe });
        // The handler captures this fixture, so each test has to register its own before any
        // click. A variable that the user function did not set leaves its place empty, as in
        // "1||3".
        registerAction("htmlprobe", [this](ActionContext& context) {
            seen << QStringList { pvGetVarValue(context.Vars, "a"), pvGetVarValue(context.Vars, "b"),
                pvGetVarValue(context.Vars, "c") }
                        .join('|');
            return QString();
        });
        // The list and its count are separate fields and have to be emptied together. Both are
        // cleared again in TearDown so that no test's functions reach the next one.
        gDatabase.userFuncs.clear();
        gDatabase.userFuncCount = 0;
    }

    void TearDown() override
    {
        gDatabase.userFuncs.clear();
        gDatabase.userFuncCount = 0;
        main->hide();
        DatabaseFixture::TearDown();
    }

    // Ids follow the list's size, so the first function gets 1 and the second 2. In `params`,
    // "parname0" names the script variable that receives the first braced value of the link,
    // "parname1" the second, and so on.
    void addUserFunction(const char* name, const QString& params)
    {
        gDatabase.userFuncs.push_back({ int32_t(gDatabase.userFuncs.size() + 1), QString::fromUtf8(name),
            pvBuildActionLine({ "htmlprobe", {} }), params });
        gDatabase.userFuncCount = int16_t(gDatabase.userFuncs.size());
    }

    // An HTML folder with the page.
    int32_t htmlFolder(const QString& page)
    {
        const int32_t folder = addFolder(
            mainFolderId, QStringLiteral("Start page"), testing::params({ { "root_content_type", "1" } }));
        // The page is stored in the folder's own parameters, where showing the folder finds it.
        changeFolder(folder, [&](FolderInfo& info) { ParSet(info.Params, "html_text", page); });
        return folder;
    }

    // Shows an HTML folder with the page, then shows the page again with a script's variable as
    // a script does, and waits until the page's body holds it.
    int32_t showHtmlFolder(const QString& page)
    {
        const int32_t folder = htmlFolder(page);
        frSetRoot(folder, 0, true);
        VarStore vars;
        pvSetVar(vars, QStringLiteral("who"), QStringLiteral("World"), true);
        frShowHtmlFolder(vars);
        main->RootWB->setVisible(true);
        main->RootsPic->setVisible(true);
        EXPECT_TRUE(bodyHolds(main->RootWB, QStringLiteral("korvapar3")));
        return folder;
    }

    // Each poll is a full round trip to the page. The "!!" turns the element into a plain boolean,
    // since a DOM element has no useful QVariant form. The id goes between apostrophes and so must
    // not contain one.
    bool bodyHolds(QWebEngineView* view, const QString& id)
    {
        return driver::waitFor(
            [&] { return js(view, QStringLiteral("!!document.getElementById('%1')").arg(id)).toBool(); },
            10000);
    }

    // Runs the link's onclick script without mouse events and takes only the first link of the
    // page. It returns once the script has run, so the request is then already written in the
    // images' alt texts.
    void clickFirstLink(QWebEngineView* view)
    {
        js(view, QStringLiteral("document.querySelector('a').click()"));
    }

    MainForm* main = nullptr;
    QStringList seen;
};

TEST_F(HtmlFolder, ShowsTheExpandedPageWithItsRequestCells)
{
    showHtmlFolder(QStringLiteral("<p id='hello'>Hello [$who]</p><!run_query {12}!>Open</a>"));
    EXPECT_EQ(js(main->RootWB, "document.getElementById('hello').textContent").toString(), "Hello World");
    EXPECT_EQ(js(main->RootWB, "document.querySelector('a').textContent").toString(), "Open");
    // The page has no picture of its own, so the four are the appended request images.
    EXPECT_EQ(js(main->RootWB, "document.images.length").toInt(), 4);
    // Local content with the database's folder as its base.
    EXPECT_EQ(main->RootWB->url().toLocalFile(), QFileInfo(path).absolutePath() + "/empty.html");
}

TEST_F(HtmlFolder, ClickingAnActionLinkRunsTheUserFunctionOnceWithItsParameters)
{
    // The blanks and the capital in " Greet " check that a link's "greet" finds the function
    // regardless of case and outer spaces.
    addUserFunction(
        " Greet ", testing::params({ { "parname0", "a" }, { "parname1", "b" }, { "parname2", "c" } }));
    // Each value has a character that is special on the way: the apostrophe and backslash in the
    // script's string, the double quote in the HTML attribute. All three must arrive as typed.
    showHtmlFolder(QStringLiteral("<!greet {it's},{say \"hi\"},{c:\\x}!>Greet</a>"));
    clickFirstLink(main->RootWB);
    ASSERT_TRUE(driver::waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QStringList { "it's|say \"hi\"|c:\\x" });
    // The request was cleared when it was read: later ticks run nothing more.
    driver::waitFor([] { return false; }, 300);
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(js(main->RootWB, "korvaact.alt").toString(), "");
}

TEST_F(HtmlFolder, UserFunctionsOfOneNameAllRunAndAnEmptyParameterNameHidesItsValue)
{
    // With no "parname1" the second value, 2, is dropped, giving "1||3". The other function takes
    // only the first value, into b, giving "|1|".
    addUserFunction("twice", testing::params({ { "parname0", "a" }, { "parname2", "c" } }));
    addUserFunction("TWICE", testing::params({ { "parname0", "b" } }));
    showHtmlFolder(QStringLiteral("<! Twice {1},{2},{3}!>Twice</a>"));
    clickFirstLink(main->RootWB);
    ASSERT_TRUE(driver::waitFor([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (QStringList { "1||3", "|1|" }));
}

TEST_F(HtmlFolder, SelectRootShowsTheFolderOfTheLeadingDigits)
{
    const int32_t target = addFolder(mainFolderId, QStringLiteral("Target"));
    // For a target with id 5 the link carries "5abc", and 5 is what must be read from it.
    showHtmlFolder(QStringLiteral("<!Select_Root {%1abc}!>Go</a>").arg(target));
    clickFirstLink(main->RootWB);
    EXPECT_TRUE(driver::waitFor([&] { return gDatabase.curFolder.Id == target; }));
}

TEST_F(HtmlFolder, RequestsOfBothViewsRunFolderViewFirst)
{
    addUserFunction("f", testing::params({ { "parname0", "a" } }));
    showHtmlFolder(QStringLiteral("<!f {folder}!>F</a>"));
    VarStore none;
    frShowHtmlPage(main->TreeWB, QStringLiteral("<!f {tree}!>T</a>"), none);
    ASSERT_TRUE(bodyHolds(main->TreeWB, QStringLiteral("korvaact")));
    // Both clicks land before the timer's next reading.
    main->RootHTMLTimer->setEnabled(false);
    // The tree's link is clicked first, yet "folder||" is expected first, so the order comes from
    // the views and not from the clicks.
    clickFirstLink(main->TreeWB);
    clickFirstLink(main->RootWB);
    main->RootHTMLTimer->setEnabled(true);
    ASSERT_TRUE(driver::waitFor([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (QStringList { "folder||", "tree||" }));
}

TEST_F(HtmlFolder, TheTreePageIsShownWhenTheDatabaseOpens)
{
    ParSet(gDbHead.Params, "treeview_wb", "1");
    // No variable "nothing" is set, so its place expands to empty text and "Tree" remains.
    ParSet(gDbHead.Params, "treeview_html", "<p id='tree'>[$nothing]Tree</p>");
    // The changed head has to be in the file before the database is reopened from it.
    ASSERT_TRUE(neSaveHead(gDbHead));
    ASSERT_TRUE(reopen(path));
    ASSERT_TRUE(bodyHolds(main->TreeWB, QStringLiteral("tree")));
    EXPECT_EQ(js(main->TreeWB, "document.getElementById('tree').textContent").toString(), "Tree");
}

TEST_F(HtmlFolder, ASecondPageReplacesTheBodyOfTheSameDocument)
{
    showHtmlFolder(QStringLiteral("<p id='first'>1</p>"));
    // A property of the window is lost when a new document loads, so finding it later shows that
    // only the body changed.
    js(main->RootWB, "window.sameDocument = true");
    VarStore none;
    frShowHtmlPage(main->RootWB, QStringLiteral("<p id='second'>2</p>"), none);
    ASSERT_TRUE(bodyHolds(main->RootWB, QStringLiteral("second")));
    EXPECT_TRUE(js(main->RootWB, "window.sameDocument === true").toBool());
    EXPECT_FALSE(js(main->RootWB, "!!document.getElementById('first')").toBool());
}

TEST_F(HtmlFolder, PagesFetchNothingFromTheWebAndWebLinksLeaveThePage)
{
    showHtmlFolder(QStringLiteral(
        "<img id='picture' src='http://127.0.0.1:9/picture.png' onerror='this.alt=\"refused\"'>"
        "<a id='away' href='http://127.0.0.1:9/page.html'>away</a>"));
    // The picture's error handler writes "refused" into its alt text, which gives the test
    // something to wait for.
    ASSERT_TRUE(driver::waitFor(
        [&] { return js(main->RootWB, "document.getElementById('picture').alt").toString() == "refused"; }));
    js(main->RootWB, "document.getElementById('away').click()");
    // A navigation that was let through changes the address within this time.
    driver::waitFor([] { return false; }, 1500);
    EXPECT_EQ(main->RootWB->url().toLocalFile(), QFileInfo(path).absolutePath() + "/empty.html");
    EXPECT_TRUE(js(main->RootWB, "!!document.getElementById('korvaact')").toBool());
}

TEST_F(HtmlFolder, TypedCharactersAreCancelled)
{
    showHtmlFolder(QStringLiteral("<input id='field'>"));
    // The event must be cancelable, or defaultPrevented would stay false whatever the page does,
    // and it must bubble to reach a handler set above the field.
    EXPECT_TRUE(js(main->RootWB,
        "(function () { var e = new KeyboardEvent('keypress', {key: 'a', bubbles: true, cancelable: true});"
        " document.getElementById('field').dispatchEvent(e); return e.defaultPrevented; })()")
                    .toBool());
}

TEST_F(HtmlFolder, RightClickOnALinkRunsItsDoubleClickAction)
{
    addUserFunction("second", testing::params({ { "parname0", "a" } }));
    // The click and double-click parts name different actions, so the outcome tells which of them
    // ran.
    showHtmlFolder(
        QStringLiteral("<div style='padding:40px'><!select_root {99999}/second {dbl}!>Link</a></div>"));
    // The middle of the link in page coordinates is used as the widget position of the right
    // click.
    const QVariantList box = js(main->RootWB,
        "(function () { var r = document.querySelector('a').getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                 .toList();
    ASSERT_EQ(box.size(), 2);
    const int32_t shown = gDatabase.curFolder.Id;
    Q_EMIT main->RootWB->customContextMenuRequested(QPoint(box[0].toInt(), box[1].toInt()));
    ASSERT_TRUE(driver::waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, QStringList { "dbl||" });
    // An unchanged folder shows that the select_root part was left alone.
    EXPECT_EQ(gDatabase.curFolder.Id, shown);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(HtmlFolder, RightClickOnThePageBelowFullAccessOnlyShowsTheRefusal)
{
    showHtmlFolder(QStringLiteral("<p>Page</p>"));
    const QString before = gDatabase.curFolder.Params;
    testing::loginAs(1);
    // Empties the messages gathered so far, so that the wait below can end only on a new one.
    takeMessages();
    Q_EMIT main->RootWB->customContextMenuRequested(QPoint(600, 500));
    ASSERT_TRUE(driver::waitFor([&] { return !takeMessages().isEmpty(); }));
    EXPECT_EQ(gDatabase.curFolder.Params, before);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(HtmlFolder, AMissingBlankPageOrAnUnclosedMarkerIsReportedAndThePageStillShows)
{
    QTemporaryDir program;
    // The program folder points to an empty temporary directory while the page is shown, so the
    // blank page cannot be found there. The real path is put back straight after.
    const QString appPath = std::exchange(gProgram.appPath, program.path() + "/");
    // showHtmlFolder is not used here because it shows the page twice, which would disturb the
    // count of warnings.
    const int32_t folder = htmlFolder(QStringLiteral("<p id='kept'>kept</p><!run_query {1}"));
    resetLog();
    frSetRoot(folder, 0, true);
    gProgram.appPath = appPath;
    QStringList warnings;
    for (const LogRow& row : logWindowRows())
        if (row.kind == u"warning")
            warnings << row.text;
    // Stops here on any other count, since the next checks index both entries. The marker's
    // warning is expected before the one about the blank page.
    ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("without a closing \"!>\"")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains("KORVA/empty.html of the HTML views is missing"))
        << warnings[1].toStdString();
    // "kept" stands before the unclosed marker, so finding it does not depend on how the browser
    // reads the text after "<!".
    EXPECT_TRUE(bodyHolds(main->RootWB, QStringLiteral("kept")));
}

} // namespace
} // namespace korva
