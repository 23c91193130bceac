/*
 * Checks the calendar's geometry without a window: a set of options and a list of events go into
 * layoutCalendar, and the tests compare the returned columns, cells, boxes and buttons, or pass
 * the layout on to hitTest with a point. Options start from one fixed date and size, and a test
 * changes just what it is about. Expected positions are mostly taken from other parts of the same
 * layout, such as yOfMinute or a column's rectangle, so few pixel values are written out. QRect's
 * right and bottom are the last pixels inside, which explains the many steps of one.
 */
#include "platform/calendar/CalendarLayout.h"

#include "CalendarFixture.h"

#include <gtest/gtest.h>

using namespace korva::calendar;
using namespace korva::calendar::fixture;

namespace {

LayoutOptions options(ViewType view, Qt::DayOfWeek firstDay = Qt::Monday)
{
    LayoutOptions o;
    o.view = view;
    o.date = QDate(2026, 5, 13); // a Wednesday
    o.firstDayOfWeek = firstDay;
    o.size = QSize(760, 520);
    o.slotMinutes = 30;
    o.lineHeight = 16;
    return o;
}

// Throws when the date has no column, because a reference has to be returned. The test framework
// reports the exception as a failure of the test. The reference points into the layout passed in.
const DayColumn& columnOf(const CalendarLayout& l, QDate date)
{
    for (const DayColumn& c : l.columns) {
        if (c.date == date)
            return c;
    }
    throw std::runtime_error("no column for the date");
}

} // namespace

TEST(CalendarLayout, DaysOfEachView)
{
    // The work week stays Monday to Friday whatever the first day is; with Saturday first, the
    // week of 9 to 15 May still contains 11 to 15. The month view fills whole weeks: from Monday,
    // 27 April to 31 May is 5 rows or 35 cells, but from Sunday, 31 May opens a sixth row and
    // makes it 42.
    const struct {
        ViewType view;
        Qt::DayOfWeek firstDay;
        QDate first;
        QDate last;
        size_t columns;
        size_t cells;
    } cases[] = {
        {ViewType::Day, Qt::Monday, {2026, 5, 13}, {2026, 5, 13}, 1, 0},
        {ViewType::WorkWeek, Qt::Monday, {2026, 5, 11}, {2026, 5, 15}, 5, 0},
        {ViewType::WorkWeek, Qt::Sunday, {2026, 5, 11}, {2026, 5, 15}, 5, 0},
        {ViewType::WorkWeek, Qt::Saturday, {2026, 5, 11}, {2026, 5, 15}, 5, 0},
        {ViewType::FullWeek, Qt::Monday, {2026, 5, 11}, {2026, 5, 17}, 7, 0},
        {ViewType::FullWeek, Qt::Sunday, {2026, 5, 10}, {2026, 5, 16}, 7, 0},
        {ViewType::Week, Qt::Monday, {2026, 5, 11}, {2026, 5, 17}, 0, 7},
        {ViewType::Month, Qt::Monday, {2026, 4, 27}, {2026, 5, 31}, 0, 35},
        {ViewType::Month, Qt::Sunday, {2026, 4, 26}, {2026, 6, 6}, 0, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "view " << int(c.view) << ", first day " << c.firstDay);
        const CalendarLayout l = layoutCalendar(options(c.view, c.firstDay), {});
        EXPECT_EQ(l.firstDay, c.first);
        EXPECT_EQ(l.lastDay, c.last);
        ASSERT_EQ(l.columns.size(), c.columns);
        ASSERT_EQ(l.cells.size(), c.cells);
        // A view has either day columns with a time grid or day cells, so the other list is empty
        // and its front() must not be called.
        if (c.columns > 0) {
            EXPECT_EQ(l.columns.front().date, c.first);
            EXPECT_EQ(l.columns.back().date, c.last);
            EXPECT_EQ(l.columns.back().header.right() + 1, l.timeArea.right() + 1);
            EXPECT_GT(l.timeArea.height(), 0);
        } else {
            EXPECT_EQ(l.cells.front().date, c.first);
            EXPECT_EQ(l.cells.back().date, c.last);
        }
    }
}

