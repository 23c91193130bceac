// Showing a folder in the main window: its records in the grid with the first or last shown one
// current, the layout, toolbar, table-style and script settings it keeps, a folder the user may
// not read, a saved-query folder's result, and damaged settings.
#include "folderview/FolderShow.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ControlEventsFlag.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderTableStyle.h"
#include "folderview/FolderTree.h"
#include "folderview/FolderViewState.h"
#include "folderview/QuickFilters.h"
#include "folderview/ResultPlaces.h"
#include "forms/FormWindowState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/Driver.h"
#include "query/SelectFixture.h"
#include "querywindows/SavedQueryRun.h"
#include "store/ActionLine.h"
#include "store/CurrentFolder.h"
#include "store/CurrentFolderSort.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "store/TableStyleDefaults.h"
#include "store/ToolbarText.h"
#include "tableview/GridSelection.h"

#include <QDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::SelectFixture;
using testing::numberField;
using testing::stockForm;
using testing::textField;
namespace driver = ui::testing;

// Shows folders through frSetRoot in a real main window over a test database and checks the
// globals, the grid and the panes it leaves behind. A test builds folders with stockFolder or
// addFolder, alters them with changeFolder, calls show, then reads gDatabase, gFolderViewState and
// the widgets. Settings are written back when a folder is left, so tests of stored values show
// another folder first and then call stored. Much of the state is global and outlives a test,
// which is why TearDown resets it. The number below is the id the second style added in SetUp
// receives.
constexpr int32_t stockStyleId = 1002;

// The main window over a database of one form with a default style (1001) and a style of the form
// (1002) listing its number and text fields.
class FolderShow : public SelectFixture {
protected:
    void SetUp() override
    {
        // What start-up sets before a database opens.
        suInitGlobals();
        SelectFixture::SetUp();
        silenceMessages();
        // New styles are numbered on from TableStyleLastId, so starting at 1000 with an empty list
        // gives the default style 1001 and the form's style 1002. The order of the two calls
        // matters: stockStyleId and the uses of TableStyles[1] rest on it.
        gDbHead.TableStyleCount = 0;
        gDbHead.TableStyleLastId = 1000;
        ASSERT_TRUE(tsAddStyle(-1, QStringLiteral("Standard")));
        ASSERT_TRUE(tsAddStyle(stockForm, QStringLiteral("Stock")));
        QString& stock = gDbHead.TableStyles[1];
        // The columns are listed by position, ts_col_id0 and ts_col_id1, with ts_col_n as their
        // count, while the titles are keyed by field id. Changing the order of the columns
        // therefore leaves the titles alone.
        ParSet(stock, QStringLiteral("ts_col_n"), QStringLiteral("2"));
        ParSet(stock, QStringLiteral("ts_col_id0"), QString::number(textField));
        ParSet(stock, QStringLiteral("ts_col_id1"), QString::number(numberField));
        ParSet(stock, QStringLiteral("ts_col_title") + QString::number(textField), QStringLiteral("Item"));
        ParSet(stock, QStringLiteral("ts_col_title") + QString::number(numberField), QStringLiteral("In stock"));
        // The window's settings as a database opened by the program has them.
        gDatabase.head.FolderPaneWidth = 3000;
        gDatabase.head.FormAreaHeight = 3600;
        gProgram.showStatusBar = true;
        main = &MainForm::load();
        main->resize(1280, 800);
        main->show();
        frSetReport(gStoreState.showResultPane, true);
        driver::runEvents();
    }

    // Commands, saved queries, rule sets and the net mode are globals that a single test may have
    // filled. They are emptied here, before the base class takes the database down, so that the
    // next test does not start with them.
    void TearDown() override
    {
        main->hide();
        setActionCommands({});
        gDatabase.head.SavedQueryCount = 0;
        gDatabase.ruleSets.clear();
        gDatabase.ruleSetCount = 0;
        gNetMode = 0;
        SelectFixture::TearDown();
    }

