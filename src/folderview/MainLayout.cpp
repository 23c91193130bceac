/*
 * Brings the real window into line with the computed pane layout. frLayoutMainWindow collects the
 * requested sizes and a snapshot of the program's state and controls, lets computePaneLayout turn
 * them into named placements, stores the sizes used and applies the placements in list order.
 * frRearrangeMainWindow runs that first and then updates what depends on the panes. The layout
 * works in twips, which moveInTwips turns into pixels. Without a main window the sizes are still
 * computed and stored, but no control moves.
 */
#include "folderview/MainLayout.h"

#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "chart/ChartFolder.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DebugFrame.h"
#include "folderview/CaptionBar.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/PaneLayout.h"
#include "folderview/PaneSizes.h"
#include "folderview/RootsMessage.h"
#include "forms/CanvasArrange.h"
#include "forms/FormTabs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/SpecialFolders.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "report/RichTextToolbar.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/StoreState.h"
#include "tableview/MainGridRows.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace korva {

namespace {

// Controls are found by object name, the same names the placements carry; the result is null for a
// name the window lacks.
QWidget* paneControl(MainForm& main, const QString& name) { return main.findChild<QWidget*>(name); }

// A control's size in twips as the layout reads it; 0 for a control the window lacks.
QSizeF paneSize(MainForm& main, const char* name)
{
    QWidget* w = paneControl(main, QLatin1String(name));
    if (!w)
        return {};
    return {ui::twipsFromPixels(w->width()), ui::twipsFromPixels(w->height())};
}

// Asks for the control's own hidden flag, so a control counts as shown even while the window
// around it is not on screen yet.
bool paneShown(MainForm& main, const char* name)
{
    QWidget* w = paneControl(main, QLatin1String(name));
    return w && !w->isHidden();
}

// Moves a widget in twips of its container; empty values keep what it has. The edges are rounded
// to pixels, not the sizes, so that panes laid edge to edge in twips stay edge to edge on screen.
void moveInTwips(QWidget* w, std::optional<double> left, std::optional<double> top, std::optional<double> width,
    std::optional<double> height)
{
    // The container's client area may begin away from its corner. The position is read relative to
    // that origin, and the origin is added back when the geometry is set.
    QPoint origin;
    if (const auto* scaled = dynamic_cast<const ui::Scaled*>(w->parentWidget()))
        origin = scaled->clientOrigin();
    const QRect g = w->geometry().translated(-origin);
    const auto pixels = [](double twips) { return ui::pixelsFromTwips(twips); };
    const auto twips = [](int px) { return ui::twipsFromPixels(px); };
    const double l = left.value_or(twips(g.x()));
    const double t = top.value_or(twips(g.y()));
    const int x = pixels(l);
    const int y = pixels(t);
    // With 15 twips to a pixel and rounding to the nearest, left 100 and width 100 give edges 7
    // and 13, and a neighbour starting at 200 begins at 13 too. Rounding the width to 7 would
    // overlap it by a pixel. A width that is not given stays in pixels and is not converted back
    // and forth.
    const int right = width ? pixels(l + std::max(0.0, *width)) : x + g.width();
    const int bottom = height ? pixels(t + std::max(0.0, *height)) : y + g.height();
    w->setGeometry(origin.x() + x, origin.y() + y, std::max(0, right - x), std::max(0, bottom - y));
}

void applyPlacement(MainForm& main, const PanePlacement& p)
{
    QWidget* w = paneControl(main, p.control);
    // A control the window does not have stays where it is, as a failed move would.
    if (!w)
        return;
    // A full rectangle goes through frPlacePane; a missing visibility passes -1 there, so the
    // false filled in for it is not used.
    if (p.left && p.top && p.width && p.height) {
        frPlacePane(w, PaneRect{*p.left, *p.top, *p.width, *p.height, p.visible.value_or(false)},
            p.visible ? 0 : -1);
    } else {
        if (p.left || p.top || p.width || p.height)
            moveInTwips(w, p.left, p.top, p.width, p.height);
        if (p.visible)
            w->setVisible(*p.visible);
    }
    // Checked after the visibility was applied, so a control shown by this same placement is
    // raised and one just hidden is not.
    if (p.toFront && !w->isHidden())
        w->raise();
}

PaneSizeState requestedPaneSizes()
{
    // The values are matched by position and must follow the order of PaneSizeState's members.
    return { gDatabase.head.FolderPaneWidth, gFolderViewState.folderTreeHeight,
        gFolderViewState.folderTreeHeightUsed, gDatabase.head.FormAreaHeight,
        gFolderViewState.formAreaHeightUsed, gStoreState.formAreaWidth, gFolderViewState.formAreaWidthUsed };
}

void keepUsedPaneSizes(const PaneSizeState& s)
{
    // The tree height is the one request written back, because the layout replaces a 0 in it with
    // the default. The other requests come back unchanged, and only the sizes used are stored.
    gFolderViewState.folderTreeHeight = s.folderTreeHeight;
    gFolderViewState.folderTreeHeightUsed = s.folderTreeHeightUsed;
    gFolderViewState.formAreaHeightUsed = s.formAreaHeightUsed;
    gFolderViewState.formAreaWidthUsed = s.formAreaWidthUsed;
}

} // namespace

