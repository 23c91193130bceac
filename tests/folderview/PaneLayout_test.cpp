// The main window's pane layout, computed without a window: sizes, view switches, folder layout
// keys and split-bar clamping.
#include "folderview/PaneLayout.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <vector>

namespace korva {
namespace {

// Drives computePaneLayout, which turns a window size, bar sizes and view switches into pane
// rectangles, with no window on screen. A test builds a PaneLayoutInput with windowOf, changes the
// switches it is about, passes in a PaneSizeState, and reads back both the area rectangles such as
// column, content, list and form and the named control placements. The PaneSizeState goes in and
// out: it carries the requested pane sizes and receives the clamped ones in its Used fields.
// Lengths are in twips, 15 to the pixel.
constexpr double toolbarTwips = 600; // the user toolbar, 40 pixels
constexpr double statusTwips = 330;  // the status bar, 22 pixels

// Takes pixels and converts them at 15 twips each, so 1280 by 800 becomes 19200 by 12000, the
// numbers most expectations below are built from. The show, hide and split switches are left at
// the defaults of PaneLayoutInput, and the tests rely on those giving both bars, the folder tree,
// the result pane and the list over the form.
PaneLayoutInput windowOf(int widthPx, int heightPx)
{
    PaneLayoutInput in;
    in.clientWidth = widthPx * 15.0;
    in.clientHeight = heightPx * 15.0;
    in.screenWidth = 1920 * 15.0;
    in.screenHeight = 1080 * 15.0;
    in.toolbarHeight = toolbarTwips;
    in.statusHeight = statusTwips;
    in.scanHeight = 300;
    in.recordCountWidth = 1500;
    in.refreshWidth = 1200;
    in.recordInfoWidth = 2000;
    in.recordInfoHeight = 200;
    in.recordRefreshWidth = 800;
    in.datesWidth = 2700;
    in.notifyWidth = 4095;
    in.notifyHeight = 1695;
    in.statusLabelWidth = 600;
    return in;
}

// The requested sizes, as a user's earlier drags would have left them. The tree height is not set
// here, yet it comes out as 4000 in the tests that read it. Changing a number here shifts the
// worked sums in the tests that use these defaults.
PaneSizeState defaultSizes()
{
    PaneSizeState s;
    s.folderPaneWidth = 2500;
    s.formAreaHeight = 3000;
    s.formAreaWidth = 2500;
    return s;
}

QRectF rectOf(const PanePlacement& p)
{
    // An edge the layout did not set reads as 0, so a placement without a width or height gives an
    // empty rectangle and fails the size checks in expectPanesTile.
    return {p.left.value_or(0), p.top.value_or(0), p.width.value_or(0), p.height.value_or(0)};
}

bool shows(const PaneLayout& layout, const char* control)
{
    // A control with no placement, and one whose visibility was left unset, both count as not
    // shown. A test that needs an explicit false has to compare the visible member itself.
    const PanePlacement* p = layout.find(QLatin1String(control));
    return p && p->visible.value_or(false);
}

// The panes a user sees side by side; none may overlap another, leave the client area, or be
// squeezed to nothing.
void expectPanesTile(const PaneLayout& layout, const PaneLayoutInput& in)
{
    const char* panes[] = {"MainList", "ReportList", "ReportPic", "MainGrid", "MReportList", "BackPic",
        "DragPic(0)", "DragPic(2)", "DragPic(3)"};
    // A hidden bar gives its strip back to the panes, so the allowed band grows: at 800 pixels
    // high it runs from 600 to 11670 with both bars, and from 0 to 12000 with neither.
    const double top = in.showToolbar ? in.toolbarHeight : 0;
    const double bottom = in.clientHeight - (in.showStatusBar ? in.statusHeight : 0);
    std::vector<std::pair<QString, QRectF>> seen;
    for (const char* name : panes) {
        if (!shows(layout, name))
            continue;
        // ReportList's visibility is the result pane's own; it is placed all the same.
        const QRectF r = rectOf(*layout.find(QLatin1String(name)));
        SCOPED_TRACE(name);
        // The size checks also support the overlap check below, because QRectF::intersects answers
        // false for an empty rectangle and a collapsed pane would pass it unnoticed.
        EXPECT_GT(r.width(), 0);
        EXPECT_GT(r.height(), 0);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), in.clientWidth + 0.5);
        EXPECT_GE(r.top(), top - 0.5);
        EXPECT_LE(r.bottom(), bottom + 0.5);
        // Comparing with the panes already accepted covers each pair once. Rectangles that merely
        // share an edge do not intersect, so a split bar may touch the panes on both sides of it.
        for (const auto& [other, o] : seen)
            EXPECT_FALSE(r.intersects(o)) << "overlaps " << other.toStdString();
        seen.emplace_back(QLatin1String(name), r);
    }
}

