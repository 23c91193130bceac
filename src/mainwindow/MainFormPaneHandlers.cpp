// The main window's handling of its panes: the split bars and the tree grip, the View menu's
// switches, clicks and drops on the record form's background, the tab strip, the canvas scroll
// bar and record navigation.
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "folderview/MainLayout.h"
#include "folderview/ResultPlaces.h"
#include "forms/CanvasArrange.h"
#include "forms/FormTabs.h"
#include "forms/MainRecord.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordDrops.h"
#include "mainwindow/RecordNavigation.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "store/StoreState.h"

#include <QDropEvent>
#include <QMimeData>
#include <cmath>

namespace korva {

namespace {

// A bit in the button mask. The move handlers test it with &, so a drag goes on while other
// buttons are held too; FormsSwitch_MouseDown compares the whole value and so takes the left
// button alone.
constexpr int16_t leftButton = 1;

// Data dropped on the record form's background goes to the common drop handling.
class RecordDropTarget final : public QObject {
public:
    // The target becomes the parent, so the filter is deleted with its widget and the caller need
    // not keep the pointer.
    explicit RecordDropTarget(QWidget* target)
        : QObject(target)
    {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // Qt sends a widget no drop unless the drag was accepted on entering. The cast holds
            // for both cases because the enter and move events derive from QDropEvent. Every kind
            // of data is accepted at this stage; the data are first looked at on the drop.
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // The data belong to the drag, not to this filter, so qeOleDrop must be done with them
            // before the event returns.
            if (const QMimeData* data = drop->mimeData())
                ui::runGuarded(QStringLiteral("MainForm.BackPic_OLEDragDrop"),
                    [data] { qeOleDrop(*data, false, QString()); });
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

// The controls and the members of mnuView2 have to exist before this runs: they are used without
// null tests, and SetViewMenu at the end indexes the menu up to member 6.
void MainForm::installPaneHandlers()
{
    mnuView2.on(&ui::Menu::Click, this, &MainForm::mnuView2_Click);
    for (int16_t bar = 0; bar <= 3; ++bar) {
        ui::Label* label = DragPic(bar);
        // Bars 0 and 2 are dragged up and down, bars 1 and 3 left and right.
        label->setCursor(bar == 0 || bar == 2 ? Qt::SizeVerCursor : Qt::SizeHorCursor);
        // The bars lie behind the panes, as windowless labels do: only the gaps show them.
        label->lower();
        ui::ControlEvents* events = label->events();
        // The events do not say which bar they come from, so each lambda carries its index. It is
        // captured by value because the loop variable is gone by the time a handler runs.
        ui::on(events, &ui::ControlEvents::MouseDown, this,
            [bar](MainForm* form, int16_t b, int16_t s, double x, double y) { form->DragPic_MouseDown(bar, b, s, x, y); });
        ui::on(events, &ui::ControlEvents::MouseMove, this,
            [bar](MainForm* form, int16_t b, int16_t s, double x, double y) { form->DragPic_MouseMove(bar, b, s, x, y); });
        ui::on(events, &ui::ControlEvents::MouseUp, this,
            [bar](MainForm* form, int16_t b, int16_t s, double x, double y) { form->DragPic_MouseUp(bar, b, s, x, y); });
    }
    FormTreePic->setCursor(Qt::SizeHorCursor);
    FormTreePic->lower();
    ui::on(FormTreePic->events(), &ui::ControlEvents::MouseDown, this, &MainForm::FormTreePic_MouseDown);
    ui::on(FormTreePic->events(), &ui::ControlEvents::MouseMove, this, &MainForm::FormTreePic_MouseMove);
    ui::on(FormTreePic->events(), &ui::ControlEvents::MouseUp, this, &MainForm::FormTreePic_MouseUp);

    ui::on(BackPic, &ui::PictureBox::Click, this, &MainForm::BackPic_Click);
    ui::on(MainPic, &ui::PictureBox::Click, this, &MainForm::BackPic_Click);
    ui::on(RecordBarPic, &ui::PictureBox::Click, this, &MainForm::BackPic_Click);
    // The casts give the list one element type, which the compiler could not deduce from different
    // control classes.
    for (QWidget* target : {static_cast<QWidget*>(BackPic), static_cast<QWidget*>(MainPic),
             static_cast<QWidget*>(FormsSwitch), static_cast<QWidget*>(RecordBarPic),
             static_cast<QWidget*>(RecInfoLab)})
        new RecordDropTarget(target);
    FormsSwitch->setMouseTracking(true); // the hot tab follows the pointer with no button held
    ui::on(FormsSwitch->events(), &ui::ControlEvents::MouseDown, this, &MainForm::FormsSwitch_MouseDown);
    ui::on(FormsSwitch->events(), &ui::ControlEvents::MouseMove, this, &MainForm::FormsSwitch_MouseMove);
    ui::on(HScroll1, &ui::ScrollBar::Change, this, &MainForm::HScroll1_Change);
    // Change and Scroll share a handler, so the canvas follows the thumb during a drag as well as
    // after a finished change.
    ui::on(HScroll1, &ui::ScrollBar::Scroll, this, &MainForm::HScroll1_Change);
    ui::on(RecRefreshLab, &ui::Label::Click, this, &MainForm::RecRefreshLab_Click);
    // The panes are flat: the bars draw their own frames and the panes meet edge to edge.
    for (ui::PictureBox* pane : {BackPic, RecordBarPic, FormsSwitch, MainPic, RootInfPic, ReportPic, MReportPic,
             RootsPic, MainStatus, PleaseWaitPic, ccErrPic})
        pane->setBorderStyle(0);
    // The count stands right-aligned on the folder's bar, in the bar's colour.
    RecNLab->setAutoSize(true);
    RecNLab->setBackStyle(0);
    SetViewMenu();
}

// Copies the stored switches to the menu and changes none of them. Member 2, the query results,
// gets no check mark here.
void MainForm::SetViewMenu()
{
    mnuView2(0)->setChecked(gStoreState.showFolderList);
    mnuView2(1)->setChecked(gStoreState.showRecordList);
    mnuView2(3)->setChecked(gProgram.showStatusBar);
    mnuView2(4)->setChecked(gStoreState.showToolbar);
    mnuView2(6)->setEnabled(gStoreState.showRecordList);
}

void MainForm::mnuView2_Click(int16_t Index)
{
    switch (Index) {
    case 0:
        gStoreState.showFolderList = !gStoreState.showFolderList;
        break;
    case 1:
        gStoreState.showRecordList = !gStoreState.showRecordList;
        break;
    // Unlike the other cases this one writes no flag itself: it passes the opposite of the present
    // state to frSetReport.
    case 2:
        frSetReport(!gStoreState.showResultPane, false);
        break;
    case 3:
        gProgram.showStatusBar = !gProgram.showStatusBar;
        MainStatus->setVisible(gProgram.showStatusBar);
        break;
    case 4:
        gStoreState.showToolbar = !gStoreState.showToolbar;
        break;
    default:
        // Members without a case, such as the separator at 5, leave before the menu and the layout
        // are refreshed.
        return;
    }
    SetViewMenu();
    frRearrangeMainWindow(0);
}

void MainForm::DragPic_MouseDown(int16_t Index, int16_t, int16_t, double X, double Y)
{
    beginSplitDrag(m_splitDrag, Index, X, Y);
}

void MainForm::DragPic_MouseMove(int16_t Index, int16_t Button, int16_t, double X, double Y)
{
    // A false result means that this move changes nothing, so the costly layout below is skipped.
    if (!moveSplitDrag(m_splitDrag, Index, X, Y, (Button & leftButton) != 0, secondsSinceMidnight()))
        return;
    frLayoutMainWindow(-1);
    frArrangeCanvas(this, false);
}

void MainForm::DragPic_MouseUp(int16_t, int16_t, int16_t, double, double)
{
    endSplitDrag(m_splitDrag);
    frLayoutMainWindow(0);
    frArrangeCanvas(this, false);
}

// Keeps the pointer position and pane width of the press. Each move works from these two, not from
// the previous move, so rounding errors do not add up.
void MainForm::FormTreePic_MouseDown(int16_t, int16_t, double X, double)
{
    TreeGripDragging = true;
    m_gripPressX = X;
    m_gripStartWidth = MainList->Width();
}

void MainForm::FormTreePic_MouseMove(int16_t Button, int16_t, double X, double)
{
    // The flag ignores moves whose press was not on the grip; the button test stops the resizing
    // if the release was never reported.
    if (!(Button & leftButton) || !TreeGripDragging)
        return;
    // Pressed at X 3 with the pane 200 wide, a pointer at X 43 asks for 200 + (43 - 3) = 240.
    // treeGripWidth weighs that against the window width, and a negative answer leaves the pane as
    // it is.
    const int32_t width = treeGripWidth(m_gripStartWidth + (X - m_gripPressX), Width());
    if (width < 0)
        return;
    gDatabase.head.FolderPaneWidth = width;
    frLayoutMainWindow(-1);
    frArrangeCanvas(this, false);
}

void MainForm::FormTreePic_MouseUp(int16_t, int16_t, double, double)
{
    // Stores the width the list really has after the layout, rounded to the nearest whole number,
    // so 239.6 becomes 240. A press and release without a move stores it too.
    gDatabase.head.FolderPaneWidth = int32_t(std::lround(MainList->Width()));
    frRearrangeMainWindow(0);
    // Cleared last, so code run by the rearranging still sees the drag as under way.
    TreeGripDragging = false;
}

void MainForm::BackPic_Click() { frSaveMainRecord(true, true); }

// The strip draws in pixels, so the pointer comes in pixels.
void MainForm::FormsSwitch_MouseDown(int16_t Button, int16_t, double X, double Y)
{
    // The last argument tells a press from mere hovering, for which FormsSwitch_MouseMove passes
    // false. The casts drop the fraction: 17.9 becomes 17.
    if (Button == leftButton)
        pvFormTabsHover(this, gDatabase.curRecord, int32_t(X), int32_t(Y), true);
}

void MainForm::FormsSwitch_MouseMove(int16_t, int16_t, double X, double Y)
{
    pvFormTabsHover(this, gDatabase.curRecord, int32_t(X), int32_t(Y), false);
}

void MainForm::HScroll1_Change() { frMainScrollChanged(); }

// Sets the current record again by its Id. UpdateFormRecord does the same but passes true for the
// second and fourth arguments.
void MainForm::RecRefreshLab_Click() { frSetRecord(gDatabase.curRecord.Id, false, false, false); }

void MainForm::UpdateFormRecord() { frSetRecord(gDatabase.curRecord.Id, true, false, true); }

void MainForm::frNavRecords(int16_t direction)
{
    // Only 0 to 3 are taken as a RecordStep; other numbers are ignored before the cast.
    if (direction < 0 || direction > 3)
        return;
    const auto step = RecordStep(direction);
    grid::Grid* results = resultPanes().MReportList;
    // The result list takes the step when it exists and is not hidden, otherwise the folder's
    // records do. isHidden() asks about the grid itself, so a hidden parent alone does not send
    // the step to the folder.
    if (results && !results->isHidden())
        stepResultRows(*results, step);
    else
        stepFolderRecords(step);
}

} // namespace korva