QSizeF screenSizeTwips()
{
    const MainForm* main = MainForm::loaded();
    const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    // virtualSize covers the whole desktop the screen belongs to, so a window stretched over
    // several monitors is covered as well. The fixed size serves when there is no screen at all.
    QSize pixels = screen ? screen->virtualSize() : QSize(1920, 1080);
    // A window may be larger than its screen; the bars that reach the right edge must still do so.
    if (main)
        pixels = pixels.expandedTo(main->size());
    return { double(pixels.width()) * gProgram.twipsPerPixelX,
        double(pixels.height()) * gProgram.twipsPerPixelY };
}

PaneLayoutInput currentPaneLayoutInput(bool dragging)
{
    PaneLayoutInput in;
    MainForm* main = MainForm::loaded();
    const QSizeF screen = screenSizeTwips();
    in.screenWidth = screen.width();
    in.screenHeight = screen.height();
    in.pixelX = gProgram.twipsPerPixelX;
    in.pixelY = gProgram.twipsPerPixelY;
    in.dbClosed = gDbClosed != 0;
    in.dragging = dragging;
    in.showFolderList = gStoreState.showFolderList;
    in.showResultPane = gStoreState.showResultPane;
    in.showToolbar = gStoreState.showToolbar;
    in.showStatusBar = gProgram.showStatusBar;
    in.showRecordList = gStoreState.showRecordList;
    in.noMainFormArea = gFolderViewState.noMainFormArea;
    in.curFolderNoRecords = gCurFolderNoRecords;
    in.folderHasToolbar = gFolderViewState.folderHasToolbar;
    in.resultToolbarShown = gButtonBars[2].Shown != 0;
    const QString& folder = gDatabase.curFolder.Params;
    in.hideHead = ParGetNum(folder, QStringLiteral("root_hide_head")) == 1;
    in.contentType = ParGetNum(folder, QStringLiteral("root_content_type"));
    in.layoutSplit = int16_t(ParGetNum(folder, QStringLiteral("root_layout_split")));
    in.calendarDates = ParGetNum(folder, QStringLiteral("xcal_showdates")) == 1;
    in.treeAsHtml = mathSafeVal(ParGet(gDbHead.Params, QStringLiteral("treeview_wb")), true) > 0;
    in.textBarOnTop = ParGetNum(gDbHead.Params, QStringLiteral("rtfbox_pos")) == 1;
    in.barHeight = gProgram.barHeightTwips;
    in.tabHeightPx = gProgram.tabHeightPx;
    in.resultBarHeight = gProgram.captionBarTwips;
    in.splitterHeight = gProgram.splitBarTwips;
    in.splitterWidth = gProgram.splitBar2Twips;
    // Without the window, the measurements of its controls keep their defaults; the flags and bar
    // heights above come from the program's state and are filled in either way.
    if (!main)
        return in;
    const ResultPanes& results = resultPanes();
    in.showResultWindow = results.ResultAreaShown;
    in.resultWindowListOnly = results.ResultAreaListOnly;
    const QSize client = main->clientSize();
    in.clientWidth = ui::twipsFromPixels(client.width());
    in.clientHeight = ui::twipsFromPixels(client.height());
    in.toolbarHeight = paneSize(*main, "ubPic(0)").height();
    in.textBarHeight = paneSize(*main, "RTBox").height();
    in.statusHeight = paneSize(*main, "MainStatus").height();
    in.scanHeight = paneSize(*main, "scanPic").height();
    in.recordCountWidth = paneSize(*main, "RecNLab").width();
    in.refreshWidth = paneSize(*main, "RefreshRepButt").width();
    in.refreshVisible = paneShown(*main, "RefreshRepButt");
    in.recordInfoWidth = paneSize(*main, "RecInfoLab").width();
    in.recordInfoHeight = paneSize(*main, "RecInfoLab").height();
    in.recordRefreshWidth = paneSize(*main, "RecRefreshLab").width();
    in.recordBarVisible = paneShown(*main, "RecordBarPic");
    in.datesWidth = paneSize(*main, "xDates").width();
    // Takes the calendar's natural height, not its current one. The layout may have cut the
    // current height to fit a low panel, and reading that back would keep it small after the panel
    // grew.
    if (main->xDates)
        in.datesHeight = ui::twipsFromPixels(main->xDates->sizeHint().height());
    in.notifyWidth = paneSize(*main, "NotifyPic").width();
    in.notifyHeight = paneSize(*main, "NotifyPic").height();
    in.statusLabelWidth = paneSize(*main, "StatusLab(2)").width();
    return in;
}