TEST(PaneLayout, PanesFollowTheWindowAtEverySize)
{
    // The switches appear in the order they are copied into the input below. Split 0 puts the list
    // over the form, 1 the form over the list, and the remaining values used here, 2, 3 and -1,
    // put them side by side.
    const struct {
        const char* name;
        int width, height;
        bool folders, results, records, toolbar, status;
        int16_t split;
    } cases[] = {
        {"800x600 list over form", 800, 600, true, true, true, true, true, 0},
        {"1280x800 list over form", 1280, 800, true, true, true, true, true, 0},
        {"maximized list over form", 1920, 1017, true, true, true, true, true, 0},
        {"800x600 form over list", 800, 600, true, true, true, true, true, 1},
        {"1280x800 side by side", 1280, 800, true, true, true, true, true, 2},
        {"maximized side by side", 1920, 1017, true, false, true, false, true, 3},
        {"800x600 no result pane", 800, 600, true, false, true, true, true, 0},
        {"1280x800 no folder column", 1280, 800, false, false, true, true, false, 0},
        {"800x600 no record list", 800, 600, true, true, false, true, true, 0},
        {"1280x800 bars off", 1280, 800, true, true, true, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneLayoutInput in = windowOf(c.width, c.height);
        in.showFolderList = c.folders;
        in.showResultPane = c.results;
        in.showRecordList = c.records;
        in.showToolbar = c.toolbar;
        in.showStatusBar = c.status;
        in.layoutSplit = c.split;
        // A fresh state for each case, because computePaneLayout writes to it and one case's
        // clamped sizes could otherwise leak into the next.
        PaneSizeState sizes = defaultSizes();
        const PaneLayout layout = computePaneLayout(in, sizes);
        // An unplaced layout has no placements, so the lookups dereferenced further down would be
        // null; the assertion stops the test before that.
        ASSERT_TRUE(layout.placed);
        expectPanesTile(layout, in);
        EXPECT_EQ(shows(layout, "MainList"), c.folders);
        EXPECT_EQ(shows(layout, "MainGrid"), c.records);
        EXPECT_TRUE(shows(layout, "BackPic"));
        EXPECT_EQ(shows(layout, "MainStatus"), c.status);
        // The folder tree starts level with the content beside it.
        if (c.folders) {
            // The top is an optional compared with a plain number, so an unset top fails here too
            // instead of passing as 0.
            EXPECT_EQ(layout.find(QStringLiteral("MainList"))->top, layout.content.Top);
        }
        // The form area reaches the right edge and the status bar (or the window's bottom).
        const QRectF form = rectOf(*layout.find(QStringLiteral("BackPic")));
        EXPECT_DOUBLE_EQ(form.right(), in.clientWidth);
        // With split 1 the list lies under the form, so there the form cannot reach the bottom.
        if (c.split != 1) {
            EXPECT_DOUBLE_EQ(form.bottom(), in.clientHeight - (c.status ? statusTwips : 0));
        }
    }
}

TEST(PaneLayout, ListOverFormAt1280x800)
{
    PaneLayoutInput in = windowOf(1280, 800);
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    // Column: below the toolbar, above the status bar; the tree 4000 high by default.
    EXPECT_EQ(layout.column.Width, 2500);
    EXPECT_EQ(layout.column.Height, 12000 - 600 - 330);
    EXPECT_EQ(layout.tree.Height, 4000);
    // The split bar takes 100 twips between the tree and the result pane: 600 + 4000 + 100 = 4700.
    EXPECT_EQ(layout.result.Top, 600 + 4000 + 100);
    EXPECT_EQ(sizes.folderTreeHeight, 4000);
    EXPECT_EQ(sizes.folderTreeHeightUsed, 4000);
    // Content: right of the column's split bar; the form 3000 high under the list.
    EXPECT_EQ(layout.content.Left, 2600);
    EXPECT_EQ(layout.list.Height, 11070 - 3000);
    EXPECT_EQ(layout.form.Top, 600 + 8070 + 100);
    // The requested 3000 is measured from the list's lower edge and includes the split bar, so the
    // form itself gets 12000 - 8770 - 330 = 2900, while the Used value below still reads 3000.
    EXPECT_EQ(layout.form.Height, 12000 - 8770 - 330);
    EXPECT_EQ(sizes.formAreaHeightUsed, 3000);
    // The grid under the 44-pixel information bar; the bars at their edges.
    EXPECT_EQ(layout.find(QStringLiteral("MainGrid"))->top, 600 + 44 * 15);
    EXPECT_EQ(layout.find(QStringLiteral("DragPic(1)"))->left, 2500);
    EXPECT_EQ(layout.find(QStringLiteral("DragPic(0)"))->top, 4600);
    EXPECT_EQ(layout.find(QStringLiteral("DragPic(2)"))->top, 8670);
    EXPECT_FALSE(shows(layout, "DragPic(3)"));
    // Counted from the left of the content area, not of the window: 16600 wide, less the label's
    // 1500 and a margin of 75, gives 15025.
    EXPECT_EQ(layout.find(QStringLiteral("RecNLab"))->left, 16600 - 1500 - 75);
    EXPECT_EQ(layout.find(QStringLiteral("MainStatus"))->top, 12000 - 330);
    // The notification sits directly on top of the status bar, with its lower edge at 11670.
    EXPECT_EQ(layout.find(QStringLiteral("NotifyPic"))->top, 12000 - 330 - 1695);
}

TEST(PaneLayout, FolderColumnWidthIsClamped)
{
    // The width is raised to at least 500 and then held to the window width less 500, and the
    // second limit wins. At a window width of 900 a request for 3000 becomes 400, below the usual
    // minimum, and at 12000 a request for 20000 becomes 11500.
    const struct {
        const char* name;
        double clientWidth;
        int32_t requested;
        double width;
    } cases[] = {
        {"narrow window leaves 500 to the content", 900, 3000, 400},
        {"below the minimum", 19200, 200, 500},
        {"a new run before any drag", 19200, 0, 500},
        {"as asked", 19200, 3000, 3000},
        {"wider than the window", 12000, 20000, 11500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneLayoutInput in = windowOf(1280, 800);
        in.clientWidth = c.clientWidth;
        PaneSizeState sizes = defaultSizes();
        sizes.folderPaneWidth = c.requested;
        EXPECT_EQ(computePaneLayout(in, sizes).column.Width, c.width);
    }
}

TEST(PaneLayout, TreeHeightIsClampedAndTheUsedValueKept)
{
    // In a column of 5000 the tree stays between 1000 and 4000, which leaves at least 1000 for the
    // result pane. The last case is too low for both: the kept value drops to 1500 - 1000 = 500,
    // while the placed tree still gets its minimum of 1000, so the two numbers differ.
    const struct {
        double columnHeight;
        int32_t requested;
        double tree;
        int32_t used;
    } cases[] = {{5000, 500, 1000, 1000}, {5000, 9000, 4000, 4000}, {5000, 2500, 2500, 2500}, {1500, 800, 1000, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        PaneLayoutInput in = windowOf(1280, 800);
        // With both bars off the column is as high as the client area, so the table can state
        // column heights directly.
        in.showToolbar = in.showStatusBar = false;
        in.clientHeight = c.columnHeight;
        PaneSizeState sizes = defaultSizes();
        sizes.folderTreeHeight = c.requested;
        const PaneLayout layout = computePaneLayout(in, sizes);
        EXPECT_EQ(layout.tree.Height, c.tree);
        EXPECT_EQ(sizes.folderTreeHeightUsed, c.used);
    }
}

TEST(PaneLayout, FormAreaSplitIsClamped)
{
    // The form share is held between 1000 and the area less 1000, and the list gets the rest.
    // Stacked, a request for 20000 in 11070 leaves the list 1000 and is kept as 10070; side by
    // side, 30000 in 16600 is kept as 15600.
    const struct {
        const char* name;
        int16_t split;
        int32_t requested;
        double list; // the list's height (stacked) or width (side by side)
        int32_t used;
    } cases[] = {
        {"stacked, small form", 0, 200, 11070 - 1000, 1000},
        {"stacked, form taller than the area", 0, 20000, 1000, 11070 - 1000},
        {"side by side, as asked", 2, 4000, 16600 - 4000, 4000},
        {"side by side, form wider than the area", 2, 30000, 1000, 16600 - 1000},
        {"side by side, narrow form", -1, 10, 16600 - 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneLayoutInput in = windowOf(1280, 800);
        in.layoutSplit = c.split;
        PaneSizeState sizes = defaultSizes();
        // Both requests get the same number, so a case does not depend on which of them its split
        // reads; the split then decides which Used value is checked.
        sizes.formAreaHeight = sizes.formAreaWidth = c.requested;
        const PaneLayout layout = computePaneLayout(in, sizes);
        const bool stacked = c.split == 0;
        EXPECT_EQ(stacked ? layout.list.Height : layout.list.Width, c.list);
        EXPECT_EQ(stacked ? sizes.formAreaHeightUsed : sizes.formAreaWidthUsed, c.used);
    }
}

TEST(PaneLayout, FormOverListPutsTheBarBetweenThem)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.layoutSplit = 1;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_EQ(layout.form.Top, layout.content.Top);
    // The requested 3000 still belongs to the lower part, which is now the list's, so the form on
    // top gets 11070 - 3000 = 8070.
    EXPECT_EQ(layout.form.Height, 11070 - 3000);
    EXPECT_GT(layout.list.Top, layout.form.Top);
    EXPECT_EQ(layout.find(QStringLiteral("DragPic(2)"))->top, layout.list.Top - 100);
    // The line is positioned inside the form area: its top is one pixel above the form's lower
    // edge, at 8070 - 15 = 8055, with no toolbar offset.
    EXPECT_EQ(layout.find(QStringLiteral("BackLinePic(1)"))->top, layout.form.Height - 15);
}

TEST(PaneLayout, SideBySideUsesTheVerticalBar)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.layoutSplit = 2;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_EQ(layout.list.Width, 16600 - 2500);
    EXPECT_EQ(layout.form.Left, 2600 + 14100 + 100);
    // As in the stacked view, the bar comes out of the form's share: 2500 were asked for, and
    // 19200 - 16800 = 2400 remain.
    EXPECT_EQ(layout.form.Width, 19200 - 16800);
    EXPECT_TRUE(shows(layout, "DragPic(3)"));
    EXPECT_FALSE(shows(layout, "DragPic(2)"));
    EXPECT_EQ(layout.find(QStringLiteral("DragPic(3)"))->left, 2600 + 14100);
}

TEST(PaneLayout, HiddenFolderColumnGivesTheContentTheWholeWidth)
{
    PaneLayoutInput in = windowOf(800, 600);
    // The column disappears when the tree and the result pane are both off. Its split bar goes
    // too, so the content starts at 0 and not at 100.
    in.showFolderList = in.showResultPane = false;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_EQ(layout.column.Width, 0);
    EXPECT_EQ(layout.content.Left, 0);
    EXPECT_EQ(layout.content.Width, 12000);
    for (const char* name : {"DragPic(1)", "MainList", "TreeWB", "ReportList", "ReportPic", "DragPic(0)"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(layout.find(QLatin1String(name)), nullptr);
        // This demands an explicit false. An unset visibility would pass a check with shows, but
        // it would not tell the window to hide the control.
        EXPECT_EQ(layout.find(QLatin1String(name))->visible, false);
    }
}

TEST(PaneLayout, OnePaneOfTheColumnTakesItsWholeHeight)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.showResultPane = false;
    PaneSizeState sizes = defaultSizes();
    PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_EQ(layout.tree.Height, layout.column.Height);
    // No split: neither the bar nor the result pane's caption bar stays behind over the tree.
    EXPECT_FALSE(shows(layout, "DragPic(0)"));
    EXPECT_FALSE(shows(layout, "ReportPic"));

    in.showResultPane = true;
    in.showFolderList = false;
    // The same size state is passed again, so this also checks that the tree's full height from
    // the first call does not limit the result pane in the second.
    layout = computePaneLayout(in, sizes);
    EXPECT_EQ(layout.result.Top, layout.column.Top);
    EXPECT_EQ(layout.result.Height, layout.column.Height);
    EXPECT_TRUE(shows(layout, "ReportPic"));
    EXPECT_FALSE(shows(layout, "DragPic(0)"));
    EXPECT_FALSE(shows(layout, "MainList"));
}

TEST(PaneLayout, HtmlTreeCoversTheFolderTreeWhenAsked)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.treeAsHtml = true;
    PaneSizeState sizes = defaultSizes();
    PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_TRUE(shows(layout, "TreeWB"));
    // Both trees are placed on the same rectangle, so switching to HTML moves nothing else in the
    // column.
    EXPECT_EQ(rectOf(*layout.find(QStringLiteral("TreeWB"))), rectOf(*layout.find(QStringLiteral("MainList"))));
    in.treeAsHtml = false;
    layout = computePaneLayout(in, sizes);
    EXPECT_FALSE(shows(layout, "TreeWB"));
}

TEST(PaneLayout, HiddenHeadStartsTheGridAtTheListTop)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.hideHead = true;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_EQ(layout.infoBarHeight, 0);
    // Without the information bar the grid moves up by its 660 twips and starts at 600.
    EXPECT_EQ(layout.find(QStringLiteral("MainGrid"))->top, layout.list.Top);
    EXPECT_EQ(layout.find(QStringLiteral("RootInfPic"))->height, 0);
}

