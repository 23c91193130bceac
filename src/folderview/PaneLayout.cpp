/*
 * Works out where the main window's panes go, from numbers alone and without touching a widget.
 * computePaneLayout first settles the rectangles: the folder column on the left, then the content
 * area in what remains, then the split inside each. Only then does it turn them into named
 * placements, since the split bars and inner controls are derived from the final rectangles.
 * PaneSizeState carries the requested sizes in and the sizes used out; apart from a tree height of
 * 0, the requests are left as they are.
 */
#include "folderview/PaneLayout.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Panes never shrink below this while the area can hold two of them (twips).
constexpr double minPane = 1000;
// The folder column is at least this wide, and leaves this much to the content area.
constexpr double minColumn = 500;
constexpr double defaultTreeHeight = 4000;

double atLeastZero(double x) { return std::max(0.0, x); }

// low when x < low, else high when x > high, else x: with low > high, low wins below it.
double clampPane(double x, double low, double high)
{
    if (x < low)
        return low;
    if (x > high)
        return high;
    return x;
}

int32_t wholeTwips(double x) { return int32_t(std::lround(x)); }

// Adds placements to the layout's list in call order, which is also the order they are applied in.
// A value left empty means that the control keeps what it has.
class Placer {
public:
    explicit Placer(std::vector<PanePlacement>& out)
        : m_out(out)
    {
    }

    // The place stays valid until the next call.
    PanePlacement& at(const char* control)
    {
        // Adding an entry can move the earlier ones in memory, which is why a reference from a
        // previous call must not be used after this.
        m_out.push_back(PanePlacement{QLatin1String(control), {}, {}, {}, {}, {}, false});
        return m_out.back();
    }

    // Gives all four edges, with negative sizes cut to 0. An empty visibility leaves the control
    // shown or hidden as it is.
    void rect(const char* control, const PaneRect& r, std::optional<bool> visible)
    {
        PanePlacement& p = at(control);
        p.left = r.Left;
        p.top = r.Top;
        p.width = atLeastZero(r.Width);
        p.height = atLeastZero(r.Height);
        p.visible = visible;
    }

    void hide(const char* control) { at(control).visible = false; }

private:
    std::vector<PanePlacement>& m_out;
};

} // namespace

const PanePlacement* PaneLayout::find(const QString& control) const
{
    // Returns the first match, or null for a control this layout gave no placement.
    for (const PanePlacement& p : placements)
        if (p.control == control)
            return &p;
    return nullptr;
}

// With 15 twips to a pixel the bar is 44 * 15 = 660 twips high. A hidden head gives 0, so the grid
// then starts at the very top of the list.
int16_t infoBarHeightFor(bool hideHead, double pixelY) { return hideHead ? 0 : int16_t(44 * pixelY); }

double frTopBarsHeight(const PaneLayoutInput& in)
{
    return (in.showToolbar ? in.toolbarHeight : 0) + (in.textBarOnTop ? in.textBarHeight : 0);
}

double frStatusBarHeight(const PaneLayoutInput& in) { return in.showStatusBar ? in.statusHeight : 0; }

