// The main window's panes and timers as designed: their kinds, containers and first places. The
// pane layout moves and shows them once a database is open.
#include "mainwindow/MainForm.h"

#include "folderview/HtmlView.h"
#include "platform/calendar/CalendarView.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"

#include <QCalendarWidget>
#include <QProgressBar>

namespace korva {

namespace {

// The type is kept so that creating, hiding and assigning to a member fit in one expression
// without a cast. The explicit hide also matters later: Qt shows child widgets along with their
// parent unless they were hidden on purpose.
template <class T>
T* hidden(T* widget)
{
    widget->setVisible(false);
    return widget;
}

// The owner is the QObject parent and so deletes the timer. Only the name and interval are set
// here; handlers are connected elsewhere, as installWindowEvents does for UpdateTimer and
// scanTimer.
ui::Timer* timer(QObject* owner, const char* name, int milliseconds)
{
    auto* timer = new ui::Timer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(milliseconds);
    return timer;
}

} // namespace

// Containers come before their contents, since a child needs its parent pointer: RecordBarPic must
// exist before RecInfoLab. BackPic, RootsPic and element 0 of the control arrays are used here
// without being created, so they must exist beforehand. Move takes twips and setGeometry takes
// pixels. At 15 twips per pixel the grid's left edge of 250 is the 3750 of RootInfPic, and its top
// of 74 is 1110, where that bar ends (450 + 660).
void MainForm::createPanes()
{
    // The three user-button bars: 0 at the top, 1 the folder's, 2 the saved query's.
    ubBackPic(0)->Move(0, 0, 15360, 450);
    ubPic(0)->Move(0, 0, 15360, 450);
    for (int16_t bar = 1; bar <= 2; ++bar) {
        ubBackPic.Load(bar);
        ubPic.Load(bar);
    }

    MainList = child<ui::TreeView>(this, "MainList");
    MainList->setGeometry(0, 30, 250, 600);
    ui::on(MainList, &ui::TreeView::Expand, this, &MainForm::MainList_Expand);
    TreeWB = hidden(child<HtmlView>(this, "TreeWB"));
    ReportPic = hidden(child<ui::PictureBox>(this, "ReportPic"));
    for (int16_t bar = 1; bar <= 3; ++bar)
        DragPic.Load(bar);
    DragPic(0)->setVisible(false);
    FormTreePic = child<ui::Label>(this, "FormTreePic");
    FormTreePic->Move(2520, 4440, 375, 735);
    FormTreePic->setBackStyle(0);

    RootInfPic = child<ui::PictureBox>(this, "RootInfPic");
    RootInfPic->Move(3750, 450, 11600, 660);
    RecNLab = child<ui::Label>(RootInfPic, "RecNLab");
    MainGrid = child<grid::Grid>(this, "MainGrid");
    MainGrid->setGeometry(250, 74, 774, 200);
    MainGridNewButt = child<ui::Button>(this, "MainGridNewButt");
    // Placed far outside the window instead of being hidden, so it stays visible as far as Qt is
    // concerned.
    MainGridNewButt->Move(-15000, -15000, 300, 300);
    MReportPic = hidden(child<ui::PictureBox>(this, "MReportPic"));

    // BackPic is stacked from the top: record bar 0 to 330, form tabs 330 to 705, canvas from 705,
    // and a line at 4985 that is 15 high and so ends on the bottom edge at 5000. Form_Load later
    // changes BackPic's height and moves FormsSwitch.
    BackPic->Move(3750, 4500, 11600, 5000);
    MainPic = child<ui::PictureBox>(BackPic, "MainPic");
    MainPic->Move(0, 705, 11600, 4000);
    BackLinePic(1)->Move(0, 4985, 11600, 15);
    RecordBarPic = child<ui::PictureBox>(BackPic, "RecordBarPic");
    RecordBarPic->Move(0, 0, 11600, 330);
    RecInfoLab = child<ui::Label>(RecordBarPic, "RecInfoLab");
    RecRefreshLab = child<ui::Label>(RecordBarPic, "RecRefreshLab");
    RecLinkPic = hidden(child<ui::PictureBox>(RecordBarPic, "RecLinkPic"));
    FormsSwitch = child<ui::PictureBox>(BackPic, "FormsSwitch");
    FormsSwitch->Move(0, 330, 11600, 375);
    // These take an orientation in the constructor, so they are built directly and named by hand.
    HScroll1 = hidden(new ui::ScrollBar(Qt::Horizontal, BackPic));
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = hidden(new ui::ScrollBar(Qt::Vertical, BackPic));
    VScroll1->setObjectName(QStringLiteral("VScroll1"));

    // Covers the folder bar, the grid and nearly all of BackPic (450 to 9450), so it has to start
    // hidden.
    RootsPic->Move(3750, 450, 11600, 9000);
    RootsPic->setVisible(false);
    RootWB = hidden(child<HtmlView>(RootsPic, "RootWB"));
    RootChartPic->setVisible(false);
    for (int16_t label = 1; label <= 2; ++label)
        RootChartLab.Load(label);
    xCal = hidden(child<calendar::CalendarView>(RootsPic, "xCal"));
    xDates = hidden(child<QCalendarWidget>(RootsPic, "xDates"));

    NotifyPic = hidden(child<ui::PictureBox>(this, "NotifyPic"));
    ccErrPic->setVisible(false);
    // suSetCaptions writes to this second button, as it does to RootChartLab 1 and 2, so they must
    // be loaded before it runs.
    ccErrButt.Load(1);
    scanPic = hidden(child<ui::PictureBox>(this, "scanPic"));
    RTBox = hidden(child<ui::PictureBox>(this, "RTBox"));
    QPic = hidden(child<ui::PictureBox>(this, "QPic"));

    MainStatus->Move(0, 9750, 15360, 330);
    MainStatus->setAutoRedraw(true);
    StatusLab(0)->setVisible(false);
    for (int16_t label = 1; label <= 2; ++label)
        StatusLab.Load(label);

    PleaseWaitPic = hidden(child<ui::PictureBox>(this, "PleaseWaitPic"));
    // As tall as the status bar, which it covers while work is under way.
    PleaseWaitPic->Move(0, 9750, 15360, 330);
    PleaseWaitBar = child<QProgressBar>(PleaseWaitPic, "PleaseWaitBar");
    // setWaitProgress passes its percentage straight to the bar, which relies on this range.
    PleaseWaitBar->setRange(0, 100);
    PleaseWaitBar->setGeometry(4, 3, 200, 16);
    PleaseWaitText = hidden(child<ui::Label>(PleaseWaitPic, "PleaseWaitText"));
    PleaseWaitText->Move(3300, 30, 11800, 270);
    PleaseWaitText->setBackStyle(0);
}

// Must run before installWindowEvents and Form_Load, which use UpdateTimer. Intervals are in
// milliseconds.
void MainForm::createTimers()
{
    SecTimer = timer(this, "SecTimer", 1000);
    pvTimer = timer(this, "pvTimer", 10);
    RootHTMLTimer = timer(this, "RootHTMLTimer", 50);
    PopupClickTimer = timer(this, "PopupClickTimer", 10);
    // TreeSelectDelay is counted in ticks of this timer, so a delay of 4 lasts about 200 ms;
    // changing the interval changes that delay too.
    animTimer = timer(this, "animTimer", 50);
    TimersTimer = timer(this, "TimersTimer", 500);
    UpdateTimer = timer(this, "UpdateTimer", 200);
    netProcessBufferTimer = timer(this, "netProcessBufferTimer", 1);
    scanTimer = timer(this, "scanTimer", 100);
}

} // namespace korva
