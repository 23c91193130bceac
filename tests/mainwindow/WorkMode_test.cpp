// The main window's two states on a real database: without a database only the File menu works
// and every pane is hidden; opening one shows the work mode with the menus the user's rights
// allow. The formula-error bar and the review strip answer the user's clicks.
#include "OpenWindowFixture.h"
#include "support/QStringPrinting.h"

#include "base/Program.h"
#include "base/SessionState.h"
#include "base/WorkModeState.h"
#include "dialogs/MenuRights.h"
#include "dialogs/NoDatabaseState.h"
#include "dialogs/WorkMode.h"
#include "folderview/MainLayout.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "mainwindow/CalcErrorBar.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "tableview/GridSelection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The directory comes from the build as a macro, and each screenshot below is written into it.
const QString workModeShotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

class WorkMode : public OpenWindowFixture {
protected:
    // A user of a group without full rights, logged in, with every right but those given.
    static void loginStandardUserWithout(std::initializer_list<int> missing)
    {
        // A test may call this several times. Each call adds the group at the end, so
        // groups.back() is the one of the user logged in last.
        gDatabase.groups.push_back({50, QStringLiteral("Staff"), 2, {}, {}});
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        addUser(50, QStringLiteral("Clerk"), 50);
        // loginAs takes an index into the users, not an id; the user just added is the last one.
        loginAs(int32_t(gDatabase.users.size()) - 1);
        // Rights are addressed by number: a call with {45, 46} leaves every entry at 1 except
        // those two, which become 0.
        gUserRights.fill(1);
        for (int right : missing)
            gUserRights[size_t(right)] = 0;
    }

};

// Closing the database and showing the state without one are separate steps, and the close must
// succeed before the panes are checked.
TEST_F(WorkMode, WithoutADatabaseEveryPaneIsHiddenAndOnlyTheFileMenuWorks)
{
    ASSERT_TRUE(neCloseDb());
    suShowNoDatabaseState();
    EXPECT_EQ(gDbClosed, -1);
    EXPECT_EQ(gCurUser, -1);
    EXPECT_TRUE(form->mnuFile->Enabled());
    for (ui::Menu* menu : {form->mnuView, form->mnuAdd, form->mnuREp, form->mnuFolder, form->mnuMod, form->mnuRecord})
        EXPECT_FALSE(menu->Enabled()) << menu->Name().toStdString();
    EXPECT_FALSE(form->mnuMyMenu->Visible());
    for (QWidget* pane : std::initializer_list<QWidget*>{form->MainList, form->ReportPic, form->MainGrid,
             form->ubPic(0), form->ubPic(1), form->ubPic(2), form->ccErrPic, form->RootInfPic, form->MReportPic,
             form->RootsPic, form->MainStatus, resultPanes().ReportList, resultPanes().MReportList})
        EXPECT_TRUE(pane->isHidden()) << pane->objectName().toStdString();
    for (ui::Label* splitter : form->DragPic.members())
        EXPECT_TRUE(splitter->isHidden());
    // BackPic is not hidden but moved out of sight: its left edge must lie further left than its
    // own width, or a strip of it would still show in the window.
    EXPECT_LT(form->BackPic->Left(), -form->BackPic->Width());
    EXPECT_FALSE(form->MainPic->isEnabled());
    EXPECT_EQ(form->BackColor(), ui::sys::ApplicationWorkspace);

    form->show();
    driver::runEvents();
    driver::screenshot(form, workModeShotDir + QStringLiteral("/no_database.png"));
}

TEST_F(WorkMode, OpeningADatabaseShowsTheWorkMode)
{
    ASSERT_TRUE(neCloseDb());
    suShowNoDatabaseState();
    // Kept to show that one opening prepares the work mode exactly once; a second preparation
    // would raise the counter by two.
    const int16_t before = gSession.WorkModePreparations;
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gSession.WorkModePreparations, before + 1);
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_FALSE(gProgram.mainRebuilding);
    EXPECT_EQ(gProgram.selControl, form->MainPic);
    EXPECT_TRUE(gProgram.mayEditFolders);
    for (QWidget* pane : std::initializer_list<QWidget*>{form->MainList, form->ubPic(0), form->RecNLab})
        EXPECT_FALSE(pane->isHidden()) << pane->objectName().toStdString();
    for (ui::Menu* menu : {form->mnuFile, form->mnuView, form->mnuAdd, form->mnuFolder, form->mnuREp})
        EXPECT_TRUE(menu->Enabled() && menu->Visible()) << menu->Name().toStdString();
    EXPECT_TRUE(form->mnuMod->Visible());
    EXPECT_TRUE(form->MainPic->isEnabled());
    EXPECT_EQ(form->BackColor(), ui::sys::ButtonFace);
    EXPECT_EQ(form->StatusLab(2)->Caption(), txGetText(4905, 1)); // no notification yet
}

