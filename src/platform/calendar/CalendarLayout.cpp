/*
 * Turns a view, a date, a window size and a list of events into rectangles, and turns a point back
 * into a date, a time slot and a part of an event. layoutCalendar finds the range of days, places
 * the switch panel, keeps the events that touch the range and passes them sorted to one of three
 * view layouts. Each of these first builds its columns or cells and then the event boxes, which
 * take their positions from them. hitTest works on the finished result alone, so it must be given
 * the layout that is on screen. The sorted lists point into the caller's events during the call,
 * whereas the result holds only their ids.
 */
#include "platform/calendar/CalendarLayout.h"

#include <algorithm>
#include <numeric>

namespace korva::calendar {

namespace {

constexpr int minutesPerDay = 24 * 60;
constexpr int edgeGrip = 4; // pixels at an event's edge that resize it

// Seconds are dropped, so positions in the time grid are exact to the minute.
int minuteOfDay(const QDateTime& time)
{
    return time.time().hour() * 60 + time.time().minute();
}

// The x of the i-th of n equal parts of [left, left + width).
int partX(int left, int width, int i, int n)
{
    // Taking both edges of a part from this formula lets neighbours meet without gaps and spreads
    // the rounding: 100 pixels in 7 parts start at 0, 14, 28, 42, 57, 71 and 85.
    return left + width * i / n;
}

// Places the view-switch panel at the top; returns the y below it.
int layoutSwitchPanel(const LayoutOptions& o, CalendarLayout& l)
{
    // Without the panel its rectangles stay empty, so hitTest finds no buttons, and the view
    // starts at the top edge.
    if (!o.viewSwitchVisible)
        return 0;
    const int height = o.lineHeight + 12;
    l.switchPanel = QRect(0, 0, o.size.width(), height);
    const int arrow = o.lineHeight + 8;
    l.previousButton = QRect(4, 4, arrow, height - 8);
    l.nextButton = QRect(l.previousButton.right() + 3, 4, arrow, height - 8);
    const int buttonsLeft = l.nextButton.right() + 8;
    // Each button takes a tenth of the room, or what its own caption needs up to six lines'
    // height or that caption; together at most two thirds of the room, so that the caption of
    // the shown days keeps the rest.
    const int room = o.size.width() - buttonsLeft - 4;
    std::array<int, viewTypeCount> widths{};
    int total = 0;
    for (size_t v = 0; v < widths.size(); ++v) {
        const int needed = o.switchTextWidths[v] + 12;
        // With a line height of 16 and a caption needing 80, a room of 600 gives max(60, 80) = 80,
        // and a room of 1200 gives 120, cut to 96.
        widths[v] = std::min(std::max(room / (2 * viewTypeCount), needed), std::max(o.lineHeight * 6, needed));
        total += widths[v];
    }
    const int most = 2 * room / 3;
    if (total > most) {
        // Shrinks all buttons in proportion but not below two line heights: with a total of 400
        // and 200 allowed, a button of 80 becomes 40.
        for (int& width : widths)
            width = std::max(o.lineHeight * 2, width * most / total);
        // Rounding and the lower limit change the sum, and the right alignment below needs the
        // exact one.
        total = std::accumulate(widths.begin(), widths.end(), 0);
    }
    // Left to right: day, work week, full week, week, month; the arrays are by view number.
    constexpr std::array<ViewType, viewTypeCount> order{ViewType::Day, ViewType::WorkWeek,
                                                        ViewType::FullWeek, ViewType::Week,
                                                        ViewType::Month};
    int x = o.size.width() - 4 - total;
    for (ViewType view : order) {
        const int width = widths[static_cast<size_t>(view)];
        // The position follows the display order while the index stays the view number, which
        // hitTest reports as the button.
        l.viewButtons[static_cast<size_t>(view)] = QRect(x, 4, width - 2, height - 8);
        x += width;
    }
    const int captionRight = o.size.width() - 4 - total - 8;
    // In a narrow window the buttons can leave no room, and the caption's width then stops at 0.
    l.caption = QRect(buttonsLeft, 0, std::max(0, captionRight - buttonsLeft), height);
    return height;
}

// Events sorted for placing in lanes: earlier first, longer first among those starting together.
std::vector<const CalendarEvent*> sortedForLanes(std::vector<const CalendarEvent*> events)
{
    // The sort is stable, so events that compare equal keep their order and don't swap lanes from
    // one layout to the next.
    std::stable_sort(events.begin(), events.end(), [](const CalendarEvent* a, const CalendarEvent* b) {
        if (a->firstDay() != b->firstDay())
            return a->firstDay() < b->firstDay();
        if (a->lastDay() != b->lastDay())
            return a->lastDay() > b->lastDay();
        // Among events over the same days the all-day ones come first and so get the upper lanes.
        if (a->allDay != b->allDay)
            return a->allDay;
        return a->start < b->start;
    });
    return events;
}

// Lays whole-day boxes over a row of consecutive days (the all-day strip, a week of the month):
// each event gets the first lane free on all its days. Returns the lane of each event, -1 for
// an event outside the days.
std::vector<int> assignDayLanes(const std::vector<const CalendarEvent*>& events, QDate first,
                                QDate last, int& laneCount)
{
    std::vector<QDate> laneEnds; // the last day taken in each lane
    std::vector<int> lanes;
    // One end date per lane is enough only because the events arrive sorted by first day. Monday
    // to Wednesday, then Tuesday, then Thursday get lanes 0, 1 and 0.
    for (const CalendarEvent* e : events) {
        if (e->lastDay() < first || e->firstDay() > last) {
            lanes.push_back(-1);
            continue;
        }
        // An event that began earlier takes up its lane from the first shown day.
        const QDate from = std::max(e->firstDay(), first);
        size_t lane = 0;
        // Last days are inclusive, so a lane ending on the day the event begins is still taken.
        while (lane < laneEnds.size() && laneEnds[lane] >= from)
            ++lane;
        if (lane == laneEnds.size())
            laneEnds.emplace_back();
        laneEnds[lane] = std::min(e->lastDay(), last);
        lanes.push_back(static_cast<int>(lane));
    }
    laneCount = static_cast<int>(laneEnds.size());
    return lanes;
}

// Boxes of the events of one group of cells, side by side days; fills the cells' hidden counts.
void layoutCellGroup(CalendarLayout& l, size_t firstCell, size_t lastCell,
                     const std::vector<const CalendarEvent*>& events, int chipHeight)
{
    const QDate first = l.cells[firstCell].date;
    const QDate last = l.cells[lastCell].date;
    int laneCount = 0;
    // The lanes run parallel to the events, so index i means the same event in both.
    const std::vector<int> lanes = assignDayLanes(events, first, last, laneCount);
    const DayCell& top = l.cells[firstCell];
    // Whole lanes that fit below the header: a cell of 100 with a header of 18 and chips of 20
    // holds (100 - 18 - 2) / 20 = 4. A cell lower than its header holds none.
    const int capacity = std::max(0, (top.rect.height() - top.header.height() - 2) / chipHeight);
    for (size_t i = 0; i < events.size(); ++i) {
        const CalendarEvent& e = *events[i];
        if (lanes[i] < 0)
            continue;
        const auto from = static_cast<size_t>(first.daysTo(std::max(e.firstDay(), first)));
        const auto to = static_cast<size_t>(first.daysTo(std::min(e.lastDay(), last)));
        // An event without room gets no box but is counted on every shown day it covers, since
        // each cell keeps its own number.
        if (lanes[i] >= capacity) {
            for (size_t c = from; c <= to; ++c)
                ++l.cells[firstCell + c].hiddenEvents;
            continue;
        }
        EventBox box;
        box.id = e.id;
        const QRect& a = l.cells[firstCell + from].rect;
        const QRect& b = l.cells[firstCell + to].rect;
        // The height comes from the first cell for all boxes, which works because the cells of a
        // group lie side by side in one row.
        const int y = top.header.bottom() + 2 + lanes[i] * chipHeight;
        box.rect = QRect(QPoint(a.left() + 2, y), QPoint(b.right() - 2, y + chipHeight - 3));
        // A box cut off at the edge of the group has no real start or end there, and hitTest then
        // offers no edge to resize.
        box.startsHere = e.firstDay() >= first;
        box.endsHere = e.lastDay() <= last;
        l.boxes.push_back(box);
    }
}

// Places the timed events of one day. They are swept by start time and split into clusters; within
// a cluster each event takes the first lane that is free again, and the lanes divide the column's
// width evenly. An event that overlaps nothing therefore gets the full width.
void layoutTimedEvents(CalendarLayout& l, const DayColumn& column,
                       std::vector<const CalendarEvent*> events)
{
    std::stable_sort(events.begin(), events.end(), [](const CalendarEvent* a, const CalendarEvent* b) {
        return a->start != b->start ? a->start < b->start : a->end > b->end;
    });
    auto endMinute = [&](const CalendarEvent* e) {
        // An event that runs past midnight is cut at the end of the day, minute 1440.
        const int end = e->end.date() > column.date ? minutesPerDay : minuteOfDay(e->end);
        // An event without length counts as one minute, so that it still holds its lane against
        // another starting at the same time.
        return std::max(end, minuteOfDay(e->start) + 1);
    };
    // Clusters of events that overlap one another share the column's width in lanes.
    size_t clusterStart = 0;
    while (clusterStart < events.size()) {
        std::vector<int> laneEnds;
        std::vector<int> lanes;
        int clusterEnd = 0;
        size_t i = clusterStart;
        for (; i < events.size(); ++i) {
            const int start = minuteOfDay(events[i]->start);
            // A cluster closes when an event starts at or after the latest end so far. With
            // 9:00-10:00, 9:30-11:00, 10:30-11:30 and 11:30-12:00 the first three share two lanes,
            // in the order 0, 1, 0, and the fourth opens a new cluster. The first event is exempt,
            // because one starting at midnight would equal the initial end of 0 and the outer loop
            // would never advance.
            if (i > clusterStart && start >= clusterEnd)
                break;
            size_t lane = 0;
            // Ends are exclusive here, so an event starting just when another ends can use the
            // same lane.
            while (lane < laneEnds.size() && laneEnds[lane] > start)
                ++lane;
            if (lane == laneEnds.size())
                laneEnds.push_back(0);
            laneEnds[lane] = endMinute(events[i]);
            lanes.push_back(static_cast<int>(lane));
            clusterEnd = std::max(clusterEnd, endMinute(events[i]));
        }
        // Leaves a few pixels free at the column's right side, where the time slots can still be
        // reached beside the events.
        const int width = column.grid.width() - 6;
        const int n = static_cast<int>(laneEnds.size());
        for (size_t k = clusterStart; k < i; ++k) {
            const CalendarEvent& e = *events[k];
            const int lane = lanes[k - clusterStart];
            const int top = l.yOfMinute(minuteOfDay(e.start));
            // Short events are drawn at least half a slot high, so that they can be seen and
            // grabbed.
            const int bottom = std::max(l.yOfMinute(endMinute(&e)), top + l.slotHeight / 2);
            EventBox box;
            box.id = e.id;
            box.inTimeGrid = true;
            box.rect = QRect(QPoint(partX(column.grid.left(), width, lane, n) + 1, top),
                             QPoint(partX(column.grid.left(), width, lane + 1, n) - 1, bottom - 1));
            l.boxes.push_back(box);
        }
        clusterStart = i;
    }
}

// The order of steps matters: yOfMinute needs the time area, slot length, slot height and scroll
// position, so all four are settled before any timed event is placed, and the columns exist before
// the boxes that refer to them.
void layoutTimeView(const LayoutOptions& o, CalendarLayout& l, int top,
                    const std::vector<const CalendarEvent*>& events)
{
    const int days = static_cast<int>(l.firstDay.daysTo(l.lastDay)) + 1;
    const int rulerWidth = o.rulerWidth > 0 ? o.rulerWidth : o.lineHeight * 4;
    const int left = rulerWidth;
    // Keeps at least one pixel per day in a window too narrow for the ruler.
    const int width = std::max(days, o.size.width() - left - o.scrollBarWidth);
    const int headerHeight = o.lineHeight + 6;
    const int chipHeight = o.lineHeight + 4;

    std::vector<const CalendarEvent*> stripEvents;
    for (const CalendarEvent* e : events) {
        if (e->inAllDayStrip())
            stripEvents.push_back(e);
    }
    stripEvents = sortedForLanes(stripEvents);
    int laneCount = 0;
    const std::vector<int> lanes = assignDayLanes(stripEvents, l.firstDay, l.lastDay, laneCount);
    // The all-day strip takes about a third of the height at most: 600 pixels with chips of 20
    // allow 10 lanes.
    const int maxLanes = std::max(1, o.size.height() / 3 / chipHeight);
    const int stripTop = top + headerHeight;
    // One lane is kept even without events, so there is always a place to select days or drop an
    // event.
    const int stripHeight = std::clamp(laneCount, 1, maxLanes) * chipHeight + 4;
    l.allDayStrip = QRect(0, stripTop, left + width, stripHeight);

    l.slotMinutes = o.slotMinutes;
    l.timeArea = QRect(left, l.allDayStrip.bottom() + 2, width,
                       std::max(0, o.size.height() - l.allDayStrip.bottom() - 2));
    // Slots of a line and a little; taller when the whole day fits with room to spare, so that
    // the day fills the time area.
    const int slotCount = (minutesPerDay + o.slotMinutes - 1) / o.slotMinutes;
    // With a line height of 16 a slot is at least 22 high; 48 slots in an area of 1200 get 25
    // each.
    l.slotHeight = std::max(o.lineHeight + 6, l.timeArea.height() / slotCount);
    l.contentHeight = slotCount * l.slotHeight;
    l.ruler = QRect(0, l.timeArea.top(), rulerWidth, l.timeArea.height());
    // The wanted scroll position may come from a larger content or a smaller window, so it is
    // limited once the new heights are known.
    l.scroll = std::clamp(o.scroll, 0, l.maxScroll());

    for (int i = 0; i < days; ++i) {
        DayColumn column;
        column.date = l.firstDay.addDays(i);
        const int x = partX(left, width, i, days);
        const int w = partX(left, width, i + 1, days) - x;
        column.header = QRect(x, top, w, headerHeight);
        column.allDay = QRect(x, stripTop, w, stripHeight);
        column.grid = QRect(x, l.timeArea.top(), w, l.contentHeight);
        l.columns.push_back(column);
    }

    for (size_t i = 0; i < stripEvents.size(); ++i) {
        const CalendarEvent& e = *stripEvents[i];
        // Events outside the shown days or in lanes beyond the limit get no box.
        if (lanes[i] < 0 || lanes[i] >= maxLanes)
            continue;
        // Both ends are clipped to the shown days, which keeps the index inside the columns.
        const DayColumn& a = l.columns[static_cast<size_t>(l.firstDay.daysTo(std::max(e.firstDay(), l.firstDay)))];
        const DayColumn& b = l.columns[static_cast<size_t>(l.firstDay.daysTo(std::min(e.lastDay(), l.lastDay)))];
        EventBox box;
        box.id = e.id;
        const int y = stripTop + 2 + lanes[i] * chipHeight;
        box.rect = QRect(QPoint(a.allDay.left() + 2, y), QPoint(b.allDay.right() - 2, y + chipHeight - 3));
        box.startsHere = e.firstDay() >= l.firstDay;
        box.endsHere = e.lastDay() <= l.lastDay;
        l.boxes.push_back(box);
    }

    for (const DayColumn& column : l.columns) {
        std::vector<const CalendarEvent*> timed;
        for (const CalendarEvent* e : events) {
            // A timed event belongs to the column of its first day alone.
            if (!e->inAllDayStrip() && e->firstDay() == column.date)
                timed.push_back(e);
        }
        layoutTimedEvents(l, column, std::move(timed));
    }
}

void layoutMonthView(const LayoutOptions& o, CalendarLayout& l, int top,
                     const std::vector<const CalendarEvent*>& events)
{
    const int headerHeight = o.lineHeight + 6;
    l.weekdayStrip = QRect(0, top, o.size.width(), headerHeight);
    // The shown range consists of whole weeks, so the division is exact: 35 days make 5 rows.
    const int rows = static_cast<int>(l.firstDay.daysTo(l.lastDay) + 1) / 7;
    const int gridTop = l.weekdayStrip.bottom() + 1;
    const int height = std::max(rows, o.size.height() - gridTop);
    const int month = o.date.month();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < 7; ++col) {
            DayCell cell;
            cell.date = l.firstDay.addDays(row * 7 + col);
            const int x = partX(0, o.size.width(), col, 7);
            const int y = partX(gridTop, height, row, rows);
            // The same splitting formula serves for heights, with the grid's top as the left edge.
            cell.rect = QRect(x, y, partX(0, o.size.width(), col + 1, 7) - x,
                              partX(gridTop, height, row + 1, rows) - y);
            cell.header = QRect(cell.rect.left(), cell.rect.top(), cell.rect.width(), o.lineHeight + 2);
            cell.group = row;
            cell.otherMonth = cell.date.month() != month;
            l.cells.push_back(cell);
        }
    }
    // Runs after all cells exist. Each week is a group of its own, so an event over two weeks gets
    // one box in each row and may have a different lane there.
    for (int row = 0; row < rows; ++row)
        layoutCellGroup(l, static_cast<size_t>(row * 7), static_cast<size_t>(row * 7 + 6), events,
                        o.lineHeight + 4);
}

