// The dates of charts: today (a clock tests can set), the system's first day of the week, and
// date texts in the user's short date form, which the chart panel's date window is kept in.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace korva {

// Today's date from the chart clock.
QDate cdToday();
// Replaces the chart clock; an empty function goes back to the system clock.
void setChartClock(std::function<QDate()> clock);

// The system's first day of the week as a weekday number: 1 Sunday .. 7 Saturday.
int cdSystemFirstDayOfWeek();

// The date in the user's short date form.
QString cdDateText(const QDate& date);
// The date a text names (a date with a time counts by its day); empty when it names none.
std::optional<QDate> cdReadDate(const QString& text);

// Date serials (days since 1899-12-30) of calendar dates and back.
double cdDateSerial(const QDate& date);
QDate cdDateOfSerial(double serial);

} // namespace korva
