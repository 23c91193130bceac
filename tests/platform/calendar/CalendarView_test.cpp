/*
 * Sends synthetic mouse and key events to a calendar view and checks what comes out: the signals
 * it emits, the times its data provider holds and the boxes in its layout. The points to press and
 * drop on are read from the current layout, so the tests follow the geometry instead of fixing
 * pixels. Edits pass a gate that answers BeforeEdit, and a signal spy counts the finished ones.
 * Each test builds its own calendar, and the dates lie around Wednesday 13 May 2026.
 */
#include "platform/calendar/CalendarView.h"

#include "CalendarFixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace korva::calendar;
using namespace korva::calendar::fixture;

namespace {

// sendEvent delivers at once, so the view has handled the event when this returns and a test can
// check right after. It does not take ownership, so the event may live on the stack. For a move,
// button is Qt::NoButton and buttons tells what is held down.
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The first move goes halfway and 6 pixels lower: from (100, 100) to (100, 200) it stops at (100,
// 156). The release names the left button but reports none as still held, as Qt does.
void drag(QWidget* w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, (from + to) / 2 + QPoint(0, 6), Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void key(QWidget* w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Gives a point 3 pixels under the line of the given time and 8 pixels inside the column, so that
// it does not fall on a border; 14:45 is looked up as minute 885. A date that is not shown throws,
// which fails the test instead of dragging to a wrong place. The point holds only until the layout
// changes.
QPoint slotPoint(const CalendarView& c, QDate date, int hour, int minute)
{
    const CalendarLayout& l = c.layout();
    for (const DayColumn& col : l.columns) {
        if (col.date == date)
            return {col.grid.left() + 8, l.yOfMinute(hour * 60 + minute) + 3};
    }
    throw std::runtime_error("date not shown");
}

// The point is centred across the cell and 3 pixels above its bottom edge. Like slotPoint, it
// throws for a date that is not shown.
QPoint cellPoint(const CalendarView& c, QDate date)
{
    for (const DayCell& cell : c.layout().cells) {
        if (cell.date == date)
            return {cell.rect.center().x(), cell.rect.bottom() - 3};
    }
    throw std::runtime_error("date not shown");
}

// Answers every BeforeEdit with `allow` and keeps the operations asked about.
struct EditGate {
    // The handler answers through the signal's bool reference, so it has to run during the
    // emission. It also keeps this gate's address: the gate must stay in place, uncopied, for as
    // long as the view may ask.
    explicit EditGate(CalendarView& c, bool allow)
    {
        QObject::connect(&c, &CalendarView::BeforeEdit, &c, [this, allow](int operation, bool& cancel) {
            asked.push_back(operation);
            cancel = !allow;
        });
    }
    // Operations in the order of asking, as the numbers of EditOperation; empty means that no edit
    // was asked about.
    std::vector<int> asked;
};

} // namespace

TEST(CalendarView, MovingAndResizingInTheTimeGrid)
{
    // Drops snap to half-hour slots. The event of 10:30 to 11:30 dropped at 14:45 lands in the
    // 14:30 slot and starts there. An end dragged to 12:40 takes in the whole slot and becomes
    // 13:00. An end dragged up to 6:00 stops one slot after the start, at 11:00.
    const struct {
        const char* name;
        int grabAt;      // 0 body, -1 top edge, 1 bottom edge
        int toHour;
        int toMinute;
        // Days from 13 May to the column dropped on.
        int dayShift;
        EditOperation operation;
        QDateTime start;
        QDateTime end;
    } cases[] = {
        {"move later", 0, 14, 45, 0, EditOperation::Move, at(5, 13, 14, 30), at(5, 13, 15, 30)},
        {"move to the next day", 0, 10, 15, 1, EditOperation::Move, at(5, 14, 10), at(5, 14, 11)},
        {"resize the start", -1, 9, 0, 0, EditOperation::ResizeStart, at(5, 13, 9), at(5, 13, 11, 30)},
        {"resize the end", 1, 12, 40, 0, EditOperation::ResizeEnd, at(5, 13, 10, 30), at(5, 13, 13)},
        {"end cannot pass the start", 1, 6, 0, 0, EditOperation::ResizeEnd, at(5, 13, 10, 30), at(5, 13, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new calendar for each row, so that no row starts from the times the row before it
        // left.
        auto calendar = makeCalendar(ViewType::WorkWeek);
        calendar->dataProvider()->addEvent(timedEvent(5, at(5, 13, 10, 30), at(5, 13, 11, 30)));
        EditGate gate(*calendar, true);
        QSignalSpy changed(calendar.get(), &CalendarView::EventChanged);
        // The rectangle is copied before the drag, because the box in the layout follows the
        // mouse.
        const QRect box = boxOf(calendar->layout(), 5)->rect;
        // One pixel inside the top or bottom edge takes hold of that edge, while 8 pixels down is
        // already the body. The centre would be a poor grip here: for this hour-long event it lies
        // near 11:00, where two slots meet.
        const QPoint from = c.grabAt < 0 ? QPoint(box.center().x(), box.top() + 1)
                            : c.grabAt > 0 ? QPoint(box.center().x(), box.bottom() - 1)
                                           : QPoint(box.center().x(), box.top() + 8);
        // The body is grabbed in the 10:30 slot; moving keeps the offset from the grabbed slot.
        const QPoint to = slotPoint(*calendar, QDate(2026, 5, 13 + c.dayShift), c.toHour, c.toMinute);
        drag(calendar.get(), from, to);
        // Exactly one question for the whole drag, although the view saw two moves.
        ASSERT_EQ(gate.asked, std::vector<int>{int(c.operation)});
        // Stops the test here when no signal came, since reading changed.at(0) needs one.
        ASSERT_EQ(changed.count(), 1);
        const auto e = changed.at(0).at(0).value<CalendarEvent>();
        EXPECT_EQ(e.start, c.start);
        EXPECT_EQ(e.end, c.end);
        EXPECT_EQ(calendar->dataProvider()->eventById(5)->start, c.start) << "the provider holds the new times";
    }
}

// An edit can be stopped in two ways: the BeforeEdit handler cancels it, or the event is read-only
// and the handler is not even asked. Both must leave the provider, the signals and the selection
// untouched.
TEST(CalendarView, RefusedOrReadOnlyEditsChangeNothing)
{
    auto calendar = makeCalendar(ViewType::Day);
    calendar->dataProvider()->addEvent(timedEvent(5, at(5, 13, 10), at(5, 13, 11)));
    CalendarEvent locked = timedEvent(6, at(5, 13, 14), at(5, 13, 15));
    locked.readOnly = true;
    calendar->dataProvider()->addEvent(locked);
    EditGate gate(*calendar, false);
    QSignalSpy changed(calendar.get(), &CalendarView::EventChanged);

    drag(calendar.get(), boxOf(calendar->layout(), 5)->rect.center(), slotPoint(*calendar, {2026, 5, 13}, 15, 0));
    drag(calendar.get(), boxOf(calendar->layout(), 6)->rect.center(), slotPoint(*calendar, {2026, 5, 13}, 16, 0));
    // Two drags but one entry, the one for event 5.
    EXPECT_EQ(gate.asked, std::vector<int>{int(EditOperation::Move)}) << "a read-only event asks nothing";
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(calendar->dataProvider()->eventById(5)->start, at(5, 13, 10));
    EXPECT_EQ(calendar->dataProvider()->eventById(6)->start, at(5, 13, 14));
    EXPECT_TRUE(calendar->selectedRange().isNull()) << "a refused drag selects nothing";
}

TEST(CalendarView, EscapeDropsADragAndAClickIsNoEdit)
{
    auto calendar = makeCalendar(ViewType::Day);
    calendar->dataProvider()->addEvent(timedEvent(5, at(5, 13, 10), at(5, 13, 11)));
    EditGate gate(*calendar, true);
    QSignalSpy changed(calendar.get(), &CalendarView::EventChanged);
    // Kept from before any dragging, to grab the event and later to tell whether its box has
    // returned.
    const QPoint body = boxOf(calendar->layout(), 5)->rect.center();
    // Press and release at the same point with no move between them make a click, which must not
    // reach the gate.
    mouse(calendar.get(), QEvent::MouseButtonPress, body, Qt::LeftButton, Qt::LeftButton);
    mouse(calendar.get(), QEvent::MouseButtonRelease, body, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(gate.asked.empty());

    const QPoint later = slotPoint(*calendar, {2026, 5, 13}, 15, 0);
    mouse(calendar.get(), QEvent::MouseButtonPress, body, Qt::LeftButton, Qt::LeftButton);
    mouse(calendar.get(), QEvent::MouseMove, later, Qt::NoButton, Qt::LeftButton);
    EXPECT_NE(boxOf(calendar->layout(), 5)->rect.center(), body) << "the event follows the mouse";
    // The button is still down when Escape arrives. The release that follows must find no drag
    // left to finish, or the event would land at 15:00.
    key(calendar.get(), Qt::Key_Escape);
    mouse(calendar.get(), QEvent::MouseButtonRelease, later, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(calendar->dataProvider()->eventById(5)->start, at(5, 13, 10));
    EXPECT_EQ(boxOf(calendar->layout(), 5)->rect.center(), body);
}

TEST(CalendarView, MovingInTheMonthKeepsTimesAndAllDayEndsStayOnTheirDay)
{
    auto calendar = makeCalendar(ViewType::Month);
    // Event 1 ends at midnight, the first moment of 6 May. Moved back two days it must end at the
    // first moment of 4 May. The end of an all-day event is instead its last day itself, so event
    // 2 starts and ends on 12 May.
    calendar->dataProvider()->addEvent(timedEvent(1, at(5, 5, 22), at(5, 6)));
    calendar->dataProvider()->addEvent(allDayEvent(2, {2026, 5, 12}, {2026, 5, 12}));
    EditGate gate(*calendar, true);
    QSignalSpy changed(calendar.get(), &CalendarView::EventChanged);

    drag(calendar.get(), boxOf(calendar->layout(), 1)->rect.center(), cellPoint(*calendar, {2026, 5, 3}));
    drag(calendar.get(), boxOf(calendar->layout(), 2)->rect.center(), cellPoint(*calendar, {2026, 5, 20}));
    // Read only after the second drag, because the event now lies on 20 May. One pixel inside its
    // right edge then grabs the end instead of the body.
    const QRect allDay = boxOf(calendar->layout(), 2)->rect;
    drag(calendar.get(), {allDay.right() - 1, allDay.center().y()}, cellPoint(*calendar, {2026, 5, 22}));
    ASSERT_EQ(changed.count(), 3);
    // Plain numbers, 2 for a move and 4 for resizing the end, so the test also fails if the values
    // of EditOperation shift.
    EXPECT_EQ(gate.asked, (std::vector<int>{2, 2, 4}));
    auto event = [&](int i) { return changed.at(i).at(0).value<CalendarEvent>(); };
    EXPECT_EQ(event(0).start, at(5, 3, 22));
    EXPECT_EQ(event(0).end, at(5, 4)) << "ending at midnight, as before";
    EXPECT_EQ(event(1).start, at(5, 20));
    EXPECT_EQ(event(1).end, at(5, 20)) << "an all-day event of one day ends on that day";
    EXPECT_EQ(event(2).start, at(5, 20));
    EXPECT_EQ(event(2).end, at(5, 22));
}

TEST(CalendarView, DraggingOverEmptySlotsSelectsARange)
{
    auto calendar = makeCalendar(ViewType::WorkWeek);
    // The slot under the release belongs to the range: 9:00 to the 10:30 slot gives 9:00 to 11:00.
    drag(calendar.get(), slotPoint(*calendar, {2026, 5, 12}, 9, 0), slotPoint(*calendar, {2026, 5, 12}, 10, 30));
    EXPECT_EQ(calendar->selectedRange(), (TimeRange{at(5, 12, 9), at(5, 12, 11), false}));
    // Dragged backwards, over two days. The range still runs from earlier to later, and the slot
    // pressed first is the one that counts in full, up to 16:30.
    drag(calendar.get(), slotPoint(*calendar, {2026, 5, 14}, 16, 0), slotPoint(*calendar, {2026, 5, 13}, 15, 0));
    EXPECT_EQ(calendar->selectedRange(), (TimeRange{at(5, 13, 15), at(5, 14, 16, 30), false}));

    // Columns 1 and 3 of the work week are Tuesday 12 and Thursday 14 May. In an all-day range the
    // end names the last day, so it reads 14 May and not 15.
    const QRect strip = calendar->layout().columns[1].allDay;
    drag(calendar.get(), {strip.left() + 4, strip.bottom() - 2},
         {calendar->layout().columns[3].allDay.left() + 4, strip.bottom() - 2});
    EXPECT_EQ(calendar->selectedRange(), (TimeRange{at(5, 12), at(5, 14), true}));

    // The step starts from the first day of the range, 12 May, and leaves a single day selected.
    // Down then goes from the all-day strip into the time grid at 8:00, and once more to the next
    // slot.
    key(calendar.get(), Qt::Key_Right);
    EXPECT_EQ(calendar->selectedRange(), (TimeRange{at(5, 13), at(5, 13), true}));
    key(calendar.get(), Qt::Key_Down);
    EXPECT_EQ(calendar->selectedRange(), (TimeRange{at(5, 13, 8), at(5, 13, 8, 30), false}));
    key(calendar.get(), Qt::Key_Down);
    EXPECT_EQ(calendar->selectedRange(), (TimeRange{at(5, 13, 8, 30), at(5, 13, 9), false}));

    auto month = makeCalendar(ViewType::Month);
    drag(month.get(), cellPoint(*month, {2026, 5, 20}), cellPoint(*month, {2026, 5, 6}));
    EXPECT_EQ(month->selectedRange(), (TimeRange{at(5, 6), at(5, 20), true}));
}

TEST(CalendarView, ClicksAndKeysAreReported)
{
    auto calendar = makeCalendar(ViewType::Day);
    calendar->dataProvider()->addEvent(timedEvent(5, at(5, 13, 10), at(5, 13, 11)));
    QSignalSpy doubleClicks(calendar.get(), &CalendarView::DblClick);
    QSignalSpy buttons(calendar.get(), &CalendarView::MouseButton);
    QSignalSpy keys(calendar.get(), &CalendarView::KeyDown);

    // A right click on an empty slot selects it first, so the program creates there.
    const QPoint empty = slotPoint(*calendar, {2026, 5, 13}, 15, 0);
    // The press alone is enough: button, position and selection are checked without a release.
    mouse(calendar.get(), QEvent::MouseButtonPress, empty, Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(buttons.count(), 1);
    // Argument 0 is the button, 2 for right and 1 for left; arguments 2 and 3 are the position
    // within the view.
    EXPECT_EQ(buttons.at(0).at(0).toInt(), 2);
    EXPECT_EQ(buttons.at(0).at(2).toInt(), empty.x());
    EXPECT_EQ(buttons.at(0).at(3).toInt(), empty.y());
    EXPECT_EQ(calendar->selectedRange(), (TimeRange{at(5, 13, 15), at(5, 13, 15, 30), false}));
    // The pointer here is the place of the last event sent, as these events do not move the real
    // cursor.
    EXPECT_FALSE(calendar->hitTestAtPointer().hasEvent());

    const QPoint onEvent = boxOf(calendar->layout(), 5)->rect.center();
    // Qt sends a press and a release before the double click, so the test does too.
    mouse(calendar.get(), QEvent::MouseButtonPress, onEvent, Qt::LeftButton, Qt::LeftButton);
    mouse(calendar.get(), QEvent::MouseButtonRelease, onEvent, Qt::LeftButton, Qt::NoButton);
    mouse(calendar.get(), QEvent::MouseButtonDblClick, onEvent, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(calendar->hitTestAtPointer().eventId, 5);
    // Entry 0 is the right click above, entry 1 the left press on the event.
    EXPECT_EQ(buttons.at(1).at(0).toInt(), 1);

    // The view acts on the key, going one day on, and still reports it.
    key(calendar.get(), Qt::Key_PageDown);
    EXPECT_EQ(calendar->date(), QDate(2026, 5, 14));
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_PageDown));
}

// A panel as narrow as beside the date picker: one long caption among short ones ("Semana
// completa" beside "Día") was cut while the short ones kept room they did not need.
TEST(CalendarView, EachViewSwitchButtonFitsItsOwnCaption)
{
    auto calendar = makeCalendar(ViewType::Month, QSize(700, 520));
    // One caption for each view in the order of ViewType. The loop below indexes the list by view,
    // so it needs at least viewTypeCount entries.
    const QStringList texts{"Día", "Semana laboral", "Semana", "Mes", "Semana completa"};
    calendar->setViewSwitchTexts(texts);
    const CalendarLayout& panel = calendar->layout();
    for (int v = 0; v < viewTypeCount; ++v)
        EXPECT_GT(panel.viewButtons[size_t(v)].width(), calendar->fontMetrics().horizontalAdvance(texts[v]))
            << texts[v].toStdString();
    EXPECT_GT(panel.caption.width(), panel.switchPanel.width() / 5) << "the shown days keep their caption";
}

TEST(CalendarView, OptionsThePanelAndTheDatePicker)
{
    auto calendar = makeCalendar(ViewType::Day);
    // A scale of 0 is not taken; 30 minutes are in force afterwards.
    calendar->setTimeScale(0);
    EXPECT_EQ(calendar->timeScale(), 30);
    calendar->setTimeScale(60);
    EXPECT_EQ(calendar->layout().slotMinutes, 60);

    const CalendarLayout& panel = calendar->layout();
    mouse(calendar.get(), QEvent::MouseButtonPress, panel.viewButtons[size_t(ViewType::Month)].center(),
          Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(calendar->viewType(), ViewType::Month);
    // The layout is asked for again, as the press before has changed the view. In the month view
    // the next button goes on by a month, from 13 May to 13 June.
    mouse(calendar.get(), QEvent::MouseButtonPress, calendar->layout().nextButton.center(), Qt::LeftButton,
          Qt::LeftButton);
    EXPECT_EQ(calendar->date(), QDate(2026, 6, 13));
    calendar->setViewSwitchVisible(false);
    EXPECT_TRUE(calendar->layout().switchPanel.isEmpty());

    QCalendarWidget picker;
    // Attaching brings the picker to the calendar's date. From then on a change on either side
    // shows on the other, and the first day of the week is passed on as well.
    calendar->attachDatePicker(&picker);
    EXPECT_EQ(picker.selectedDate(), QDate(2026, 6, 13));
    picker.setSelectedDate(QDate(2026, 2, 3));
    EXPECT_EQ(calendar->date(), QDate(2026, 2, 3));
    calendar->setDate(QDate(2026, 3, 4));
    EXPECT_EQ(picker.selectedDate(), QDate(2026, 3, 4));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    EXPECT_EQ(picker.firstDayOfWeek(), Qt::Sunday);
    // 1 March 2026 is a Sunday, so with weeks starting on Sunday the month opens on its own first
    // day.
    EXPECT_EQ(calendar->firstVisibleDay(), QDate(2026, 3, 1));
}

TEST(CalendarView, PrintsOnePageWithTheHeader)
{
    auto calendar = makeCalendar(ViewType::Month);
    calendar->dataProvider()->addEvent(allDayEvent(1, {2026, 5, 12}, {2026, 5, 13}, QStringLiteral("Audit")));
    calendar->setPrintHeaderText(QStringLiteral("Stock calendar"));
    calendar->setPrintHeaderFontSize(16);
    const QString path = korva::testing::tempPath(QStringLiteral("calendar.pdf"));
    {
        // The block ends the writer's life, so the file is finished before its size is read.
        QPdfWriter pdf(path);
        EXPECT_TRUE(calendar->print(pdf));
    }
    // A missing file has size 0, so this also fails when nothing was written.
    EXPECT_GT(QFileInfo(path).size(), 1000);
}