// The week as a diary opened flat: three days on the left, three on the right, the last two
// days sharing the right column's last third.
void layoutWeekView(const LayoutOptions& o, CalendarLayout& l, int top,
                    const std::vector<const CalendarEvent*>& events)
{
    const int width = o.size.width();
    const int height = std::max(6, o.size.height() - top);
    for (int i = 0; i < 7; ++i) {
        DayCell cell;
        cell.date = l.firstDay.addDays(i);
        const int col = i < 3 ? 0 : 1;
        const int x = partX(0, width, col, 2);
        const int w = partX(0, width, col + 1, 2) - x;
        int y = 0;
        int h = 0;
        // Days 0 to 2 fill the left thirds, and days 3 and 4 the first two thirds on the right.
        if (i < 5) {
            const int third = i % 3;
            y = partX(top, height, third, 3);
            h = partX(top, height, third + 1, 3) - y;
        } else {
            // Days 5 and 6 become sixths 4 and 5, the two halves of the last third.
            const int sixth = i - 5 + 4;
            y = partX(top, height, sixth, 6);
            h = partX(top, height, sixth + 1, 6) - y;
        }
        cell.rect = QRect(x, y, w, h);
        cell.header = QRect(x, y, w, o.lineHeight + 4);
        cell.group = i;
        l.cells.push_back(cell);
    }
    // Every day is its own group, because following days aren't side by side here; an event over
    // three days gets three boxes.
    for (size_t i = 0; i < 7; ++i)
        layoutCellGroup(l, i, i, events, o.lineHeight + 4);
}

} // namespace

