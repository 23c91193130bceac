/*
 * Converts between date serials, calendar parts and display text, leaving the calendar arithmetic
 * and the reading of texts to the shared date functions. For display, text() picks the halves of a
 * serial to show, and dateText() and timeText() format them from split() and splitTime(). No state
 * is kept between calls.
 */
#include "platform/vbscript/DateTime.h"

#include "common/DateRead.h"
#include "common/DateSerial.h"

#include <cmath>
#include <limits>

namespace korva::vbscript::dates {

namespace {

const char* const monthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};
const char* const dayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace

double serial(int year, int month, int day)
{
    // A refused date becomes NaN, which equals nothing, itself included, so callers must test with
    // std::isnan.
    return korva::dateSerial(year, month, day).value_or(std::numeric_limits<double>::quiet_NaN());
}

double timeSerial(int hour, int minute, int second)
{
    return korva::timeSerial(hour, minute, second);
}

void split(double serial, int& year, int& month, int& day)
{
    const DateParts p = dateParts(serial);
    year = p.year;
    month = p.month;
    day = p.day;
}

void splitTime(double serial, int& hour, int& minute, int& second)
{
    const DateParts p = dateParts(serial);
    hour = p.hour;
    minute = p.minute;
    second = p.second;
}

int weekday(double serial, int firstDayOfWeek)
{
    return dateWeekday(serial, firstDayOfWeek);
}

QString dateText(double serial)
{
    int y, m, d;
    split(serial, y, m, d);
    return QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y);
}

QString timeText(double serial)
{
    int h, mi, s;
    splitTime(serial, h, mi, s);
    // Hours 0 and 12 both leave remainder 0 and show as 12: 0 gives 12 AM, 15 gives 3 PM.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12)
        .arg(mi, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString text(double serial)
{
    const DayAndSecond ds = splitDateSerial(serial);
    const bool hasTime = ds.second != 0;
    // Serial 0 has neither day nor time, yet counts as a date, so it gives "12/30/1899"; 0.5 gives
    // "12:00:00 PM".
    const bool hasDate = ds.day != 0 || !hasTime;
    if (hasDate && hasTime)
        return dateText(serial) + QLatin1Char(' ') + timeText(serial);
    return hasDate ? dateText(serial) : timeText(serial);
}

bool parse(const QString& text, double& out)
{
    const std::optional<double> d = readDateTime(text);
    // On failure out keeps the caller's value.
    if (!d)
        return false;
    out = *d;
    return true;
}

QString monthName(int month, bool abbreviate)
{
    // month must be at least 1; 13 wraps to January.
    const QString n = QString::fromLatin1(monthNames[(month - 1) % 12]);
    return abbreviate ? n.left(3) : n;
}

QString weekdayName(int day, bool abbreviate)
{
    // The table starts at Sunday, so a weekday() result counted from another first day needs
    // converting first.
    const QString n = QString::fromLatin1(dayNames[(day - 1) % 7]);
    return abbreviate ? n.left(3) : n;
}

} // namespace korva::vbscript::dates
