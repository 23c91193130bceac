// The main window's result places: the result pane with its menu marks and default caption, and
// the large result area with its list-only mode and its caption bar.
#include "folderview/ResultPlaces.h"

#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/Driver.h"
#include "store/StoreState.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Runs the result pane and the large result area in a real main window over a database with a
// folder tree. SetUp logs in an administrator, shows the window and opens a folder with one
// record; the tests then call frSetResultWindow, frSetReport and frSetReportBarText and compare
// the widgets with the shared state in resultPanes, gFolderViewState and gStoreState. In the
// caption calls, index 0 is the pane and index 1 the large area.
class ResultPlaces : public testing::DatabaseFixture {
protected:
    ResultPlaces()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        // What start-up sets before a database opens.
        suInitGlobals();
        DatabaseFixture::SetUp();
        testing::loginAdministrator({}, {});
        main = &MainForm::load();
        main->resize(1280, 800);
        main->show();
        // A folder of records is shown under the result area.
        const int32_t folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        addListedRecordOfForm(folder, 1, {});
        frSetRoot(folder, 0, false);
        // Lets pending window events run, so that a test starts from a settled layout.
        driver::runEvents();
    }

    void TearDown() override
    {
        // The window is hidden while the database is still there, before the base fixture takes it
        // down.
        main->hide();
        DatabaseFixture::TearDown();
    }

    MainForm* main = nullptr;
};

TEST_F(ResultPlaces, ResultAreaListOnlyHidesTheFormAreaOnlyForOne)
{
    // List-only mode is tied to the exact value 1; 2 and -1 count as off, so the argument is not a
    // plain true or false.
    const struct {
        int32_t listOnly;
        bool hidden;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    ResultPanes& panes = resultPanes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listOnly);
        // Preset to the opposite of the expected value, so the check below passes only if the call
        // really wrote the flag.
        gFolderViewState.noMainFormArea = !c.hidden;
        frSetResultWindow(true, c.listOnly);
        EXPECT_TRUE(panes.ResultAreaShown);
        EXPECT_EQ(panes.ResultAreaListOnly, c.hidden);
        EXPECT_EQ(gFolderViewState.noMainFormArea, c.hidden);
        EXPECT_FALSE(panes.MReportList->isHidden());

        // Closing keeps the flags and clears the saved-query toolbar's Shown flag.
        gButtonBars[2].Shown = -1;
        // The 0 passed here does not reset list-only mode: after the first case the flag stays
        // true. Closing also makes the next round's opening a real change, since a call for the
        // state already in force is ignored.
        frSetResultWindow(false, 0);
        EXPECT_FALSE(panes.ResultAreaShown);
        EXPECT_EQ(gButtonBars[2].Shown, 0);
        EXPECT_EQ(gFolderViewState.noMainFormArea, c.hidden);
        EXPECT_TRUE(panes.MReportList->isHidden());
    }
}

TEST_F(ResultPlaces, SwitchingTheResultAreaToTheStateItIsInChangesNothing)
{
    ResultPanes& panes = resultPanes();
    frSetResultWindow(true, 1);
    const QRect placed = panes.MReportList->geometry();
    // Moves the list 7 pixels off its place as a marker; a new layout would put it back.
    panes.MReportList->setGeometry(placed.translated(7, 7));
    gFolderViewState.noMainFormArea = false;
    // The area is already open, so the whole call is ignored, including its new list-only value:
    // the mode stays on and the flag changed by hand is not corrected.
    frSetResultWindow(true, 0);
    EXPECT_TRUE(panes.ResultAreaListOnly);
    EXPECT_FALSE(gFolderViewState.noMainFormArea);
    EXPECT_EQ(panes.MReportList->geometry(), placed.translated(7, 7)) << "no relayout";
}

TEST_F(ResultPlaces, ShowingThePaneChecksItsItemsAndRestoresItsCaption)
{
    ResultPanes& panes = resultPanes();
    frSetReport(true, false);
    frSetReportBarText(0, QStringLiteral("Low stock (3)"), QStringLiteral("find"));
    frSetReport(false, false);
    EXPECT_FALSE(gStoreState.showResultPane);
    EXPECT_FALSE(main->mnuRepM(1)->Checked());
    EXPECT_FALSE(main->mnuView2(2)->Checked());
    EXPECT_TRUE(panes.ReportList->isHidden());
    EXPECT_EQ(panes.BarCaption[0], QStringLiteral("Low stock (3)")) << "hiding keeps the caption";

    // The second argument, true this time, brings back the default caption and icon, replacing the
    // "Low stock (3)" and "find" that survived hiding.
    frSetReport(true, true);
    EXPECT_TRUE(gStoreState.showResultPane);
    EXPECT_TRUE(main->mnuRepM(1)->Checked());
    EXPECT_TRUE(main->mnuView2(2)->Checked());
    EXPECT_FALSE(panes.ReportList->isHidden());
    EXPECT_FALSE(main->ReportPic->isHidden());
    EXPECT_EQ(panes.BarCaption[0], txGetText(1215, 1));
    EXPECT_EQ(panes.BarIcon[0], QStringLiteral("rep"));
}

TEST_F(ResultPlaces, ResultAreaCaptionIsDrawnAtTheScreenWidthAndThePictureKeepsItsWidth)
{
    frSetResultWindow(true, 0);
    ui::PictureBox& bar = *main->MReportPic;
    const double width = bar.Width();
    frSetReportBarText(1, QStringLiteral("Best sellers (5)"), QStringLiteral("rep"));
    // Drawing the caption must leave the picture's own width as it was, or the bar would no longer
    // fit the area it was laid out for.
    EXPECT_EQ(bar.Width(), width);
    EXPECT_EQ(bar.Tag(), QStringLiteral("Best sellers (5)"));
    EXPECT_EQ(resultPanes().BarCaption[1], QStringLiteral("Best sellers (5)"));
    EXPECT_EQ(resultPanes().RepTotalsText->BackColor(), ui::rgb(240, 240, 240));
}

} // namespace
} // namespace korva