int CalendarLayout::yOfMinute(int minute) const
{
    // The scroll is already taken off, so these positions hold for one scroll position only. With
    // the area's top at 100, scroll 48 and 30-minute slots of 24 pixels, minute 90 lies at 100 -
    // 48 + 72 = 124.
    return timeArea.top() - scroll + minute * slotHeight / std::max(1, slotMinutes);
}

QDate weekStart(QDate date, Qt::DayOfWeek firstDayOfWeek)
{
    // Qt counts Monday as 1 and Sunday as 7, and adding 7 avoids a negative remainder. For weeks
    // starting on Sunday, a Wednesday gives (3 - 7 + 7) % 7 = 3 days back.
    const int back = (date.dayOfWeek() - static_cast<int>(firstDayOfWeek) + 7) % 7;
    return date.addDays(-back);
}

QDate firstVisibleDay(ViewType view, QDate date, Qt::DayOfWeek firstDayOfWeek)
{
    switch (view) {
    case ViewType::Day:
        return date;
    case ViewType::WorkWeek: {
        // Monday to Friday of the week that holds the date.
        const QDate start = weekStart(date, firstDayOfWeek);
        // Goes to the first Monday on or after the week's start: one day on when weeks start on
        // Sunday, none when they start on Monday.
        return start.addDays((Qt::Monday - start.dayOfWeek() + 7) % 7);
    }
    case ViewType::Week:
    case ViewType::FullWeek:
        return weekStart(date, firstDayOfWeek);
    case ViewType::Month:
        // The month's grid starts with the week that holds the 1st, so it can begin with days of
        // the month before.
        return weekStart(QDate(date.year(), date.month(), 1), firstDayOfWeek);
    }
    return date;
}