TEST_F(WorkMode, TheFirstFolderShowsItsRecordsAtOnce)
{
    // The first display at open found no readable record and showed the folder empty.
    FolderInfo top;
    // Loaded for its list of subfolders, whose first entry is the folder that an opening displays.
    neLoadRoot(mainFolderId, top, false);
    ASSERT_GT(top.SubFolderCount, 0);
    const int32_t first = top.SubFolderIds[0];
    ASSERT_GT(gDatabase.head.FormCount, 0);
    // Of the two records added, the first must become the current one, so only its id is kept.
    const int32_t a = addListedRecordOfForm(first, formAt(0).Id, {});
    addListedRecordOfForm(first, formAt(0).Id, {});
    // The records were added while the database was open; reopening it makes the program choose
    // the folder and the record afresh.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gDatabase.curFolder.Id, first);
    EXPECT_FALSE(gCurFolderNoRecords);
    EXPECT_EQ(gDatabase.curRecord.Id, a);
    EXPECT_TRUE(form->RootsPic->isHidden());
}

// A database opened at start-up, on the hidden window and on a shown one, shows its first
// folder's list with the current record's row in view, not one row past it (issue 79).
TEST_F(WorkMode, TheFirstFolderOfALongListOpensWithItsCurrentRowInView)
{
    FolderInfo top;
    neLoadRoot(mainFolderId, top, false);
    ASSERT_GT(top.SubFolderCount, 0);
    const int32_t first = top.SubFolderIds[0];
    // Enough rows that they cannot all be in view, so that the current row's place in the list
    // matters.
    for (int i = 0; i < 300; ++i)
        addListedRecordOfForm(first, formAt(0).Id, {});
    // The same database is opened twice, because the list is filled before the window has its size
    // in one case and after it in the other.
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden at the opening" : "shown at the opening");
        form->setVisible(!hidden);
        ASSERT_TRUE(reopen(path));
        form->Show();
        driver::runEvents();
        const grid::Grid& grid = *form->MainGrid;
        // Rows and positions are different numbers: the visible range is given in positions, so
        // the current row is converted before it is compared. Both ends of the range count as in
        // view.
        const int position = grid.positionOfRow(grid.currentRow());
        EXPECT_EQ(tsGetRowRecordId(grid, position), gDatabase.curRecord.Id);
        EXPECT_LE(grid.firstVisiblePosition(), position);
        EXPECT_GE(grid.lastVisiblePosition(), position);
    }
}

TEST_F(WorkMode, AnotherDatabaseStartsWithEmptyResultPanes)
{
    // The result pane kept the last database's column headers.
    for (grid::Grid* grid : {resultPanes().ReportList, resultPanes().MReportList}) {
        grid->addColumn(QStringLiteral("101"), QStringLiteral("Old heading"));
        grid->appendRow();
    }
    ASSERT_TRUE(reopen(path));
    for (grid::Grid* grid : {resultPanes().ReportList, resultPanes().MReportList}) {
        EXPECT_EQ(grid->columnCount(), 0) << grid->objectName().toStdString();
        EXPECT_EQ(grid->rowCount(), 0) << grid->objectName().toStdString();
    }
}

TEST_F(WorkMode, AWindowShownAfterTheDatabaseOpensIsLaidOut)
{
    // As at start-up: the database opens on the hidden window, which is shown afterwards.
    form->hide();
    ASSERT_TRUE(reopen(path));
    form->Show();
    driver::runEvents();

    EXPECT_GT(form->MainList->NodeCount(), 0);
    // Only panes that the layout is sure to show are listed; the result list joins them when it is
    // visible.
    std::vector<QWidget*> panes{form->MainList, form->RootInfPic, form->RootsPic};
    if (!resultPanes().ReportList->isHidden())
        panes.push_back(resultPanes().ReportList);
    std::vector<QRect> shown;
    for (QWidget* pane : panes) {
        EXPECT_FALSE(pane->isHidden()) << pane->objectName().toStdString();
        // A pane still at the window's corner was never placed by the layout.
        EXPECT_NE(pane->pos(), QPoint(0, 0)) << pane->objectName().toStdString();
        shown.push_back(pane->geometry());
    }
    // The folder without records shows its message.
    EXPECT_FALSE(form->RootsPic->Tag().isEmpty());
    // The panes stand where the layout puts them.
    frRearrangeMainWindow(0);
    for (size_t i = 0; i < panes.size(); ++i)
        EXPECT_EQ(panes[i]->geometry(), shown[i]) << panes[i]->objectName().toStdString();
    driver::screenshot(form, workModeShotDir + QStringLiteral("/shown_after_open.png"));
}

