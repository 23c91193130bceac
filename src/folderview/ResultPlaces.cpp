#include "folderview/ResultPlaces.h"

#include "folderview/MainLayout.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "store/ViewSwitches.h"

namespace korva {

void frSetReport(bool visible, bool)
{
    gShowResultPane = visible;
    resultPanes().ReportList->setVisible(visible);
    if (MainForm* main = MainForm::loaded()) {
        main->ReportPic->setVisible(visible);
        main->mnuView2(2)->setChecked(visible);
    }
}

void frSetResultWindow(bool shown, bool listOnly)
{
    ResultPanes& panes = resultPanes();
    if (panes.ResultAreaShown == shown && panes.ResultAreaListOnly == listOnly)
        return;
    panes.ResultAreaShown = shown;
    panes.ResultAreaListOnly = listOnly;
    panes.MReportList->setVisible(shown);
}

void frSetReportBarText(int16_t which, const QString& caption, const QString& iconKey)
{
    if (which != 0 && which != 1)
        return;
    ResultPanes& panes = resultPanes();
    panes.BarCaption[size_t(which)] = caption;
    panes.BarIcon[size_t(which)] = iconKey;
    // The pane's bar is drawn by the layout.
    if (which == 0)
        frLayoutMainWindow(0);
}

} // namespace korva