QDate lastVisibleDay(ViewType view, QDate date, Qt::DayOfWeek firstDayOfWeek)
{
    const QDate first = firstVisibleDay(view, date, firstDayOfWeek);
    switch (view) {
    case ViewType::Day:
        return first;
    case ViewType::WorkWeek:
        return first.addDays(4);
    case ViewType::Week:
    case ViewType::FullWeek:
        return first.addDays(6);
    case ViewType::Month: {
        // One day before the next month's 1st gives the right end for every month length, leap
        // years included.
        const QDate monthEnd = QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1);
        // Filling up the last week keeps the range a multiple of 7, which layoutMonthView relies
        // on.
        return weekStart(monthEnd, firstDayOfWeek).addDays(6);
    }
    }
    return first;
}

CalendarLayout layoutCalendar(const LayoutOptions& options, const std::vector<CalendarEvent>& events)
{
    LayoutOptions o = options;
    // The lower limits keep later divisions by the slot length and the chip height from dividing
    // by zero.
    o.slotMinutes = std::max(1, o.slotMinutes);
    o.lineHeight = std::max(8, o.lineHeight);
    CalendarLayout l;
    l.view = o.view;
    l.firstDay = firstVisibleDay(o.view, o.date, o.firstDayOfWeek);
    l.lastDay = lastVisibleDay(o.view, o.date, o.firstDayOfWeek);
    const int top = layoutSwitchPanel(o, l);

    std::vector<const CalendarEvent*> shown;
    for (const CalendarEvent& e : events) {
        // Overlap with the range is enough; the view layouts clip events that reach beyond it.
        if (e.start.isValid() && e.lastDay() >= l.firstDay && e.firstDay() <= l.lastDay)
            shown.push_back(&e);
    }
    shown = sortedForLanes(shown);
    switch (o.view) {
    case ViewType::Day:
    case ViewType::WorkWeek:
    case ViewType::FullWeek:
        layoutTimeView(o, l, top, shown);
        break;
    case ViewType::Month:
        layoutMonthView(o, l, top, shown);
        break;
    case ViewType::Week:
        layoutWeekView(o, l, top, shown);
        break;
    }
    return l;
}