TEST(PaneLayout, FolderWithoutRecordsShowsItsViewPanel)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.curFolderNoRecords = true;
    in.folderHasToolbar = true;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_TRUE(shows(layout, "RootInfPic"));
    EXPECT_TRUE(shows(layout, "ubPic(1)"));
    EXPECT_FALSE(shows(layout, "BackPic"));
    EXPECT_FALSE(shows(layout, "MainGrid"));
    EXPECT_FALSE(shows(layout, "MReportList"));
    const PanePlacement* panel = layout.find(QStringLiteral("RootsPic"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->top, layout.content.Top + 44 * 15);
    // The information bar stays above the panel, so the panel starts at 600 + 660 = 1260 and is
    // 11070 - 660 = 10410 high, ending level with the content area.
    EXPECT_EQ(panel->height, layout.content.Height - 44 * 15);
    EXPECT_EQ(panel->width, layout.content.Width);
}

TEST(PaneLayout, ListOnlyResultWindowFillsTheContentArea)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.showResultWindow = true;
    in.resultWindowListOnly = true;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_FALSE(shows(layout, "BackPic"));
    EXPECT_TRUE(shows(layout, "MReportList"));
    EXPECT_TRUE(shows(layout, "MReportPic"));
    EXPECT_FALSE(shows(layout, "MainGrid"));
    EXPECT_FALSE(shows(layout, "RootInfPic"));
    EXPECT_FALSE(shows(layout, "ubPic(1)"));
    const QRectF grid = rectOf(*layout.find(QStringLiteral("MReportList")));
    EXPECT_EQ(grid.left(), layout.content.Left);
    EXPECT_EQ(grid.width(), layout.content.Width);
    // With the form area gone, the result list runs down to the status bar at 600 + 11070 = 11670
    // and no longer stops where the form would begin.
    EXPECT_EQ(grid.bottom(), layout.content.Top + layout.content.Height);
}