TEST(CalendarLayout, TimeScaleSetsSlotsAndTheViewSwitchPanelTakesTheTop)
{
    for (int scale : {10, 15, 30, 60}) {
        SCOPED_TRACE(scale);
        LayoutOptions o = options(ViewType::Day);
        o.slotMinutes = scale;
        const CalendarLayout l = layoutCalendar(o, {});
        // A scale of 15 gives 96 slots a day and 4 an hour. Each scale tested divides 60, so the
        // integer divisions are exact.
        EXPECT_EQ(l.contentHeight, 24 * 60 / scale * l.slotHeight);
        EXPECT_EQ(l.yOfMinute(60) - l.yOfMinute(0), 60 / scale * l.slotHeight);
        EXPECT_GT(l.columns[0].header.top(), l.switchPanel.bottom());
    }
    LayoutOptions hidden = options(ViewType::Day);
    hidden.viewSwitchVisible = false;
    const CalendarLayout l = layoutCalendar(hidden, {});
    EXPECT_TRUE(l.switchPanel.isEmpty());
    // With no panel the day headers move up to the top edge.
    EXPECT_EQ(l.columns[0].header.top(), 0);

    LayoutOptions scrolled = options(ViewType::Day);
    // Far more than a day's height at this scale, so the layout has to reduce it to maxScroll.
    scrolled.scroll = 100000;
    const CalendarLayout s = layoutCalendar(scrolled, {});
    EXPECT_EQ(s.scroll, s.maxScroll()) << "the scroll stops at the end of the day";
    // yOfMinute includes the scroll. At the largest scroll, minute 1440 falls one pixel below the
    // time area, so the last slot is fully in sight.
    EXPECT_EQ(s.yOfMinute(24 * 60), s.timeArea.bottom() + 1);
}

// Captions of another language may be longer than half the panel leaves the buttons: they widen
// to fit, but the caption of the shown days keeps a third of the room.
TEST(CalendarLayout, LongViewSwitchCaptionsWidenTheButtonsWhileTheCaptionKeepsRoom)
{
    LayoutOptions o = options(ViewType::Month);
    const int plain = layoutCalendar(o, {}).viewButtons[0].width();
    // The usual button width is now used as the width of the text. The buttons must grow to that
    // plus 10 pixels, which shows that they follow their captions.
    o.switchTextWidths.fill(plain);
    const CalendarLayout fits = layoutCalendar(o, {});
    for (const QRect& button : fits.viewButtons)
        EXPECT_EQ(button.width(), plain + 10);
    o.switchTextWidths.fill(300);
    const CalendarLayout wide = layoutCalendar(o, {});
    // The room right of the Next button is shared by the caption and the view buttons. Captions of
    // 300 pixels ask for more than that, so the buttons together are held to two thirds of it and
    // the caption keeps a third, less 16 pixels.
    const int room = wide.switchPanel.width() - wide.nextButton.right() - 12;
    EXPECT_LE(wide.viewButtons[0].width() * viewTypeCount, 2 * room / 3);
    EXPECT_GE(wide.caption.width(), room / 3 - 16);
}

TEST(CalendarLayout, OverlappingEventsShareTheirDayInLanes)
{
    // Event 2 overlaps both 1 and 3, but 1 ends at 11:00 just as 3 starts. Two lanes are therefore
    // enough: 1 and 3 share one, 2 has the other. Event 4 touches none of them and is not narrowed
    // by their lanes.
    const std::vector<CalendarEvent> events{
        timedEvent(1, at(5, 13, 9), at(5, 13, 11)),
        timedEvent(2, at(5, 13, 10), at(5, 13, 12)),
        timedEvent(3, at(5, 13, 11), at(5, 13, 12, 30)),
        timedEvent(4, at(5, 13, 14), at(5, 13, 15)),
        timedEvent(5, at(5, 14, 9), at(5, 14, 10)), // another day
    };
    const CalendarLayout l = layoutCalendar(options(ViewType::Day), events);
    // The day view shows 13 May alone, so event 5 gets no box at all. The assertion also guards
    // the boxOf calls below, whose results are used without a null check.
    ASSERT_EQ(l.boxes.size(), 4u);
    const QRect a = boxOf(l, 1)->rect;
    const QRect b = boxOf(l, 2)->rect;
    const QRect c = boxOf(l, 3)->rect;
    const QRect d = boxOf(l, 4)->rect;
    EXPECT_EQ(a.top(), l.yOfMinute(9 * 60));
    // A box ends one pixel above the line of its end time, so events that follow each other
    // directly do not intersect.
    EXPECT_EQ(a.bottom(), l.yOfMinute(11 * 60) - 1);
    EXPECT_EQ(a.left(), c.left()) << "the third event takes the lane the first one left";
    EXPECT_GT(b.left(), a.right());
    EXPECT_FALSE(a.intersects(b));
    EXPECT_FALSE(b.intersects(c));
    EXPECT_GT(d.width(), a.width() * 2 - 4) << "an event alone takes the whole day";
    EXPECT_TRUE(boxOf(l, 1)->inTimeGrid);
}