    // A folder with the style of the form and records named item 1 .. item n.
    int32_t stockFolder(const QString& name, int n, const QString& folderParams = {})
    {
        // Record i holds the number 10 * i and the text "item i", so item 3 has 30 in stock; the
        // filter tests count on these values. The style and colour are set in a second step,
        // through changeFolder, once the folder has its id.
        const int32_t folder = addFolder(mainFolderId, name, folderParams);
        changeFolder(folder, [](FolderInfo& f) {
            f.TableStyleId = stockStyleId;
            f.Colour = ui::rgb(70, 130, 180);
        });
        for (int i = 1; i <= n; ++i)
            records.push_back(addListedRecord(folder,
                {{numberField, QString::number(10 * i)}, {textField, QStringLiteral("item %1").arg(i)}}));
        return folder;
    }

    void show(int32_t folder, int32_t record = 0, bool noRecord = false)
    {
        // A record of 0 asks for none in particular and leaves the choice to frSetRoot, while
        // noRecord shows the folder without its records. The events are run before returning, so
        // that checks see the window after its pending work.
        frSetRoot(folder, record, noRecord);
        driver::runEvents();
    }

    grid::Grid& grid() const { return *main->MainGrid; }

    static FolderInfo stored(int32_t folder)
    {
        // Loads into a struct of its own, so a check compares what the folder was left with and
        // not gDatabase.curFolder, which by then is another folder.
        FolderInfo info;
        neLoadRoot(folder, info, true);
        return info;
    }

    static QString shotPath(const char* name)
    {
        const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + QLatin1String(name);
    }

    MainForm* main = nullptr;
    // The ids of the records of every stockFolder call in a test, in the order they were added.
    // The second folder's records follow the first's: after a folder of 5, records[5] is the first
    // record of the next one.
    std::vector<int32_t> records;
};

TEST_F(FolderShow, RecordsFolderListsItsRecordsInTheGridAndShowsTheFirst)
{
    const int32_t folder = stockFolder(QStringLiteral("Stock"), 30,
        testing::params({{"info", "Parts kept in the north store"}}));
    stockFolder(QStringLiteral("Orders"), 0);
    lstUpdateList();
    show(folder);

    EXPECT_EQ(gDatabase.curFolder.Id, folder);
    EXPECT_FALSE(gCurFolderNoRecords);
    EXPECT_EQ(gDatabase.curRecord.Id, records[0]);
    EXPECT_EQ(grid().recordRowCount(), 30);
    EXPECT_TRUE(main->RootsPic->isHidden());
    EXPECT_TRUE(main->mnuRecord->Enabled());
    const int itemColumn = grid().columnNumber(QString::number(textField));
    ASSERT_GT(itemColumn, 0);
    EXPECT_EQ(grid().columnCaption(itemColumn), QStringLiteral("Item"));
    EXPECT_TRUE(grid().columnHidden(grid().columnNumber(QStringLiteral("-1"))));
    // The rows in view are filled as the grid draws them.
    driver::grab(&grid());
    // Positions count from 1 down the list as shown, and rowAtPosition turns them into the grid's
    // row numbers. Position 3 is item 3, so its number is 30.
    EXPECT_EQ(grid().cellText(grid().rowAtPosition(1), itemColumn), QStringLiteral("item 1"));
    EXPECT_EQ(grid().cellText(grid().rowAtPosition(3), grid().columnNumber(QString::number(numberField))),
        QStringLiteral("30"));
    // The style's menu item is shown and checked.
    ASSERT_NE(main->mnuLV_TS(0), nullptr);
    driver::screenshot(main, shotPath("records-folder.png"));
}