// Finds the area first and the event on top of it second, so a hit on an event also carries the
// date and, in the grid, the slot under the pointer. Dragging needs both.
HitInfo hitTest(const CalendarLayout& l, QPoint p)
{
    HitInfo hit;
    if (l.switchPanel.contains(p)) {
        for (int v = 0; v < viewTypeCount; ++v) {
            if (l.viewButtons[static_cast<size_t>(v)].contains(p)) {
                hit.area = HitArea::ViewButton;
                hit.viewButton = v;
            }
        }
        if (l.previousButton.contains(p))
            hit.area = HitArea::PreviousButton;
        if (l.nextButton.contains(p))
            hit.area = HitArea::NextButton;
        // The panel hides nothing beneath it, so its hits end here without a date or an event.
        return hit;
    }

    for (const DayColumn& column : l.columns) {
        // The header's left and right edges stand for the whole column, whatever the height of the
        // point.
        if (p.x() < column.header.left() || p.x() > column.header.right())
            continue;
        hit.date = column.date;
        if (column.header.contains(p)) {
            hit.area = HitArea::DayHeader;
        } else if (column.allDay.contains(p)) {
            hit.area = HitArea::AllDay;
            hit.slotStart = QDateTime(column.date, QTime(0, 0));
        } else if (l.timeArea.contains(p)) {
            hit.area = HitArea::TimeSlot;
            // Points below the last slot count as the last one: with 30-minute slots the highest
            // index is 1439 / 30 = 47, which is 23:30.
            const int slot = std::clamp((p.y() - l.timeArea.top() + l.scroll) / std::max(1, l.slotHeight),
                                        0, (minutesPerDay - 1) / l.slotMinutes);
            hit.slotStart = QDateTime(column.date, QTime(0, 0).addSecs(slot * l.slotMinutes * 60));
        } else {
            // The point is in the column's width but in none of its areas, so the date set above
            // is taken back.
            hit.date = {};
        }
    }
    if (hit.area == HitArea::None && l.ruler.contains(p))
        hit.area = HitArea::TimeRuler;
    for (const DayCell& cell : l.cells) {
        if (cell.rect.contains(p)) {
            hit.date = cell.date;
            hit.slotStart = QDateTime(cell.date, QTime(0, 0));
            hit.area = cell.header.contains(p) ? HitArea::DayHeader : HitArea::DayCell;
        }
    }

    // Goes backwards, so where boxes overlap the one added last wins.
    for (auto box = l.boxes.rbegin(); box != l.boxes.rend(); ++box) {
        // Boxes scrolled out of the time area still have rectangles that can reach over the
        // headers, and they must not be hit there.
        if (!box->rect.contains(p) || (box->inTimeGrid && !l.timeArea.contains(p)))
            continue;
        hit.eventId = box->id;
        const QRect& r = box->rect;
        if (box->inTimeGrid) {
            // The grip shrinks with small boxes so that a middle part remains for moving: a height
            // of 8 leaves grips of 2.
            const int grip = std::min(edgeGrip, r.height() / 4);
            hit.part = box->startsHere && p.y() <= r.top() + grip      ? EventPart::StartEdge
                       : box->endsHere && p.y() >= r.bottom() - grip ? EventPart::EndEdge
                                                                     : EventPart::Body;
        } else {
            // Whole-day boxes are resized at their left and right edges, as their length runs
            // across the days.
            const int grip = std::min(edgeGrip, r.width() / 4);
            hit.part = box->startsHere && p.x() <= r.left() + grip      ? EventPart::StartEdge
                       : box->endsHere && p.x() >= r.right() - grip ? EventPart::EndEdge
                                                                    : EventPart::Body;
        }
        break;
    }
    return hit;
}

} // namespace korva::calendar