TEST(CalendarLayout, AllDayStripSpansDaysInLanes)
{
    // The shown week is 11 to 17 May. Event 3 is timed but runs past midnight, which moves it to
    // the strip. Event 4 starts before the week and ends after it, so its box is cut on both
    // sides.
    const std::vector<CalendarEvent> events{
        allDayEvent(1, {2026, 5, 12}, {2026, 5, 14}),
        allDayEvent(2, {2026, 5, 13}, {2026, 5, 13}),
        timedEvent(3, at(5, 16, 22), at(5, 17, 2)),
        allDayEvent(4, {2026, 5, 1}, {2026, 5, 20}),
        timedEvent(5, at(5, 16, 22), at(5, 17)), // ends at midnight: stays in the grid
    };
    const CalendarLayout l = layoutCalendar(options(ViewType::FullWeek), events);
    const EventBox* spread = boxOf(l, 1);
    const EventBox* oneDay = boxOf(l, 2);
    const EventBox* overnight = boxOf(l, 3);
    const EventBox* long_ = boxOf(l, 4);
    ASSERT_TRUE(spread && oneDay && overnight && long_ && boxOf(l, 5));
    // Strip boxes are inset by two pixels on each side of the days they cover.
    EXPECT_EQ(spread->rect.left(), columnOf(l, {2026, 5, 12}).allDay.left() + 2);
    EXPECT_EQ(spread->rect.right(), columnOf(l, {2026, 5, 14}).allDay.right() - 2);
    // 13 May lies within 12 to 14 May, so the one-day event needs a lane of its own.
    EXPECT_NE(oneDay->rect.top(), spread->rect.top());
    EXPECT_FALSE(oneDay->rect.intersects(spread->rect));
    // The event ends at 02:00 on the 17th, yet its box fills that day's whole column: the strip
    // shows days, not hours.
    EXPECT_EQ(overnight->rect.right(), columnOf(l, {2026, 5, 17}).allDay.right() - 2);
    // These flags tell a real end of the event from a cut at the edge of the shown days. Both are
    // false here, and both are true for event 1, which lies inside the week.
    EXPECT_FALSE(long_->startsHere);
    EXPECT_FALSE(long_->endsHere);
    EXPECT_TRUE(spread->startsHere && spread->endsHere);
    for (const EventBox* box : {spread, oneDay, overnight, long_}) {
        EXPECT_FALSE(box->inTimeGrid);
        EXPECT_TRUE(l.allDayStrip.contains(box->rect));
    }
    EXPECT_TRUE(boxOf(l, 5)->inTimeGrid);
    EXPECT_EQ(boxOf(l, 5)->rect.bottom(), l.yOfMinute(24 * 60) - 1);
}

