/*
 * Finds the last day an event covers: a timed one from 2 May 22:00 to 3 May 00:00 gives 2 May.
 */
#include "platform/calendar/CalendarTypes.h"

namespace korva::calendar {

QDate CalendarEvent::lastDay() const
{
    const QDate first = firstDay();
    if (!end.isValid() || end <= start)
        return first;
    QDate last = end.date();
    if (!allDay && end.time() == QTime(0, 0))
        last = last.addDays(-1);
    return std::max(first, last);
}

} // namespace korva::calendar