TEST(PaneLayout, CalendarDatesSitAtTheRightOfTheViewPanel)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.curFolderNoRecords = true;
    in.calendarDates = true;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    const double panelWidth = *layout.find(QStringLiteral("RootsPic"))->width;
    const PanePlacement* calendar = layout.find(QStringLiteral("xCal"));
    const PanePlacement* dates = layout.find(QStringLiteral("xDates"));
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(*calendar->left, 15);
    // Both positions count from the panel's left edge: in a panel 16600 wide, dates 2700 wide
    // start at 13900 and end flush with it.
    EXPECT_EQ(*dates->left + in.datesWidth, panelWidth);
    EXPECT_EQ(*calendar->height, *layout.find(QStringLiteral("RootsPic"))->height);

    // The month keeps the height it needs at the top of the column.
    in.datesHeight = 2500;
    const PanePlacement* month = computePaneLayout(in, sizes).find(QStringLiteral("xDates"));
    EXPECT_EQ(*month->top, 0);
    EXPECT_EQ(*month->height, 2500);
}

TEST(PaneLayout, DraggingLeavesTheBarsWhereTheyAre)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.dragging = true;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    // During a drag this bar gets no placement at all, while the other three are listed without
    // any geometry. In both cases the layout gives the bar no position that would pull it from
    // under the mouse.
    EXPECT_EQ(layout.find(QStringLiteral("DragPic(0)")), nullptr);
    for (const char* bar : {"DragPic(1)", "DragPic(2)", "DragPic(3)"}) {
        SCOPED_TRACE(bar);
        const PanePlacement* p = layout.find(QLatin1String(bar));
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->left || p->top || p->width || p->height);
    }
}