PaneLayout computePaneLayout(const PaneLayoutInput& in, PaneSizeState& state)
{
    PaneLayout out;
    out.infoBarHeight = infoBarHeightFor(in.hideHead, in.pixelY);
    // Done before the return for a closed database, so the default reaches the caller's state in
    // that case too.
    if (state.folderTreeHeight == 0)
        state.folderTreeHeight = int32_t(defaultTreeHeight);
    if (in.dbClosed)
        return out;
    out.placed = true;

    const double W = in.clientWidth;
    const double H = in.clientHeight;
    const double px = in.pixelX;
    const double py = in.pixelY;
    const double info = out.infoBarHeight;
    const double topBars = frTopBarsHeight(in);
    const double bottomBars = frStatusBarHeight(in);
    Placer place(out.placements);

    // Only the position is given; the control keeps its size and stands one pixel from the left
    // and lower edges.
    PanePlacement& scan = place.at("scanPic");
    scan.left = 1 * px;
    scan.top = H - in.scanHeight - 1 * py;

    // The folder column on the left: the tree over the result pane.
    PaneRect& column = out.column;
    column.Left = 0;
    column.Top = topBars;
    // In a window 10000 wide, a request of 12000 gives 9500 and a request of 200 gives 500.
    column.Width = clampPane(state.folderPaneWidth, minColumn, atLeastZero(W - minColumn));
    column.Height = H - column.Top - bottomBars;
    column.Visible = true;
    PaneRect& tree = out.tree;
    PaneRect& result = out.result;
    // Both start as the whole column, so a pane shown alone fills it; only with both shown is the
    // height divided.
    tree = result = column;
    tree.Visible = in.showFolderList;
    result.Visible = in.showResultPane;
    if (tree.Visible && result.Visible) {
        // In a column 8000 high a request of 7500 is cut to 7000. With a bar of 60 the result pane
        // gets the remaining 940: the bar's height comes off the lower pane, which can therefore
        // end slightly below the minimum.
        tree.Height = clampPane(state.folderTreeHeight, minPane, column.Height - minPane);
        result.Top = tree.Top + tree.Height + in.splitterHeight;
        result.Height = atLeastZero(H - result.Top - bottomBars);
        state.folderTreeHeightUsed = state.folderTreeHeight;
        if (state.folderTreeHeight < minPane)
            state.folderTreeHeightUsed = int32_t(minPane);
        if (state.folderTreeHeight > column.Height - minPane)
            state.folderTreeHeightUsed = wholeTwips(column.Height - minPane);
    }
    // A width of 0 marks the column as absent: the content area then starts at the left edge and
    // the bar between them is hidden.
    if (!tree.Visible && !result.Visible)
        column.Width = 0;

    // The content area on the right: the record list and the form, or a folder view.
    PaneRect& content = out.content;
    content.Left = column.Width > 0 ? column.Left + column.Width + in.splitterWidth : 0;
    content.Top = column.Top;
    content.Width = atLeastZero(W - content.Left);
    content.Height = column.Height;
    content.Visible = true;
    PaneRect& list = out.list;
    PaneRect& form = out.form;
    PaneRect& view = out.view;
    // Each starts as the whole content area, and a split below narrows list and form only when
    // both are visible.
    list = form = view = content;
    view.Visible = in.curFolderNoRecords && !in.showResultWindow;
    // While the large result area is open it takes the list's rectangle, so list.Visible then
    // decides whether the results show, and the folder view gives way.
    if (in.showResultWindow) {
        if (in.contentType == 2) {
            form.Visible = !in.noMainFormArea;
            list.Visible = in.showRecordList;
        } else {
            form.Visible = !in.resultWindowListOnly;
            list.Visible = true;
        }
    } else {
        form.Visible = !in.curFolderNoRecords && !in.noMainFormArea;
        list.Visible = in.showRecordList && !in.curFolderNoRecords;
    }

    const bool split = form.Visible && list.Visible;
    // Split 0 puts the list over the form and 1 the form over the list; any other value sets them
    // side by side with the list on the left.
    const bool stacked = in.layoutSplit == 0 || in.layoutSplit == 1;
    if (split && stacked) {
        // With 9000 of height, a form height of 3000 and a bar of 60, the upper part gets 6000 and
        // the lower 2940. For split 1 the two rectangles are exchanged afterwards, so the list is
        // the one with 2940.
        list.Height = clampPane(content.Height - state.formAreaHeight, minPane, content.Height - minPane);
        form.Top = list.Top + list.Height + in.splitterHeight;
        form.Height = atLeastZero(H - form.Top - bottomBars);
        state.formAreaHeightUsed = state.formAreaHeight;
        // A request of 8500 out of 9000 would leave the other part 500, so 8000 is recorded as
        // used while the request itself stays 8500.
        if (content.Height - state.formAreaHeight < minPane)
            state.formAreaHeightUsed = wholeTwips(content.Height - minPane);
        if (state.formAreaHeight < minPane)
            state.formAreaHeightUsed = int32_t(minPane);
        // Form over list: the requested form height then governs the list below.
        if (in.layoutSplit == 1)
            std::swap(list, form);
    } else if (split) {
        // The same rule across the width: of 12000, a form width of 5000 leaves the list 7000, and
        // the form takes what is left after the bar, up to the window's right edge.
        list.Width = clampPane(content.Width - state.formAreaWidth, minPane, content.Width - minPane);
        form.Left = list.Left + list.Width + in.splitterWidth;
        form.Width = atLeastZero(W - form.Left);
        state.formAreaWidthUsed = state.formAreaWidth;
        if (content.Width - state.formAreaWidth < minPane)
            state.formAreaWidthUsed = wholeTwips(content.Width - minPane);
        if (state.formAreaWidth < minPane)
            state.formAreaWidthUsed = int32_t(minPane);
    }

    // The folder column's controls.
    const bool columnShown = tree.Visible || result.Visible;
    const bool columnSplit = tree.Visible && result.Visible;
    if (columnShown) {
        place.rect("MainList", tree, tree.Visible);
        place.rect("TreeWB", tree, tree.Visible && in.treeAsHtml);
        PaneRect grid = result;
        // The caption bar takes the top of the pane, and the grid starts directly under it.
        grid.Top = result.Top + in.resultBarHeight;
        grid.Height = atLeastZero(result.Height - in.resultBarHeight);
        place.rect("ReportList", grid, std::nullopt);
    } else {
        place.hide("MainList");
        place.hide("TreeWB");
        place.hide("ReportList");
    }
    if (result.Visible) {
        PaneRect bar = result;
        bar.Height = in.resultBarHeight;
        place.rect("ReportPic", bar, true);
    } else {
        place.hide("ReportPic");
    }
    // The bar between tree and result pane shows only while there is a split to move.
    if (!columnSplit)
        place.hide("DragPic(0)");
    else if (!in.dragging)
        place.rect("DragPic(0)", {result.Left, result.Top - in.splitterHeight, result.Width, in.splitterHeight, true},
            true);
    // During a drag the bar gets its visibility but no position, so that the layout does not move
    // it. Otherwise it is made as tall as the screen, and the window cuts off the excess.
    if (column.Width <= 0)
        place.hide("DragPic(1)");
    else if (in.dragging)
        place.at("DragPic(1)").visible = true;
    else
        place.rect("DragPic(1)", {column.Left + column.Width, column.Top, in.splitterWidth, in.screenHeight, true},
            true);
    // The list/form bar lies on the upper edge of the lower part, whichever of the two that is.
    if (!(split && stacked))
        place.hide("DragPic(2)");
    else if (in.dragging)
        place.at("DragPic(2)").visible = true;
    else
        place.rect("DragPic(2)",
            {content.Left, std::max(list.Top, form.Top) - in.splitterHeight, content.Width, in.splitterHeight, true},
            true);
    if (!(split && !stacked))
        place.hide("DragPic(3)");
    else if (in.dragging)
        place.at("DragPic(3)").visible = true;
    else
        place.rect("DragPic(3)", {list.Left + list.Width, list.Top, in.splitterWidth, content.Height, true}, true);

    // The information bar with its record count and folder toolbar.
    if (list.Visible || view.Visible) {
        // As wide as the screen, so the bar reaches the right edge at any window width. It is
        // hidden while the result area's own bar stands in the same place.
        place.rect("RootInfPic", {list.Left, list.Top, in.screenWidth, info, true}, !in.showResultWindow);
        PanePlacement& count = place.at("RecNLab");
        // This place leaves out list.Left while the toolbar's below includes it: each placement
        // counts from the control's own container.
        count.left = list.Width - in.recordCountWidth - 5 * px;
        count.top = 4 * py;
        // The toolbar starts 19 pixels down and is 23 high, ending at 42, inside the information
        // bar's 44; it overlaps that bar and so has to be raised.
        PanePlacement& bar = place.at("ubPic(1)");
        bar.left = list.Left + 22 * px;
        bar.top = list.Top + 19 * py;
        bar.width = atLeastZero(list.Width - 19 * py);
        bar.height = 23 * py;
        bar.visible = !in.showResultWindow && in.folderHasToolbar;
        bar.toFront = true;
    } else {
        place.hide("RootInfPic");
        place.hide("ubPic(1)");
    }

    // The record list, or the large result area in its place.
    if (list.Visible) {
        // The record grid and the large result list share this rectangle, and showResultWindow
        // decides which one is shown.
        PaneRect grid = list;
        grid.Top = list.Top + info;
        grid.Height = atLeastZero(list.Height - info);
        place.rect("MainGrid", grid, !in.showResultWindow);
        place.rect("MainGridNewButt", {-1000, -1000, 10, 10, true}, !in.showResultWindow);
        place.rect("MReportList", grid, in.showResultWindow);
        place.rect("MReportPic", {list.Left, list.Top, list.Width, info, true}, in.showResultWindow);
        // Only moved: whether the button shows is an input to the layout, which uses it for the
        // toolbar's width.
        PanePlacement& refresh = place.at("RefreshRepButt");
        refresh.left = list.Width - in.refreshWidth - 60;
        refresh.top = 5 * py;
        PanePlacement& bar = place.at("ubPic(2)");
        bar.left = list.Left + 22 * px;
        bar.top = list.Top + 19 * py;
        bar.width = atLeastZero(in.refreshVisible ? W - list.Left - in.refreshWidth - 60 - 22 * px : list.Width - 22 * px);
        bar.height = 23 * py;
        bar.visible = in.showResultWindow && in.resultToolbarShown;
        bar.toFront = true;
    } else {
        place.hide("MainGrid");
        place.hide("MainGridNewButt");
        place.hide("MReportList");
        place.hide("MReportPic");
        place.hide("ubPic(2)");
    }

    // The record form area with its record bar and tab strip.
    if (form.Visible) {
        // The places that follow start from 0 and leave out form.Left and form.Top, because they
        // count inside this panel.
        place.rect("BackPic", form, true);
        place.rect("BackLinePic(1)",
            {0, form.Height - (in.layoutSplit == 1 ? 1 * py : 0), in.screenWidth, 1, true}, std::nullopt);
        place.rect("RecordBarPic", {1 * px, 0, in.screenWidth, in.barHeight, true}, std::nullopt);
        // Right-aligned with a gap of 8 pixels: with a form width of 6000, a label of 1000 and 15
        // twips to a pixel, the label starts at 4880. The refresh label then ends where it begins.
        const double infoLeft = form.Width - in.recordInfoWidth - 8 * px;
        const double infoTop = (in.barHeight - in.recordInfoHeight) / 2;
        PanePlacement& recInfo = place.at("RecInfoLab");
        recInfo.left = infoLeft;
        recInfo.top = infoTop;
        PanePlacement& refresh = place.at("RecRefreshLab");
        refresh.left = infoLeft - in.recordRefreshWidth;
        refresh.top = infoTop;
        // The tabs move up to the top of the form when the record bar is hidden.
        place.rect("FormsSwitch",
            {1 * px, in.recordBarVisible ? in.barHeight : 0, in.screenWidth, in.tabHeightPx * py, true},
            std::nullopt);
    } else {
        place.hide("BackPic");
    }

    // The folder view panel (messages, chart, calendar, HTML) under the information bar.
    if (view.Visible) {
        // The view shows only when list and form do not, so no split has changed the form's
        // rectangle and it still equals the content area.
        const PaneRect panel{form.Left, form.Top + info, atLeastZero(form.Width), atLeastZero(form.Height - info), true};
        place.rect("RootsPic", panel, std::nullopt);
        // Starts one pixel outside the panel and is one pixel larger, so its right and lower edges
        // still meet the panel's while its first row and column of pixels are cut off.
        place.rect("RootWB", {-1 * px, -1 * py, panel.Width + 1 * px, panel.Height + 1 * py, true}, std::nullopt);
        place.rect("RootChartPic", {0, 0, panel.Width, panel.Height, true}, std::nullopt);
        // With a panel of 9000, dates of 3000 and a pixel of 15, the calendar gets 5985 and ends
        // at 6000, where the dates column begins.
        const double calendarWidth = atLeastZero(panel.Width - 1 * px - (in.calendarDates ? in.datesWidth : 0));
        place.rect("xCal", {1 * px, 0, calendarWidth, panel.Height, true}, std::nullopt);
        if (in.calendarDates) {
            PanePlacement& dates = place.at("xDates");
            dates.left = 1 * px + calendarWidth;
            dates.top = 0;
            // The month sits at the top of the column: stretched to the panel, its days grew
            // into bars.
            dates.height = in.datesHeight > 0 ? std::min(panel.Height, in.datesHeight) : panel.Height;
        }
    } else {
        place.hide("RootsPic");
    }

    // What stays at the bottom edge.
    PanePlacement& notify = place.at("NotifyPic");
    // Held in the lower right corner, above the status bar if that is shown, and raised over the
    // panes it covers.
    notify.left = W - in.notifyWidth;
    notify.top = H - bottomBars - in.notifyHeight;
    notify.toFront = true;
    place.at("StatusLab(2)").left = W - in.statusLabelWidth - 120;
    PanePlacement& status = place.at("MainStatus");
    status.left = 0;
    status.top = H - in.statusHeight;
    status.width = in.screenWidth;
    status.visible = in.showStatusBar;
    // Takes the status bar's place. Its top uses the bar's full height and not bottomBars, which
    // is 0 for a hidden bar and would put it below the window's edge.
    PanePlacement& wait = place.at("PleaseWaitPic");
    wait.left = 0;
    wait.top = H - in.statusHeight;
    wait.width = in.screenWidth;
    return out;
}

} // namespace korva
