// Events and a shown calendar control for the calendar tests.
#pragma once

#include "platform/calendar/CalendarView.h"

#include <memory>

namespace korva::calendar::fixture {

// Without a time this is midnight at the start of the day, so at(5, 17) also serves as the end of
// an event that fills the evening of the 16th.
inline QDateTime at(int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Start and end are stored unchecked, so tests can build events that end before they start or have
// no end.
inline CalendarEvent timedEvent(qint64 id, QDateTime start, QDateTime end, const QString& subject = {})
{
    CalendarEvent e;
    e.id = id;
    e.start = start;
    e.end = end;
    e.subject = subject.isEmpty() ? QStringLiteral("Event %1").arg(id) : subject;
    return e;
}

inline CalendarEvent allDayEvent(qint64 id, QDate first, QDate last, const QString& subject = {})
{
    // The last day is inclusive: 12 to 14 May is stored with its end at 14 May 00:00, not at 15
    // May.
    CalendarEvent e = timedEvent(id, QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0)), subject);
    e.allDay = true;
    return e;
}

// A control of a fixed size on Wednesday 13 May 2026, weeks from Monday, shown offscreen.
inline std::unique_ptr<CalendarView> makeCalendar(ViewType view, QSize size = QSize(760, 520))
{
    auto calendar = std::make_unique<CalendarView>();
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setDate(QDate(2026, 5, 13));
    calendar->setTimeScale(30);
    calendar->setWorkDayStart(QTime(8, 0));
    calendar->setWorkDayEnd(QTime(17, 0));
    calendar->resize(size);
    calendar->setViewType(view);
    calendar->show();
    return calendar;
}

// Returns the first box of the event, though one split over week rows has several. The pointer
// refers into the layout and is valid only as long as that lives.
inline const EventBox* boxOf(const CalendarLayout& layout, qint64 id)
{
    for (const EventBox& box : layout.boxes) {
        if (box.id == id)
            return &box;
    }
    return nullptr;
}

} // namespace korva::calendar::fixture
