// The calendar control's values: its events, the views it shows, what lies under a point and
// the kinds of edit the user can start.
#pragma once

#include <QDateTime>
#include <QString>

namespace korva::calendar {

// The views, numbered as the program stores them.
enum class ViewType { Day = 0, WorkWeek = 1, Week = 2, Month = 3, FullWeek = 4 };
constexpr int viewTypeCount = 5;

// An edit the user is about to start with the mouse; BeforeEdit may refuse it.
enum class EditOperation { Move = 2, ResizeStart = 3, ResizeEnd = 4 };

// One event. An all-day event covers the days from its start's date to its end's date, both
// included (an event of one day starts and ends at midnight of that day). A timed event ends
// when its end says; one that ends at midnight does not cover the day that midnight begins.
struct CalendarEvent {
    qint64 id = 0;
    QString subject;
    QString body;
    QString secondText;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
    int label = 0; // an entry of the data provider's label list; 0 is the plain colour
    bool readOnly = false;

    QDate firstDay() const { return start.date(); }
    QDate lastDay() const;
    // Shown in the all-day strip of the time views: all-day, or over more than one day.
    bool inAllDayStrip() const { return allDay || lastDay() > firstDay(); }
};

// A span of time the user selected. Selected time slots give their start and the end of the
// last slot; selected whole days (the all-day strip, the month and week views) give allDay and
// the first and the last day at midnight, as an all-day event does.
struct TimeRange {
    QDateTime start;
    QDateTime end;
    bool allDay = false;

    bool isNull() const { return !start.isValid(); }
    bool operator==(const TimeRange&) const = default;
};

enum class HitArea {
    None,
    ViewButton,     // a button of the view-switch panel: HitInfo::viewButton
    PreviousButton, // the view-switch panel's arrows
    NextButton,
    DayHeader,      // a day's caption above its column or in its cell
    AllDay,         // the all-day strip of a day
    TimeSlot,       // a time slot of a day
    TimeRuler,      // the hours at the left of the time grid
    DayCell,        // a day's cell of the month or the week view
};

enum class EventPart { None, Body, StartEdge, EndEdge };

// What lies under a point of the control.
struct HitInfo {
    HitArea area = HitArea::None;
    QDate date;          // the day under the point
    QDateTime slotStart; // a time slot's start; a day at midnight where there are no slots
    qint64 eventId = 0;
    EventPart part = EventPart::None;
    int viewButton = -1; // the ViewType number of the button under the point

    bool hasEvent() const { return part != EventPart::None; }
};

} // namespace korva::calendar
