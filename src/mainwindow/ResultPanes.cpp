#include "mainwindow/ResultPanes.h"

#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QCoreApplication>
#include <QPointer>

namespace korva {

namespace {

// Without a main window the places live in a hidden window of their own, removed before the
// application object goes.
QPointer<QWidget> g_host;

void removeHost() { delete g_host.data(); }

QWidget* host()
{
    if (MainForm* main = MainForm::loaded())
        return main;
    if (!g_host) {
        g_host = new QWidget;
        qAddPostRoutine(removeHost);
    }
    return g_host;
}

template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    widget->hide();
    return widget;
}

} // namespace

ResultPanes& resultPanes()
{
    static ResultPanes panes;
    // Places made before the main window was loaded move into it: the hidden window goes, and
    // with it the places and their state.
    if (panes.ReportList && g_host && MainForm::loaded() && panes.ReportList->parentWidget() == g_host)
        delete g_host.data();
    if (!panes.ReportList) {
        QWidget* parent = host();
        panes.ReportList = named(new grid::Grid(parent), "ReportList");
        panes.MReportList = named(new grid::Grid(parent), "MReportList");
        // The large area's refresh button and totals stand on its caption bar.
        MainForm* main = MainForm::loaded();
        QWidget* bar = main ? static_cast<QWidget*>(main->MReportPic) : parent;
        panes.RepTotalsText = named(new ui::Label(bar), "RepTotalsText");
        panes.RefreshRepButt = named(new ui::Button(bar), "RefreshRepButt");
        QObject::connect(parent, &QObject::destroyed, parent, [] { panes = ResultPanes{}; });
    }
    return panes;
}

} // namespace korva