TEST_F(FolderShow, ALongFolderNameEndsBeforeTheRecordCount)
{
    // A long name overprinted the record count on the information bar.
    const int32_t folder = stockFolder(QStringLiteral("Spare parts of the north store ").repeated(6), 3);
    show(folder);
    // The room for the name depends on where the count label stands, and that is settled while the
    // folder is shown. Drawing once more measures the name against the label's final place.
    frDrawFolderInfo(); // with the count where the layout put it
    driver::runEvents();
    EXPECT_TRUE(main->RootInfPic->Tag().endsWith(QChar(0x2026))) << main->RootInfPic->Tag().toStdString();
    // The name is taken to start 25 pixels in, so that offset plus its drawn width must not pass
    // the label's left edge.
    EXPECT_LE(25.0 * gProgram.twipsPerPixelX + gFolderViewState.folderNameWidth, main->RecNLab->Left());
    driver::screenshot(main, shotPath("long-folder-name.png"));

    // A short name comes back whole, which shows that the cut made for the long one does not carry
    // over to the next folder.
    const int32_t shortName = stockFolder(QStringLiteral("Tools"), 1);
    show(shortName);
    EXPECT_EQ(main->RootInfPic->Tag(), QStringLiteral("Tools"));
}

TEST_F(FolderShow, RecordToShowIsTheOneAskedForElseTheLastShownElseTheFirstReadable)
{
    const int32_t folder = stockFolder(QStringLiteral("Stock"), 5);
    const int32_t other = stockFolder(QStringLiteral("Other"), 1);

    show(folder, records[3]);
    EXPECT_EQ(gDatabase.curRecord.Id, records[3]);
    // Going to another folder and back without naming a record makes frSetRoot fall back on the
    // folder's memory, which has to give records[3] and not the first record.
    show(other);
    show(folder);
    EXPECT_EQ(gDatabase.curRecord.Id, records[3]) << "the folder's last shown record";

    const struct {
        const char* name;
        QString memory;
    } damaged[] = {{"not a number", QStringLiteral("abc")}, {"a record of another folder", QString::number(records[5])},
        {"no record", QStringLiteral("999999")}};
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        // The memory is altered while the other folder is on screen, so the next show opens the
        // folder afresh and has to read the damaged value. In all three cases it falls back to the
        // first record, records[0].
        show(other);
        ParSet(gFolderViewState.lastRecByRoot, QString::number(folder), c.memory);
        show(folder);
        EXPECT_EQ(gDatabase.curRecord.Id, records[0]);
        EXPECT_EQ(gDatabase.curFolder.Id, folder);
    }
}

// A folder's list opens with its current record's row in view, the first time and when it is
// opened again after other folders, also after one shown without its list (issue 79).
TEST_F(FolderShow, AFoldersListOpensWithItsCurrentRecordInView)
{
    // 400 rows are far more than an 800 pixel high window can list, so records 250 and 399 come
    // into view only if the grid scrolls. As this folder is filled first, records[0] to
    // records[399] are its own.
    const int32_t big = stockFolder(QStringLiteral("Stock"), 400);
    const int32_t small = stockFolder(QStringLiteral("Tools"), 2);
    const auto expectCurrentInView = [this] {
        // The current row is a row number, while the visible range is given in positions, so it is
        // converted before the two are compared.
        const int position = grid().positionOfRow(grid().currentRow());
        EXPECT_EQ(tsGetRowRecordId(grid(), position), gDatabase.curRecord.Id);
        EXPECT_LE(grid().firstVisiblePosition(), position);
        EXPECT_GE(grid().lastVisiblePosition(), position);
    };
    // The cases run in order over the same folder and build on each other: "the last shown record,
    // opened again" finds record 250 because the case before it asked for that one.
    const struct {
        const char* name;
        int32_t before;
        bool beforeWithoutRecords;
        int recordIndex; // -1: the folder's own choice
    } cases[] = {
        {"the first record, shown first", 0, false, -1},
        {"a record asked for", small, false, 250},
        {"the last shown record, opened again", small, false, -1},
        {"after a folder without its list", small, true, -1},
        {"the last record", small, false, 399},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before != 0)
            show(c.before, 0, c.beforeWithoutRecords);
        show(big, c.recordIndex < 0 ? 0 : records[size_t(c.recordIndex)]);
        expectCurrentInView();
    }
}