TEST(CalendarLayout, MonthSplitsEventsAtWeekEndsAndCountsWhatDoesNotFit)
{
    // 16 May is a Saturday and rows start on Monday, so the event has one part for 16 and 17 May
    // and another for 18 and 19. Only the first part has the start and only the second has the
    // end.
    std::vector<CalendarEvent> events{allDayEvent(1, {2026, 5, 16}, {2026, 5, 19})};
    // Twelve events of one hour each, from 8:00 to 20:00 on 6 May, are more than one cell has
    // lines for.
    for (int i = 0; i < 12; ++i)
        events.push_back(timedEvent(100 + i, at(5, 6, 8 + i), at(5, 6, 9 + i)));
    const CalendarLayout l = layoutCalendar(options(ViewType::Month), events);
    std::vector<const EventBox*> parts;
    for (const EventBox& box : l.boxes) {
        if (box.id == 1)
            parts.push_back(&box);
    }
    ASSERT_EQ(parts.size(), 2u) << "Saturday to Tuesday crosses a week row";
    EXPECT_TRUE(parts[0]->startsHere);
    EXPECT_FALSE(parts[0]->endsHere);
    EXPECT_FALSE(parts[1]->startsHere);
    EXPECT_TRUE(parts[1]->endsHere);
    // Cells follow each other by day from 27 April, so 6 May is cell 9. The assertion after this
    // makes sure of it before the cell's numbers are used.
    const DayCell& sixth = l.cells[static_cast<size_t>(QDate(2026, 4, 27).daysTo(QDate(2026, 5, 6)))];
    ASSERT_EQ(sixth.date, QDate(2026, 5, 6));
    int shown = 0;
    for (const EventBox& box : l.boxes) {
        if (box.id >= 100) {
            ++shown;
            EXPECT_TRUE(sixth.rect.contains(box.rect));
        }
    }
    EXPECT_GT(shown, 0);
    // Each event is either drawn or counted as hidden. The checks around this one require some of
    // both, so neither showing all nor hiding all would pass.
    EXPECT_EQ(shown + sixth.hiddenEvents, 12);
    EXPECT_GT(sixth.hiddenEvents, 0);
    EXPECT_TRUE(l.cells.front().otherMonth);
    EXPECT_FALSE(sixth.otherMonth);
}

TEST(CalendarLayout, WeekViewIsTwoColumnsWithTheWeekendHalved)
{
    const CalendarLayout l = layoutCalendar(options(ViewType::Week), {});
    // Cells 0 to 2, Monday to Wednesday, form the left column. Thursday and Friday are at the
    // right, with Saturday and Sunday below them sharing the height of one day.
    ASSERT_EQ(l.cells.size(), 7u);
    EXPECT_EQ(l.cells[0].rect.left(), 0);
    EXPECT_EQ(l.cells[3].rect.left(), l.cells[0].rect.right() + 1);
    EXPECT_EQ(l.cells[3].rect.top(), l.cells[0].rect.top());
    // Halving an odd height loses a pixel, hence the tolerance of one.
    EXPECT_NEAR(l.cells[5].rect.height(), l.cells[4].rect.height() / 2, 1);
    EXPECT_EQ(l.cells[6].rect.bottom(), l.cells[2].rect.bottom());
    EXPECT_EQ(l.cells[6].date, QDate(2026, 5, 17));
}

