// Where everything of the calendar control goes, worked out from its options and its events
// without drawing: the view draws this layout and hit-tests against it, and tests read it.
#pragma once

#include "platform/calendar/CalendarTypes.h"

#include <QRect>

#include <array>
#include <vector>

namespace korva::calendar {

struct LayoutOptions {
    ViewType view = ViewType::Day;
    QDate date;                               // the day the view shows or contains
    Qt::DayOfWeek firstDayOfWeek = Qt::Monday;
    QSize size;                               // the control's size in pixels
    int slotMinutes = 30;                     // the time scale of the time views
    bool viewSwitchVisible = true;
    int scroll = 0;                           // pixels the time grid is scrolled down
    int scrollBarWidth = 0;                   // kept free at the right of the time views
    int lineHeight = 16;                      // the height of a line of text
    int rulerWidth = 0;                       // the hours' width; 0 takes four lines' height
    std::array<int, viewTypeCount> switchTextWidths{}; // the view-switch captions' widths, by view
};

// A day of the day, work-week and full-week views (the time views).
struct DayColumn {
    QDate date;
    QRect header;
    QRect allDay; // its part of the all-day strip
    QRect grid;   // its time slots, the whole day, before the scroll is applied to them
};

// A day of the month or the week view.
struct DayCell {
    QDate date;
    QRect rect;
    QRect header;
    int group = 0;           // cells of one group lie side by side: a week row of the month
    bool otherMonth = false; // the month view's days before and after the month
    int hiddenEvents = 0;    // events that did not fit in the cell
};

// Where one event, or the part of it on one row of days, is drawn.
struct EventBox {
    qint64 id = 0;
    QRect rect;
    bool inTimeGrid = false; // scrolls with the time slots
    bool startsHere = true;  // the box shows the event's start: its start edge can be dragged
    bool endsHere = true;
};

struct CalendarLayout {
    ViewType view = ViewType::Day;
    QDate firstDay; // the first and the last day the view shows
    QDate lastDay;

    QRect switchPanel; // empty when the panel is hidden
    std::array<QRect, viewTypeCount> viewButtons{};
    QRect previousButton;
    QRect nextButton;
    QRect caption;

    // The time views.
    std::vector<DayColumn> columns;
    QRect allDayStrip;
    QRect timeArea;  // the visible part of the time grid, below the all-day strip
    QRect ruler;     // the hours, left of the time area
    int slotMinutes = 30;
    int slotHeight = 0;
    int scroll = 0;
    int contentHeight = 0; // the whole day's height in the time grid

    // The month and the week view.
    std::vector<DayCell> cells;
    QRect weekdayStrip; // the month view's names of the weekdays

    std::vector<EventBox> boxes; // in drawing order

    bool isTimeView() const { return !columns.empty(); }
    // The y of a minute of the day in the time area, scroll applied.
    int yOfMinute(int minute) const;
    // The latest scroll that still fills the time area.
    int maxScroll() const { return std::max(0, contentHeight - timeArea.height()); }
};

// The days a view shows for a date.
QDate weekStart(QDate date, Qt::DayOfWeek firstDayOfWeek);
QDate firstVisibleDay(ViewType view, QDate date, Qt::DayOfWeek firstDayOfWeek);
QDate lastVisibleDay(ViewType view, QDate date, Qt::DayOfWeek firstDayOfWeek);

CalendarLayout layoutCalendar(const LayoutOptions& options, const std::vector<CalendarEvent>& events);

// What lies under the point; events are looked up among the layout's boxes, the last drawn first.
HitInfo hitTest(const CalendarLayout& layout, QPoint point);

} // namespace korva::calendar