TEST_F(WorkMode, AGroupThatMayNotChangeFoldersIsToldSo)
{
    // No right is missing here, so only the group's block_root setting can take folder editing
    // away. It is set before the preparation, which works out mayEditFolders.
    loginStandardUserWithout({});
    gDatabase.groups.back().Params = params({{"block_root", "1"}});
    suPrepareWorkMode();
    EXPECT_FALSE(gProgram.mayEditFolders);
}

// Each row pairs a right with a menu item that disappears without it. Right 1 stands in two rows
// because it governs two items.
TEST_F(WorkMode, MenusFollowTheRightsOfAUserWithoutFullRights)
{
    const struct {
        int right;
        const char* item;
    } cases[] = {
        {8, "mnuAdd"}, {44, "mnuHelp2(4)"}, {43, "mnuHelp"}, {16, "mnuPrint"}, {39, "mnuUpdate"},
        {1, "mnuImEx(0)"}, {1, "mnuImEx(1)"}, {5, "mnuHelp2(0)"}, {45, "mnuRepM(1)"}, {46, "mnuRepM(2)"},
        {22, "mnuSort"}, {23, "mnuFind"}, {30, "mnuDesigner(1)"}, {32, "mnuDesigner(7)"}, {31, "mnuDesigner(2)"},
        {9, "mnuRecord"}, {10, "mnuFolder"}, {13, "mnuView"}, {24, "mnuTS_Conf(3)"}, {52, "mnuFile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Members of a control array are found by name with their index, as in
        // "MainForm.mnuHelp2(4)".
        auto* item = driver::find<ui::Menu>(QStringLiteral("MainForm.") + QLatin1String(c.item));
        loginStandardUserWithout({c.right});
        suApplyMenuRights();
        suPrepareWorkMode();
        EXPECT_FALSE(item->Visible());
        // The same item must come back for a user with all rights; otherwise one that is hidden
        // for another reason would pass the check above.
        loginStandardUserWithout({});
        suApplyMenuRights();
        suPrepareWorkMode();
        EXPECT_TRUE(item->Visible());
    }
    // Full rights only, whatever the rights say; the separator between the designers always.
    loginStandardUserWithout({30, 31});
    suApplyMenuRights();
    suPrepareWorkMode();
    for (ui::Menu* item : {form->mnuMod, form->mnuTS_Conf(1), form->mnuTS_Conf(4), form->mnuTS_Conf(0), form->mnuRepM(4)})
        EXPECT_FALSE(item->Visible()) << item->Name().toStdString();
    EXPECT_TRUE(form->mnuDesigner(3)->Visible());
    EXPECT_TRUE(form->mnuTS_Conf(2)->Visible()); // columns are still there
    // With both rights gone the line has to go too. suApplyMenuRights is not called this time, so
    // the preparation alone has to hide it.
    loginStandardUserWithout({12, 16});
    suPrepareWorkMode();
    EXPECT_FALSE(form->mnuLine3->Visible());
}

// The preparation notes in the menu's Tag whether it found an item, and suApplyMenuRights goes by
// that note. So applying the rights again does not bring an empty menu back, and a new preparation
// is needed first.
TEST_F(WorkMode, AReportsMenuWithNothingInItStaysHiddenUntilAPreparationFindsAnItem)
{
    // Empties the menu from two sides: no saved query hides its first item, and the missing rights
    // 45 and 46 hide the next two.
    gDatabase.head.SavedQueryCount = 0;
    loginStandardUserWithout({45, 46});
    suApplyMenuRights();
    suPrepareWorkMode();
    ASSERT_FALSE(form->mnuRepM(0)->Visible()); // no saved query
    EXPECT_FALSE(form->mnuREp->Visible());
    EXPECT_EQ(form->mnuREp->Tag(), QStringLiteral("no_items"));
    suApplyMenuRights();
    EXPECT_FALSE(form->mnuREp->Visible());

    // Right 45 is back, which gives the menu one item. The preparation clears the note, and the
    // menu appears when the rights are applied after it.
    loginStandardUserWithout({46});
    suPrepareWorkMode();
    EXPECT_EQ(form->mnuREp->Tag(), QString());
    EXPECT_TRUE(form->mnuRepM(3)->Visible());
    suApplyMenuRights();
    EXPECT_TRUE(form->mnuREp->Visible());
}

TEST_F(WorkMode, TheErrorBarShowsTheFormulaErrorAndEnableClearsIt)
{
    suApplyMainWindowSettings(true); // paints the bar, as at start-up
    form->show();
    form->DoFormResize();
    RecordData noRecord;
    // The id -1 marks an error that belongs to no record.
    noRecord.Id = -1;
    mathShowCalcError(QStringLiteral("Division by zero in [Total]"), noRecord);
    // Showing the error may leave messages of its own; taking them here means that the check after
    // the click sees only what the button showed.
    takeMessages();
    ASSERT_TRUE(form->ccErrPic->isVisible());
    EXPECT_EQ(form->ccErrPic->Tag(), QStringLiteral("Division by zero in [Total]"));
    driver::runEvents();
    driver::screenshot(form, workModeShotDir + QStringLiteral("/formula_error_bar.png"));

    // More information on an error of no record: the message only.
    driver::click(form->ccErrButt(0));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Division by zero in [Total]")});

    // The second button is Enable: it hides the bar and takes back the pending error.
    driver::click(form->ccErrButt(1));
    EXPECT_FALSE(form->ccErrPic->isVisible());
    EXPECT_EQ(gFormulaState.formulaErrorPending, 0);
    // Enable on a hidden bar does nothing; the button cannot even be reached.
    gFormulaState.formulaErrorPending = -1;
    // The signal is sent directly, as a hidden button gets no click. The flag was set to -1 by
    // hand, so a handler that ignored the hidden bar would be seen to clear it.
    Q_EMIT form->ccErrButt(1)->Click();
    EXPECT_EQ(gFormulaState.formulaErrorPending, -1);
    // The flag is a global and would otherwise still be pending in the next test.
    gFormulaState.formulaErrorPending = 0;
}

TEST_F(WorkMode, MoreInformationShowsTheRecordWhoseFormulaFailed)
{
    form->show();
    form->DoFormResize();
    RecordData failed;
    // The record lies in a folder of its own, so More information has to find it by its id rather
    // than in the list on display.
    failed.Id = addListedRecordOfForm(addFolder(mainFolderId, QStringLiteral("Stock")), 1, {{1, QStringLiteral("broken")}});
    mathShowCalcError(QStringLiteral("Circular reference"), failed);
    takeMessages();
    ASSERT_EQ(gFormulaState.formulaErrorRecId, failed.Id);
    // Adding the record may have made it the current one; emptied here, the id checked below can
    // only come from the click.
    gDatabase.curRecord = RecordData{};
    driver::click(form->ccErrButt(0));
    EXPECT_EQ(gDatabase.curRecord.Id, failed.Id);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Circular reference")});
    // Leaves no pending error behind for the tests that follow.
    mathClearCalcError();
}

TEST_F(WorkMode, TheReviewStripTakesTheVerdictAndFollowsTheLeftButton)
{
    form->show();
    form->DoFormResize();
    form->ReviewPauseLab->setCaption(QStringLiteral("Does the stock list show three items?"));
    form->ReviewPausePic->Move(100, 3000);
    form->ReviewPausePic->setVisible(true);
    // Brings the strip in front of the panes so that the clicks reach its buttons.
    form->ReviewPausePic->ZOrder(0);
    driver::runEvents();
    driver::screenshot(form, workModeShotDir + QStringLiteral("/review_strip.png"));
    // The verdict is the index of the button clicked, kept as text in the strip's Tag. A later
    // click replaces an earlier one.
    driver::click(form->ReviewPauseButt(1));
    EXPECT_EQ(form->ReviewPausePic->Tag(), QStringLiteral("1"));
    driver::click(form->ReviewPauseButt(0));
    EXPECT_EQ(form->ReviewPausePic->Tag(), QStringLiteral("0"));

    ui::ControlEvents* events = form->ReviewPausePic->events();
    const double left = form->ReviewPausePic->Left();
    const double top = form->ReviewPausePic->Top();
    // Button 2 is the right one. The strip must stay where it is, although the pointer moves as
    // far as in the drag below.
    Q_EMIT events->MouseDown(2, 0, 300, 150);
    Q_EMIT events->MouseMove(2, 0, 900, 450);
    EXPECT_EQ(form->ReviewPausePic->Left(), left);
    Q_EMIT events->MouseDown(1, 0, 300, 150);
    Q_EMIT events->MouseMove(1, 0, 900, 450);
    // The strip moves by the pointer's way since the press: 900 less 300 gives 600 twips across,
    // 450 less 150 gives 300 down. The tolerance of 15 twips is one pixel, as the window can only
    // stand on whole pixels.
    EXPECT_NEAR(form->ReviewPausePic->Left(), left + 600, 15);
    EXPECT_NEAR(form->ReviewPausePic->Top(), top + 300, 15);
}

} // namespace