TEST_F(FolderShow, MainFolderAndNonFoldersChangeNothing)
{
    const int32_t folder = stockFolder(QStringLiteral("Stock"), 2);
    show(folder, records[1]);
    // Drops what showing the folder may have reported, so the list compared below holds the
    // message of the main folder alone.
    takeMessages();

    show(mainFolderId);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(557, 1)});
    show(records[0]); // a record's id names no folder
    show(999999);
    // Unlike the main folder, an id that names no folder is passed over without a message. In all
    // three cases the folder, its current record and the rows stay as they were.
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(gDatabase.curFolder.Id, folder);
    EXPECT_EQ(gDatabase.curRecord.Id, records[1]);
    EXPECT_EQ(grid().recordRowCount(), 2);
}

// The picture commands take the canvas's record for the one on screen.
TEST_F(FolderShow, AFolderShownWithoutRecordsLeavesNoRecordOnTheCanvas)
{
    const int32_t stock = stockFolder(QStringLiteral("Stock"), 2);
    const int32_t locked = stockFolder(QStringLiteral("Accounts"), 1, testing::params({{"!c", "1"}, {"5!g", "0"}}));
    show(stock);
    // Without a record on the canvas to begin with, the -1 expected at the end would prove
    // nothing, so the test stops here if there is none.
    ASSERT_EQ(formWindowState(main).FormRecordID, records[0]);
    testing::loginAs(ann);
    show(locked);
    EXPECT_EQ(formWindowState(main).FormRecordID, -1);
    EXPECT_EQ(formWindowState(main).FormFormI, -1);
}

TEST_F(FolderShow, FolderTheUserMayNotReadShowsItsMessageViewWithoutRecords)
{
    // Ann's group (5) has no access to the folder.
    const int32_t folder = stockFolder(QStringLiteral("Accounts"), 3, testing::params({{"!c", "1"}, {"5!g", "0"}}));
    testing::loginAs(ann);
    show(folder);

    // The locked folder does become the current one. What is held back is its content: no record,
    // no rows or columns, the record menu disabled, and a message panel in place of the grid.
    EXPECT_EQ(gDatabase.curFolder.Id, folder);
    EXPECT_EQ(gDatabase.curRecord.Id, -1);
    EXPECT_EQ(grid().recordRowCount(), 0);
    EXPECT_EQ(grid().columnCount(), 0);
    EXPECT_FALSE(main->RootsPic->isHidden());
    EXPECT_FALSE(main->mnuRecord->Enabled());
    EXPECT_EQ(main->RootsPic->Tag(), txGetText(254, 2));
    driver::screenshot(main, shotPath("locked-folder-message.png"));
}

TEST_F(FolderShow, FolderWhoseRecordsTheUserMayNotReadIsShownWithoutARecord)
{
    // The folder itself carries no access settings, so it opens; the refusal comes from each of
    // its records. That is a different path from the locked folder above, and gCurFolderNoRecords
    // must be set although two records are listed.
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Private"));
    // Records with levels of their own: none for Ann's group (5).
    for (int i = 0; i < 2; ++i)
        addListedRecord(folder, {{numberField, QStringLiteral("1")}, {-201, QStringLiteral("1")},
                                    {-100005, QStringLiteral("0")}});
    testing::loginAs(ann);
    // Cleared first so that the check at the end means something: showing a folder in which no
    // record can be read must not leave control events switched off.
    gIgnoreControlEvents = false;
    show(folder);
    EXPECT_EQ(gDatabase.curFolder.Id, folder);
    EXPECT_TRUE(gCurFolderNoRecords);
    EXPECT_EQ(gDatabase.curRecord.Id, -1);
    EXPECT_FALSE(gIgnoreControlEvents);
}