TEST(CalendarLayout, HitTest)
{
    const std::vector<CalendarEvent> events{timedEvent(7, at(5, 12, 10), at(5, 12, 12)),
                                            allDayEvent(8, {2026, 5, 14}, {2026, 5, 15})};
    LayoutOptions o = options(ViewType::FullWeek);
    // Eight hours of two slots, 22 pixels each, make 352 pixels. If the slot height changes, this
    // number has to follow.
    o.scroll = 8 * 2 * 22; // eight o'clock at the top
    const CalendarLayout l = layoutCalendar(o, events);
    const DayColumn& tuesday = columnOf(l, {2026, 5, 12});
    const QRect timed = boxOf(l, 7)->rect;
    const QRect allDay = boxOf(l, 8)->rect;
    const int x = tuesday.grid.center().x();

    // An invalid date or slot means that the case does not check it. The middle of the two-day
    // event, for one, lies where its days meet. Slots round down: 9:20 gives 9:00, and a point
    // just above the 12:00 end gives 11:30. Points a pixel inside a box hit an edge part, at top
    // and bottom for timed events and at left and right for all-day ones.
    const struct {
        const char* name;
        QPoint point;
        HitArea area;
        QDate date;
        QDateTime slot;
        qint64 event;
        EventPart part;
    } cases[] = {
        {"header", {x, tuesday.header.center().y()}, HitArea::DayHeader, {2026, 5, 12}, {}, 0, EventPart::None},
        {"all-day strip", {x, tuesday.allDay.bottom() - 1}, HitArea::AllDay, {2026, 5, 12}, at(5, 12), 0,
         EventPart::None},
        {"empty slot", {x, l.yOfMinute(9 * 60 + 20)}, HitArea::TimeSlot, {2026, 5, 12}, at(5, 12, 9), 0,
         EventPart::None},
        {"event body", timed.center(), HitArea::TimeSlot, {2026, 5, 12}, {}, 7, EventPart::Body},
        {"event top", {timed.center().x(), timed.top() + 1}, HitArea::TimeSlot, {2026, 5, 12}, at(5, 12, 10), 7,
         EventPart::StartEdge},
        {"event bottom", {timed.center().x(), timed.bottom() - 1}, HitArea::TimeSlot, {2026, 5, 12},
         at(5, 12, 11, 30), 7, EventPart::EndEdge},
        {"all-day body", allDay.center(), HitArea::AllDay, {}, {}, 8, EventPart::Body},
        {"all-day left end", {allDay.left() + 1, allDay.center().y()}, HitArea::AllDay, {2026, 5, 14}, at(5, 14), 8,
         EventPart::StartEdge},
        {"all-day right end", {allDay.right() - 1, allDay.center().y()}, HitArea::AllDay, {2026, 5, 15}, at(5, 15),
         8, EventPart::EndEdge},
        {"ruler", {l.ruler.center().x(), l.yOfMinute(9 * 60)}, HitArea::TimeRuler, {}, {}, 0, EventPart::None},
        {"panel, previous", l.previousButton.center(), HitArea::PreviousButton, {}, {}, 0, EventPart::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HitInfo hit = hitTest(l, c.point);
        EXPECT_EQ(hit.area, c.area);
        if (c.date.isValid()) {
            EXPECT_EQ(hit.date, c.date);
        }
        // Without an expected slot the value is compared with itself, which cannot fail.
        EXPECT_EQ(hit.slotStart, c.slot.isValid() ? c.slot : hit.slotStart);
        EXPECT_EQ(hit.eventId, c.event);
        EXPECT_EQ(hit.part, c.part);
        EXPECT_EQ(hit.hasEvent(), c.event != 0);
    }

    // The view buttons are stored in the order of ViewType, so the enum value is the index here
    // and the number the hit reports.
    const HitInfo month = hitTest(l, l.viewButtons[static_cast<size_t>(ViewType::Month)].center());
    EXPECT_EQ(month.area, HitArea::ViewButton);
    EXPECT_EQ(month.viewButton, int(ViewType::Month));

    // An event scrolled out of sight is not under the all-day strip it scrolled behind.
    LayoutOptions late = o;
    late.scroll = l.maxScroll();
    const CalendarLayout scrolled = layoutCalendar(late, events);
    const HitInfo behind = hitTest(scrolled, {boxOf(scrolled, 7)->rect.center().x(), scrolled.timeArea.top() - 3});
    EXPECT_FALSE(behind.hasEvent());
}

TEST(CalendarLayout, MonthHitTest)
{
    const CalendarLayout l = layoutCalendar(options(ViewType::Month), {allDayEvent(3, {2026, 5, 5}, {2026, 5, 6})});
    const DayCell& cell = l.cells[9]; // 6 May
    ASSERT_EQ(cell.date, QDate(2026, 5, 6));
    // Close to the bottom of the cell, below the event's box near the top, so the cell itself is
    // hit.
    HitInfo hit = hitTest(l, {cell.rect.center().x(), cell.rect.bottom() - 2});
    EXPECT_EQ(hit.area, HitArea::DayCell);
    EXPECT_EQ(hit.date, QDate(2026, 5, 6));
    EXPECT_FALSE(hit.hasEvent());
    hit = hitTest(l, cell.header.center());
    EXPECT_EQ(hit.area, HitArea::DayHeader);
    // 5 and 6 May are in the same week row, so the event has a single box and its right end
    // belongs to 6 May.
    const QRect chip = boxOf(l, 3)->rect;
    hit = hitTest(l, {chip.right() - 1, chip.center().y()});
    EXPECT_EQ(hit.eventId, 3);
    EXPECT_EQ(hit.part, EventPart::EndEdge);
    EXPECT_EQ(hit.date, QDate(2026, 5, 6));
}
