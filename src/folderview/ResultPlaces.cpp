/*
 * Shows and hides the result pane and the result window, and sets the caption and icon of their
 * bars. The new state goes into shared globals and ResultPanes before the main window is laid out,
 * because the layout works from them. The pane's bar is left to that layout, while the result
 * window's bar is drawn here.
 */
#include "folderview/ResultPlaces.h"

#include "base/LanguageTexts.h"
#include "folderview/CaptionBar.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/MainLayout.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "store/StoreState.h"

#include <cmath>

namespace korva {

namespace {
const int32_t resultWindowBarColor = ui::rgb(240, 240, 240);
constexpr int16_t resultPaneBar = 0;
constexpr int16_t resultWindowBar = 1;
} // namespace

void frSetReport(bool visible, bool noRelayout)
{
    MainForm* main = MainForm::loaded();
    if (main) {
        main->mnuRepM(1)->setChecked(visible);
        main->mnuView2(2)->setChecked(visible);
    }
    // Must be set before the bar text: frSetReportBarText lays the window out for this bar, even
    // when noRelayout is true.
    gStoreState.showResultPane = visible;
    if (visible)
        frSetReportBarText(resultPaneBar, txGetText(1215, 1), QStringLiteral("rep"));
    resultPanes().ReportList->setVisible(visible);
    if (main)
        main->ReportPic->setVisible(visible);
    if (!noRelayout)
        frRearrangeMainWindow(0);
}

void frSetResultWindow(bool shown, int32_t listOnly)
{
    ResultPanes& panes = resultPanes();
    // Repeating the present state changes nothing, so a different listOnly takes effect only when
    // the window goes from hidden to shown.
    if (panes.ResultAreaShown == shown)
        return;
    panes.ResultAreaShown = shown;
    if (shown) {
        panes.ResultAreaListOnly = listOnly == 1;
        gFolderViewState.noMainFormArea = listOnly == 1;
    } else {
        gButtonBars[2].Shown = 0;
    }
    frRearrangeMainWindow(0);
}

void frSetReportBarText(int16_t which, const QString& caption, const QString& iconKey)
{
    ResultPanes& panes = resultPanes();
    // Any value but 0 means the result window's bar, which keeps the index within 0 and 1.
    const size_t bar = which == resultPaneBar ? resultPaneBar : resultWindowBar;
    panes.BarCaption[bar] = caption;
    panes.BarIcon[bar] = iconKey;
    // The pane's bar is drawn by the layout.
    if (which == resultPaneBar) {
        frLayoutMainWindow(0);
        return;
    }
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    // The bar is drawn once at the screen's width, so that it needs no drawing when the window
    // grows; the picture keeps its own width.
    ui::PictureBox& picture = *main->MReportPic;
    const double width = picture.Width();
    const double screenWidth = screenSizeTwips().width();
    picture.Move(picture.Left(), picture.Top(), screenWidth);
    frDrawCaptionBar(picture, int32_t(std::lround(picture.Height())), int32_t(std::lround(screenWidth)),
        resultWindowBarColor, caption, iconKey, 0, QString(), -1, 0);
    picture.Move(picture.Left(), picture.Top(), width);
    panes.RepTotalsText->setBackColor(resultWindowBarColor);
}

} // namespace korva