TEST_F(FolderShow, LayoutKeySetsTheListAndFormFlags)
{
    // "0" shows list and form, "1" the list alone, "2" the form alone. A number beyond these, such
    // as 7, acts like 2, while text that is no number acts like 0.
    const struct {
        const char* layout;
        bool noFormArea;
        bool list;
    } cases[] = {{"0", false, true}, {"1", true, true}, {"2", false, false}, {"7", false, false}, {"x", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const int32_t folder = stockFolder(QStringLiteral("Stock"), 2, testing::params({{"root_layout", c.layout}}));
        show(folder);
        EXPECT_EQ(gFolderViewState.noMainFormArea, c.noFormArea);
        EXPECT_EQ(gStoreState.showRecordList, c.list);
    }
    // Form only: the grid keeps one empty column besides the hidden columns of its rows.
    const int32_t formOnly = stockFolder(QStringLiteral("Form"), 2, testing::params({{"root_layout", "2"}}));
    show(formOnly);
    ASSERT_EQ(grid().columnCount(), 4);
    EXPECT_GT(grid().columnNumber(QStringLiteral("-60")), 0);
    // Hiding the list does not empty the grid: its two record rows are still there.
    EXPECT_EQ(grid().recordRowCount(), 2);
}

TEST_F(FolderShow, DamagedSettingsShowTheFolderWithItsDefaults)
{
    // The first text is broken in its structure; the second can be taken apart, but its values are
    // out of range or no whole numbers. Both must end in the same defaults.
    const QString damaged[] = {
        QStringLiteral("root_layout\x05\x05\x06root_toolbar_show\x07\x07"),
        testing::params({{"root_layout", "abc"}, {"root_content_type", "-7"}, {"root_toolbar_show", "2.5"},
            {"root_script_run", "NaN"}}),
    };
    for (const QString& params : damaged) {
        SCOPED_TRACE(params.toStdString());
        // The list of records grows with each round, so its size before the folder is filled is
        // the index of that folder's first record: 0 in the first round, 4 in the second, after
        // three records here and one in "Next".
        const size_t first = records.size();
        const int32_t folder = stockFolder(QStringLiteral("Stock"), 3);
        // The whole text is assigned, not set key by key, so the folder holds exactly the damaged
        // text that is compared after it is left.
        changeFolder(folder, [&](FolderInfo& f) { f.Params = params; });
        takeMessages();
        show(folder);
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_EQ(gDatabase.curFolder.Id, folder);
        EXPECT_EQ(gDatabase.curRecord.Id, records[first]);
        EXPECT_EQ(grid().recordRowCount(), 3);
        EXPECT_FALSE(gFolderViewState.noMainFormArea);
        EXPECT_TRUE(gStoreState.showRecordList);
        EXPECT_FALSE(gFolderViewState.folderHasToolbar);
        // Leaving the folder writes its settings back as they were.
        show(stockFolder(QStringLiteral("Next"), 1));
        EXPECT_EQ(stored(folder).Params, params);
    }
}

TEST_F(FolderShow, FolderToolbarIsTheFoldersOwnOrTheNearestAncestorsThatShowsOne)
{
    ToolbarDef bar;
    bar.ButtonCount = 1;
    bar.Buttons[0].Caption = QStringLiteral("Reorder");
    const QString packed = glPackToolbar(bar);
    // A root_toolbar_show of 1 shows the folder's own bar, 2 passes the question to the parent and
    // 0 shows none. Lower and Middle both say 2, so the search climbs two levels and names Top as
    // the owner.
    const int32_t top = addFolder(mainFolderId, QStringLiteral("Top"),
        testing::params({{"root_toolbar_show", "1"}}));
    changeFolder(top, [&](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_toolbar"), packed); });
    const int32_t middle = addFolder(top, QStringLiteral("Middle"), testing::params({{"root_toolbar_show", "2"}}));
    const int32_t lower = addFolder(middle, QStringLiteral("Lower"), testing::params({{"root_toolbar_show", "2"}}));
    show(lower);
    EXPECT_EQ(gFolderViewState.folderToolbarOwner, top);
    EXPECT_TRUE(gFolderViewState.folderHasToolbar);
    EXPECT_EQ(gButtonBars[1].Buttons[0].Caption, QStringLiteral("Reorder"));

    // With Top switched off, the climb from Lower ends at a folder that shows no bar. The owner is
    // then 0, even though Top still holds its packed toolbar text.
    changeFolder(top, [](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_toolbar_show"), QStringLiteral("0")); });
    show(lower);
    EXPECT_EQ(gFolderViewState.folderToolbarOwner, 0);
    EXPECT_FALSE(gFolderViewState.folderHasToolbar);

    // A toolbar text that does not read shows no toolbar rather than the one shown before.
    show(lower);
    // The literal is split because a hex escape takes in every hex digit that follows: written as
    // one, \x05 and 999 would be read as a single escape.
    const int32_t damaged = addFolder(mainFolderId, QStringLiteral("Damaged"),
        testing::params({{"root_toolbar_show", "1"}, {"root_toolbar", "2\x05" "999\x05"}}));
    // Top's bar is switched on again and shown first, so a toolbar is really on screen when the
    // damaged folder opens. Otherwise the checks after it would pass even if the old bar were
    // kept.
    changeFolder(top, [](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_toolbar_show"), QStringLiteral("1")); });
    show(lower);
    ASSERT_TRUE(gFolderViewState.folderHasToolbar);
    show(damaged);
    EXPECT_EQ(gFolderViewState.folderToolbarOwner, 0);
    EXPECT_FALSE(gFolderViewState.folderHasToolbar);
}

TEST_F(FolderShow, TableStyleFieldBecomesAStyleOfTheList)
{
    // The style field may hold a form id, which gives that form's style. A value that names no
    // style gives the default 1001. In net mode 2 the client's own choice goes before the field,
    // and a choice that no longer exists leads to 1001 even where the field itself names a good
    // style.
    const struct {
        const char* name;
        int32_t field;
        int16_t netMode;
        const char* clientChoice;
        int32_t listed;
    } cases[] = {
        {"a form id", stockForm, 0, "", stockStyleId},
        {"none", -2, 0, "", 1001},
        {"a deleted style", 2005, 0, "", 1001},
        {"a client's own choice", 1001, 2, "1002", stockStyleId},
        {"a client's choice of a deleted style", stockStyleId, 2, "3000", 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t folder = stockFolder(QStringLiteral("Stock"), 1);
        changeFolder(folder, [&](FolderInfo& f) { f.TableStyleId = c.field; });
        // The net mode is 2 only while the folder is shown. It is back at 0 before "Next" is
        // opened, so leaving the folder is done in net mode 0 in all cases.
        gNetMode = c.netMode;
        gClientFolderViews.clear();
        ParSet(gClientFolderViews, QStringLiteral("root_vs") + QString::number(folder), QString::fromLatin1(c.clientChoice));
        show(folder);
        gNetMode = 0;
        EXPECT_EQ(gDatabase.curFolder.TableStyleId, c.listed);
        // The text field is a column of style 1002 only, so its presence in the grid tells which
        // style was really applied, apart from the id.
        EXPECT_EQ(grid().columnNumber(QString::number(textField)) > 0, c.listed == stockStyleId);
        // The folder keeps its style once it is left.
        show(stockFolder(QStringLiteral("Next"), 1));
        // What is stored is the style that was found, not the value set above: a field of -2 or
        // 2005 comes back as 1001.
        EXPECT_EQ(stored(folder).TableStyleId, c.listed);
    }
}

TEST_F(FolderShow, FolderActionRunsWhenItsSwitchReadsAsOne)
{
    // The action needs both a command entry and a registered function under the same code; the
    // folder then refers to it by that code in its action line.
    std::vector<ActionCommandDef> entries(1);
    entries[0].Code = QStringLiteral("t_count");
    setActionCommands(std::move(entries));
    int runs = 0;
    registerAction(QStringLiteral("t_count"), [&runs](ActionContext&) {
        ++runs;
        return QStringLiteral("0");
    });
    ActionLine action;
    action.Code = QStringLiteral("t_count");
    const QString line = pvBuildActionLine(action);
    // The switch is read as a number, so "1.0" runs the action and "yes" does not. A folder
    // without records runs it too, and one shown with noRecord is expected to run it twice.
    const struct {
        const char* run;
        int records;
        bool noRecord;
        int runs;
    } cases[] = {{"1", 2, false, 1}, {"1.0", 2, false, 1}, {"yes", 2, false, 0}, {"0", 2, false, 0},
        {"1", 0, false, 1}, {"1", 2, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("run %1, %2 records%3").arg(QLatin1String(c.run)).arg(c.records).arg(QLatin1String(c.noRecord ? ", no record" : "")).toStdString());
        const int32_t folder = stockFolder(QStringLiteral("Scripted"), c.records,
            testing::params({{"root_script_run", c.run}}));
        changeFolder(folder, [&](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_script"), line); });
        // Reset just before the folder is shown, so each case counts its own runs.
        runs = 0;
        show(folder, 0, c.noRecord);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST_F(FolderShow, SpecialFolderHoldingRecordsBecomesARecordsFolder)
{
    // Content type 3 does not fit a folder that holds records. It is shown as a records folder
    // with one message, and once it is left its stored type reads 0.
    const int32_t folder = stockFolder(QStringLiteral("Bookings"), 2, testing::params({{"root_content_type", "3"}}));
    takeMessages();
    show(folder);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2397, 1)});
    EXPECT_EQ(grid().recordRowCount(), 2);
    EXPECT_EQ(gDatabase.curRecord.Id, records[0]);
    show(stockFolder(QStringLiteral("Next"), 1));
    EXPECT_EQ(ParGet(stored(folder).Params, QStringLiteral("root_content_type")), QStringLiteral("0"));
}

TEST_F(FolderShow, QuickFilterListsTheRecordsItLetsThroughAndMarksItsColumns)
{
    const int32_t folder = stockFolder(QStringLiteral("Stock"), 6);
    RuleSet filter;
    Rule over;
    over.Field = numberField;
    over.Operator = 1; // greater than
    // Items 5 and 6, with 50 and 60, are over 40. The leading zero shows that numbers are
    // compared: as text, "10" also comes after "040" and all six would pass.
    over.Right = QStringLiteral("040");
    // The first rule is an empty one that RuleCount includes, so a single condition sits at index
    // 1 with a count of 2. The saved query below is built the same way.
    filter.Rules = {Rule{}, over};
    filter.RuleCount = 2;
    filter.FormId = stockForm;
    gFolderViewState.folderQuickFilters = {filter};
    // Ties the folder to entry 0 of folderQuickFilters. Both are set before the folder is shown,
    // as the filter is applied and its columns marked with an asterisk during that step.
    txIntMapSet(gFolderViewState.rootQueryMap, folder, 0);
    show(folder);
    EXPECT_EQ(grid().recordRowCount(), 2);
    EXPECT_EQ(grid().columnCaption(grid().columnNumber(QString::number(numberField))), QStringLiteral("*In stock"));
    EXPECT_EQ(grid().columnCaption(grid().columnNumber(QString::number(textField))), QStringLiteral("Item"));
    // Sorting from a column header keeps the filter (issue 74): the hidden records stay hidden.
    qeSortCurrentFolder(QString::number(stockForm) + u';' + QString::number(numberField) + u'z', false);
    EXPECT_EQ(grid().recordRowCount(), 2);
    // Clearing the filters is followed by another show, after which the grid lists all six records
    // again.
    clearQuickFilters();
    show(folder);
    EXPECT_EQ(grid().recordRowCount(), 6);
}

TEST_F(FolderShow, SavedQueryFolderShowsTheResultInTheLargeResultArea)
{
    const int32_t stock = stockFolder(QStringLiteral("Stock"), 8);
    const int32_t ruleSetId = frAddRuleSet(stockForm);
    RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(ruleSetId))];
    Rule rule;
    rule.Field = numberField;
    rule.Operator = 1;
    rule.Right = QStringLiteral("050");
    set.Rules.resize(1);
    set.Rules.push_back(rule);
    set.RuleCount = 2;
    // A reference to the stored slot, not a copy, so the wndtype set further down changes the very
    // query that qeShowSavedQuery looks up by its id 7.
    SavedQuery& query = gDatabase.head.SavedQueries[0];
    query = SavedQuery{};
    query.Name = QStringLiteral("Well stocked");
    query.Id = 7;
    query.FormId = stockForm;
    query.RuleSetId = ruleSetId;
    // The query takes its columns from a copy of the form's style text and adds the folder to
    // search as one more key, so the style itself is not changed.
    query.Params = gDbHead.TableStyles[1];
    ParSet(query.Params, QStringLiteral("folder"), QString::number(stock));
    gDatabase.head.SavedQueryCount = 1;

    const int32_t queryFolder = addFolder(mainFolderId, QStringLiteral("Well stocked"),
        testing::params({{"root_content_type", "2"}, {"root_query", "7"}}));
    show(queryFolder);
    const ResultPanes& panes = resultPanes();
    EXPECT_TRUE(panes.ResultAreaShown);
    EXPECT_FALSE(panes.MReportList->isHidden());
    EXPECT_TRUE(grid().isHidden());
    // Of the 8 items, 6, 7 and 8 have more than 50 in stock, so the result has three rows, and the
    // caption of its bar carries the same count.
    EXPECT_EQ(panes.MReportList->recordRowCount(), 3);
    EXPECT_EQ(panes.BarCaption[1], QStringLiteral("Well stocked (3)"));
    driver::grab(panes.MReportList);
    const int item = panes.MReportList->columnNumber(QString::number(textField));
    EXPECT_EQ(panes.MReportList->cellText(panes.MReportList->rowAtPosition(1), item), QStringLiteral("item 6"));
    driver::screenshot(main, shotPath("saved-query-folder.png"));

    // Another folder closes the result area.
    show(stock);
    EXPECT_FALSE(resultPanes().ResultAreaShown);
    EXPECT_FALSE(grid().isHidden());

    // The same query shown in the result pane under the folder tree.
    ParSet(query.Params, QStringLiteral("wndtype"), QStringLiteral("0"));
    EXPECT_EQ(qeShowSavedQuery(7, gDatabase.curRecord), 3);
    driver::runEvents();
    EXPECT_FALSE(panes.ReportList->isHidden());
    EXPECT_EQ(panes.ReportList->recordRowCount(), 3);
    driver::screenshot(main, shotPath("saved-query-pane.png"));

    // A folder naming a query that is gone says so and shows no result.
    const int32_t orphan = addFolder(mainFolderId, QStringLiteral("Orphan"),
        testing::params({{"root_content_type", "2"}, {"root_query", "41"}}));
    takeMessages();
    show(orphan);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_FALSE(resultPanes().ResultAreaShown);
    EXPECT_EQ(gDatabase.curFolder.Id, orphan);

    // A query folder the user may not read shows its locked panel, not the query's result.
    changeFolder(queryFolder, [](FolderInfo& f) {
        ParSet(f.Params, QStringLiteral("!c"), QStringLiteral("1"));
        ParSet(f.Params, QStringLiteral("5!g"), QStringLiteral("0"));
    });
    // Ann logs in only after the folder has been given its access settings. The folder still
    // becomes current, but the locked panel takes precedence over running its query.
    testing::loginAs(ann);
    show(queryFolder);
    EXPECT_EQ(gDatabase.curFolder.Id, queryFolder);
    EXPECT_FALSE(resultPanes().ResultAreaShown);
    EXPECT_EQ(main->RootsPic->Tag(), txGetText(254, 2));
}

} // namespace
} // namespace korva
