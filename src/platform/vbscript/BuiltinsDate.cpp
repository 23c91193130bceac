// Dates and times: Now, DateSerial, DateAdd, DateDiff, DatePart, Year..Second, names, Timer.
#include "platform/vbscript/Builtins.h"

#include "platform/vbscript/DateTime.h"

#include "common/DateSerial.h"

#include <QDateTime>

#include <cmath>

namespace korva::vbscript {

namespace {

// Gives the date serial of an argument, reading texts in the same order as CDate: date first, then
// number. Null raises error 94, so functions that answer Null with Null must ask nullArg first.
double dateArg(const Args& a, size_t i)
{
    const Variant& v = a[i].deref();
    if (v.isString()) {
        double d = 0;
        if (dates::parse(v.rawString(), d) || parseNumber(v.rawString(), d))
            return d;
        raiseError(13);
    }
    if (v.isNull())
        raiseError(94);
    return v.toDouble();
}

// An argument past the end of the list does not count as Null.
bool nullArg(const Args& a, size_t i)
{
    return i < a.size() && a[i].deref().isNull();
}

double nowSerial()
{
    // One reading of the clock serves both halves; two readings around midnight could pair the old
    // day with the new time. Milliseconds are dropped.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return dates::serial(d.year(), d.month(), d.day()) + dates::timeSerial(t.hour(), t.minute(), t.second());
}

Variant fnNow(Machine&, Args) { return Variant::date(nowSerial()); }
Variant fnDate(Machine&, Args) { return Variant::date(std::floor(nowSerial())); }
Variant fnTime(Machine&, Args)
{
    // The whole part of a serial is the day and the fraction the time of day, so 0.75 is 18:00.
    const double n = nowSerial();
    return Variant::date(n - std::floor(n));
}

Variant fnTimer(Machine&, Args)
{
    // Seconds since midnight with their fraction. A Single steps by 1/128 second from 65536 on, so
    // late in the day the milliseconds are coarser.
    return Variant::single(float(QTime::currentTime().msecsSinceStartOfDay() / 1000.0));
}

Variant fnDateSerial(Machine&, Args a)
{
    refuseNull(a, {0, 1, 2});
    const int32_t y = argLong(a, 0);
    const int32_t m = argLong(a, 1);
    const int32_t d = argLong(a, 2);
    // Only extreme sizes stop here. Month 13 or day 0 goes on to dateSerial, and an empty result
    // from it raises the same error 5.
    if (y < -10000 || y > 10000 || std::abs(m) > 120000 || std::abs(d) > 4000000)
        raiseError(5);
    const std::optional<double> s = dateSerial(y, m, d);
    if (!s)
        raiseError(5);
    return Variant::date(*s);
}

Variant fnTimeSerial(Machine&, Args a)
{
    refuseNull(a, {0, 1, 2});
    return Variant::date(timeSerial(argLong(a, 0), argLong(a, 1), argLong(a, 2)));
}

Variant fnDateValue(Machine&, Args a)
{
    if (nullArg(a, 0))
        return Variant::null();
    // Cuts towards zero, not down: in a negative serial the fraction still counts forward from
    // midnight, so -1.25 is 6:00 on day -1. TimeValue takes the absolute fraction for the same
    // reason.
    return Variant::date(std::trunc(dateArg(a, 0)));
}

Variant fnTimeValue(Machine&, Args a)
{
    if (nullArg(a, 0))
        return Variant::null();
    const double d = dateArg(a, 0);
    return Variant::date(std::fabs(d - std::trunc(d)));
}

// The order is used as an index into the values array in datePart, so both must change together.
enum class Part { Year, Month, Day, Hour, Minute, Second };

Variant datePart(Args a, Part p)
{
    if (nullArg(a, 0))
        return Variant::null();
    // Splits the serial into all six parts and picks one.
    const double d = dateArg(a, 0);
    int y, m, dd, h, mi, s;
    dates::split(d, y, m, dd);
    dates::splitTime(d, h, mi, s);
    const int values[] = {y, m, dd, h, mi, s};
    return Variant::integer(int16_t(values[int(p)]));
}

Variant fnYear(Machine&, Args a) { return datePart(a, Part::Year); }
Variant fnMonth(Machine&, Args a) { return datePart(a, Part::Month); }
Variant fnDay(Machine&, Args a) { return datePart(a, Part::Day); }
Variant fnHour(Machine&, Args a) { return datePart(a, Part::Hour); }
Variant fnMinute(Machine&, Args a) { return datePart(a, Part::Minute); }
Variant fnSecond(Machine&, Args a) { return datePart(a, Part::Second); }

// An absent argument means 1, Sunday, and so does 0 (vbUseSystemDayOfWeek): the system's own
// setting is not asked.
int firstDayArg(const Args& a, size_t i)
{
    const int32_t f = argLong(a, i, 1);
    if (f < 0 || f > 7)
        raiseError(5);
    return f == 0 ? 1 : f;
}

Variant fnWeekday(Machine&, Args a)
{
    // Read before the Null test, so a first day out of range raises an error even when the date is
    // Null.
    const int first = firstDayArg(a, 1);
    if (nullArg(a, 0))
        return Variant::null();
    return Variant::integer(int16_t(dates::weekday(dateArg(a, 0), first)));
}

Variant fnWeekdayName(Machine&, Args a)
{
    refuseNull(a, {0, 1, 2});
    const int32_t n = argLong(a, 0);
    const bool abbreviate = !isMissing(a, 1) && a[1].deref().toBool();
    const int first = firstDayArg(a, 2);
    if (n < 1 || n > 7)
        raiseError(5);
    // Turns a number counted from the first day into one counted from Sunday. With Monday first
    // (2), n = 1 gives (0 + 1) % 7 + 1 = 2, Monday, and n = 7 gives 7 % 7 + 1 = 1, Sunday.
    return Variant(dates::weekdayName((n - 1 + first - 1) % 7 + 1, abbreviate));
}

Variant fnMonthName(Machine&, Args a)
{
    refuseNull(a, {0, 1});
    const int32_t n = argLong(a, 0);
    if (n < 1 || n > 12)
        raiseError(5);
    return Variant(dates::monthName(n, !isMissing(a, 1) && a[1].deref().toBool()));
}

// A text that names no interval raises error 5. Callers refuse Null beforehand.
DateInterval intervalArg(const Args& a)
{
    const std::optional<DateInterval> i = dateIntervalFromText(argText(a, 0));
    if (!i)
        raiseError(5);
    return *i;
}

Variant fnDateAdd(Machine&, Args a)
{
    refuseNull(a, {0, 1});
    const DateInterval interval = intervalArg(a);
    // A Null date gives Null, while a Null interval or count is an error. The test comes after
    // intervalArg, so an unknown interval is reported even with a Null date.
    if (nullArg(a, 2))
        return Variant::null();
    const std::optional<double> r = dateAdd(interval, argNumber(a, 1), dateArg(a, 2));
    if (!r)
        raiseError(5);
    return Variant::date(*r);
}

Variant fnDateDiff(Machine&, Args a)
{
    refuseNull(a, {0, 3, 4});
    const DateInterval interval = intervalArg(a);
    const int firstDay = firstDayArg(a, 3);
    if (nullArg(a, 1) || nullArg(a, 2))
        return Variant::null();
    const int64_t r = dateDiff(interval, dateArg(a, 1), dateArg(a, 2), firstDay);
    // The difference is counted in 64 bits because it can outgrow a Long: a century is about 3.16
    // billion seconds, which raises Overflow here.
    if (r < INT32_MIN || r > INT32_MAX)
        raiseError(6);
    return Variant::longInt(int32_t(r));
}

Variant fnDatePart(Machine&, Args a)
{
    refuseNull(a, {0, 2, 3});
    const DateInterval interval = intervalArg(a);
    const int firstDay = firstDayArg(a, 2);
    // The range runs from vbUseSystem (0) to vbFirstFullWeek (3), and an absent argument means
    // vbFirstJan1.
    const int32_t firstWeek = argLong(a, 3, 1);
    if (firstWeek < 0 || firstWeek > 3)
        raiseError(5);
    if (nullArg(a, 1))
        return Variant::null();
    // The argument types choose the datePart that works on a DateInterval, not the one above that
    // takes a Part.
    return Variant::integer(int16_t(datePart(interval, dateArg(a, 1), firstDay, firstWeek)));
}

Variant fnIsDate(Machine&, Args a)
{
    const Variant v = testedValue(a[0]);
    if (v.type() == VarType::Date)
        return Variant::boolean(true);
    double d = 0;
    // Only dates::parse counts here. A text that is merely a number is not a date, though dateArg
    // would accept it, and a plain number gives False.
    return Variant::boolean(v.isString() && dates::parse(v.rawString(), d));
}

// The least counts matter to the functions: dateArg reads its argument without checking that it is
// there.
constexpr Builtin table[] = {
    {"now", fnNow, 0, 0},
    {"date", fnDate, 0, 0},
    {"time", fnTime, 0, 0},
    {"timer", fnTimer, 0, 0},
    {"dateserial", fnDateSerial, 3, 3},
    {"timeserial", fnTimeSerial, 3, 3},
    {"datevalue", fnDateValue, 1, 1},
    {"timevalue", fnTimeValue, 1, 1},
    {"year", fnYear, 1, 1},
    {"month", fnMonth, 1, 1},
    {"day", fnDay, 1, 1},
    {"hour", fnHour, 1, 1},
    {"minute", fnMinute, 1, 1},
    {"second", fnSecond, 1, 1},
    {"weekday", fnWeekday, 1, 2},
    {"weekdayname", fnWeekdayName, 1, 3},
    {"monthname", fnMonthName, 1, 2},
    {"dateadd", fnDateAdd, 3, 3},
    {"datediff", fnDateDiff, 3, 5},
    {"datepart", fnDatePart, 2, 4},
    {"isdate", fnIsDate, 1, 1},
};

} // namespace

std::span<const Builtin> dateBuiltins()
{
    return table;
}

} // namespace korva::vbscript