void frPlacePane(QWidget* control, const PaneRect& rect, int16_t keepVisibility)
{
    if (!control)
        return;
    // Negative sizes become 0, so a pane squeezed out of a small window collapses instead of
    // getting a reversed rectangle.
    moveInTwips(control, rect.Left, rect.Top, std::max(0.0, rect.Width), std::max(0.0, rect.Height));
    if (keepVisibility != -1)
        control->setVisible(rect.Visible);
}

void frParkNewRecordButton()
{
    MainForm* main = MainForm::loaded();
    QWidget* button = main ? paneControl(*main, QStringLiteral("MainGridNewButt")) : nullptr;
    if (!button)
        return;
    // At -1000 with a size of 10 the button ends at -990, wholly outside its container. Position
    // alone does not keep the Tab key away from a shown widget, hence the focus policy.
    moveInTwips(button, -1000, -1000, 10, 10);
    button->setFocusPolicy(Qt::NoFocus);
}

void frLayoutMainWindow(int16_t dragging)
{
    MainForm* main = MainForm::loaded();
    PaneSizeState sizes = requestedPaneSizes();
    const PaneLayoutInput in = currentPaneLayoutInput(dragging == -1);
    // The status bar is switched first, so that the height below the panes follows it.
    if (main && !in.dbClosed)
        if (QWidget* status = paneControl(*main, QStringLiteral("MainStatus")))
            status->setVisible(in.showStatusBar);
    // The call reads the requested sizes and writes the used ones into the same object. Both the
    // bar height and the sizes are stored before the early return, so a closed database still gets
    // the default tree height.
    const PaneLayout layout = computePaneLayout(in, sizes);
    gFolderViewState.infoBarHeight = layout.infoBarHeight;
    keepUsedPaneSizes(sizes);
    if (!main || !layout.placed)
        return;
    for (const PanePlacement& p : layout.placements) {
        applyPlacement(*main, p);
        // Work that depends on a control's new size is done in the loop, directly after that
        // control's own placement. The caption bar is drawn only while the result pane shows.
        if (p.control == QLatin1String("ReportPic") && layout.result.Visible)
            if (auto* bar = qobject_cast<ui::PictureBox*>(paneControl(*main, p.control))) {
                const ResultPanes& results = resultPanes();
                frDrawCaptionBar(*bar, int32_t(in.resultBarHeight), int32_t(std::lround(layout.result.Width)),
                    ui::rgb(50, 50, 255), results.BarCaption[0], results.BarIcon[0], 0, QString(), -1, 0);
            }
        // The placement may only have hidden the button; this call parks it in that case too and
        // takes it out of the focus order.
        if (p.control == QLatin1String("MainGridNewButt"))
            frParkNewRecordButton();
        // The tab strip has a placement only while the form area shows, so the tabs are not
        // redrawn for a hidden form.
        if (p.control == QLatin1String("FormsSwitch"))
            pvRedrawFormTabs(main, gDatabase.curRecord);
        // The chart is drawn at the panel's new size.
        if (p.control == QLatin1String("RootChartPic") && in.contentType == contentChart)
            frDrawFolderChart();
    }
    // These follow the loop because by then every pane has its final place and size.
    frDrawRootsPic();
    if (layout.list.Visible)
        tsFillVisibleRows(false);
    suStatusMessageTick();
    suPlaceDebugFrame();
}

void frRearrangeMainWindow(int16_t skip)
{
    if (skip == -1)
        return;
    // The panes come first: the canvas and the bars below are arranged within the places the panes
    // have just been given.
    frLayoutMainWindow(0);
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    frArrangeCanvas(main, false);
    // The toolbar has no placement of its own. The layout reserves its height from the same flag,
    // not from the control's visibility, so switching it afterwards does not shift the panes.
    if (QWidget* toolbar = paneControl(*main, QStringLiteral("ubPic(0)")))
        toolbar->setVisible(gStoreState.showToolbar);
    // The strip sits in the upper right corner of the client area: in a window 800 pixels wide, a
    // strip of 200 starts at 600.
    if (QWidget* errorBar = paneControl(*main, QStringLiteral("ccErrPic")))
        errorBar->move(main->width() - errorBar->width(), main->clientOrigin().y());
    rtfPlaceToolbar(main);
}

} // namespace korva