TEST(PaneLayout, NoDatabaseMovesNothing)
{
    PaneLayoutInput in = windowOf(1280, 800);
    in.dbClosed = true;
    in.hideHead = false;
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    EXPECT_FALSE(layout.placed);
    EXPECT_TRUE(layout.placements.empty());
    // The information bar's height is worked out even though nothing is placed, so a caller can
    // read it without a database.
    EXPECT_EQ(layout.infoBarHeight, 44 * 15);
    EXPECT_EQ(sizes.folderTreeHeight, 4000);
    // The Used value keeps its initial 0, because the form area was never divided.
    EXPECT_EQ(sizes.formAreaHeightUsed, 0);
}

TEST(PaneLayout, WindowLowerThanItsBarsGivesNoNegativeSizes)
{
    // The window is 600 twips high and its two bars need 930, so plain subtraction would give the
    // panes a height of -330.
    PaneLayoutInput in = windowOf(300, 40);
    PaneSizeState sizes = defaultSizes();
    const PaneLayout layout = computePaneLayout(in, sizes);
    for (const PanePlacement& p : layout.placements) {
        SCOPED_TRACE(p.control.toStdString());
        EXPECT_GE(p.width.value_or(0), 0);
        EXPECT_GE(p.height.value_or(0), 0);
    }
}

} // namespace
} // namespace korva
