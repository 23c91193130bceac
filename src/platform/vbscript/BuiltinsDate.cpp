// Dates and times: Now, DateSerial, DateAdd, DateDiff, DatePart, Year..Second, names, Timer.
#include "platform/vbscript/Builtins.h"

#include "platform/vbscript/DateTime.h"

#include <QDateTime>

#include <cmath>

namespace korva::vbscript {

namespace {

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

bool nullArg(const Args& a, size_t i)
{
    return i < a.size() && a[i].deref().isNull();
}

// Serials count the time backwards from negative days; "linear" time runs one way.
double toLinear(double serial)
{
    const double day = std::trunc(serial);
    return day + std::fabs(serial - day);
}

double fromLinear(double linear)
{
    const double day = std::floor(linear);
    const double t = linear - day;
    return day < 0 && t > 0 ? day - t : day + t;
}

double nowSerial()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return dates::serial(d.year(), d.month(), d.day()) + dates::timeSerial(t.hour(), t.minute(), t.second());
}

Variant fnNow(Machine&, Args) { return Variant::date(nowSerial()); }
Variant fnDate(Machine&, Args) { return Variant::date(std::floor(nowSerial())); }
Variant fnTime(Machine&, Args)
{
    const double n = nowSerial();
    return Variant::date(n - std::floor(n));
}

Variant fnTimer(Machine&, Args)
{
    return Variant::single(float(QTime::currentTime().msecsSinceStartOfDay() / 1000.0));
}

Variant fnDateSerial(Machine&, Args a)
{
    const int32_t y = argLong(a, 0);
    const int32_t m = argLong(a, 1);
    const int32_t d = argLong(a, 2);
    if (y < -10000 || y > 10000 || std::abs(m) > 120000 || std::abs(d) > 4000000)
        raiseError(5);
    const double s = dates::serial(y, m, d);
    if (s < -657434 || s > 2958465)
        raiseError(5);
    return Variant::date(s);
}

Variant fnTimeSerial(Machine&, Args a)
{
    const double t = dates::timeSerial(argLong(a, 0), argLong(a, 1), argLong(a, 2));
    return Variant::date(fromLinear(t));
}

Variant fnDateValue(Machine&, Args a)
{
    if (nullArg(a, 0))
        return Variant::null();
    return Variant::date(std::trunc(dateArg(a, 0)));
}

Variant fnTimeValue(Machine&, Args a)
{
    if (nullArg(a, 0))
        return Variant::null();
    const double d = dateArg(a, 0);
    return Variant::date(std::fabs(d - std::trunc(d)));
}

enum class Part { Year, Month, Day, Hour, Minute, Second };

Variant datePart(Args a, Part p)
{
    if (nullArg(a, 0))
        return Variant::null();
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

int firstDayArg(const Args& a, size_t i)
{
    const int32_t f = argLong(a, i, 1);
    if (f < 0 || f > 7)
        raiseError(5);
    return f == 0 ? 1 : f;
}

Variant fnWeekday(Machine&, Args a)
{
    if (nullArg(a, 0))
        return Variant::null();
    return Variant::integer(int16_t(dates::weekday(dateArg(a, 0), firstDayArg(a, 1))));
}

Variant fnWeekdayName(Machine&, Args a)
{
    const int32_t n = argLong(a, 0);
    const bool abbreviate = !isMissing(a, 1) && a[1].deref().toBool();
    const int first = firstDayArg(a, 2);
    if (n < 1 || n > 7)
        raiseError(5);
    return Variant(dates::weekdayName((n - 1 + first - 1) % 7 + 1, abbreviate));
}

Variant fnMonthName(Machine&, Args a)
{
    const int32_t n = argLong(a, 0);
    if (n < 1 || n > 12)
        raiseError(5);
    return Variant(dates::monthName(n, !isMissing(a, 1) && a[1].deref().toBool()));
}

QString intervalArg(const Args& a)
{
    return argText(a, 0).toLower();
}

double addMonths(double serial, int64_t months)
{
    int y, m, d;
    dates::split(serial, y, m, d);
    const double time = std::fabs(serial - std::trunc(serial));
    const int64_t total = int64_t(y) * 12 + (m - 1) + months;
    const int ny = int(total / 12);
    const int nm = int(total % 12) + 1;
    if (ny < 100 || ny > 9999)
        raiseError(5);
    const int last = QDate(ny, nm, 1).daysInMonth();
    const double day = dates::serial(ny, nm, std::min(d, last));
    return day < 0 ? day - time : day + time;
}

Variant fnDateAdd(Machine&, Args a)
{
    const QString interval = intervalArg(a);
    if (nullArg(a, 2))
        return Variant::null();
    const double number = std::trunc(argNumber(a, 1));
    const double d = dateArg(a, 2);
    double r = 0;
    if (interval == QLatin1String("yyyy"))
        r = addMonths(d, int64_t(number) * 12);
    else if (interval == QLatin1String("q"))
        r = addMonths(d, int64_t(number) * 3);
    else if (interval == QLatin1String("m"))
        r = addMonths(d, int64_t(number));
    else if (interval == QLatin1String("y") || interval == QLatin1String("d") || interval == QLatin1String("w"))
        r = fromLinear(toLinear(d) + number);
    else if (interval == QLatin1String("ww"))
        r = fromLinear(toLinear(d) + number * 7);
    else if (interval == QLatin1String("h"))
        r = fromLinear(toLinear(d) + number / 24.0);
    else if (interval == QLatin1String("n"))
        r = fromLinear(toLinear(d) + number / 1440.0);
    else if (interval == QLatin1String("s"))
        r = fromLinear(toLinear(d) + number / 86400.0);
    else
        raiseError(5);
    if (r < -657434 || r > 2958466)
        raiseError(5);
    return Variant::date(r);
}

// Days since day zero of the serial's date, counted one way.
int64_t dayNumber(double serial)
{
    int y, m, d;
    dates::split(serial, y, m, d);
    return int64_t(dates::serial(y, m, d));
}

int64_t secondNumber(double serial)
{
    return int64_t(std::floor(toLinear(serial) * 86400.0 + 0.5));
}

// Week of the year by the rule of firstWeek (1 Jan 1, 2 first four-day week, 3 first full week).
int weekOfYear(double serial, int firstDay, int firstWeek)
{
    int y, m, d;
    dates::split(serial, y, m, d);
    auto weekOneStart = [&](int year) {
        const double jan1 = dates::serial(year, 1, 1);
        const int wd = dates::weekday(jan1, firstDay); // 1 = first day of the week
        const double weekStart = jan1 - (wd - 1);
        if (firstWeek == 2)
            return wd <= 4 ? weekStart : weekStart + 7;
        if (firstWeek == 3)
            return wd == 1 ? weekStart : weekStart + 7;
        return weekStart;
    };
    const double day = double(dayNumber(serial));
    double start = weekOneStart(y);
    if (day < start)
        start = weekOneStart(y - 1);
    else if (firstWeek != 1 && day >= weekOneStart(y + 1))
        return 1;
    return int(std::floor((day - start) / 7.0)) + 1;
}

Variant fnDateDiff(Machine&, Args a)
{
    const QString interval = intervalArg(a);
    if (nullArg(a, 1) || nullArg(a, 2))
        return Variant::null();
    const double d1 = dateArg(a, 1);
    const double d2 = dateArg(a, 2);
    const int firstDay = firstDayArg(a, 3);
    int y1, m1, dd1, y2, m2, dd2;
    dates::split(d1, y1, m1, dd1);
    dates::split(d2, y2, m2, dd2);
    int64_t r = 0;
    if (interval == QLatin1String("yyyy"))
        r = y2 - y1;
    else if (interval == QLatin1String("q"))
        r = (int64_t(y2) * 4 + (m2 - 1) / 3) - (int64_t(y1) * 4 + (m1 - 1) / 3);
    else if (interval == QLatin1String("m"))
        r = (int64_t(y2) * 12 + m2) - (int64_t(y1) * 12 + m1);
    else if (interval == QLatin1String("y") || interval == QLatin1String("d"))
        r = dayNumber(d2) - dayNumber(d1);
    else if (interval == QLatin1String("w"))
        r = (dayNumber(d2) - dayNumber(d1)) / 7;
    else if (interval == QLatin1String("ww")) {
        // Count the first days of the week crossed.
        auto weekIndex = [&](double s) {
            const int64_t day = dayNumber(s);
            const int wd = dates::weekday(s, firstDay) - 1;
            return (day - wd) / 7 - ((day - wd) % 7 < 0 ? 1 : 0);
        };
        r = weekIndex(d2) - weekIndex(d1);
    } else if (interval == QLatin1String("h"))
        r = secondNumber(d2) / 3600 - secondNumber(d1) / 3600;
    else if (interval == QLatin1String("n"))
        r = secondNumber(d2) / 60 - secondNumber(d1) / 60;
    else if (interval == QLatin1String("s"))
        r = secondNumber(d2) - secondNumber(d1);
    else
        raiseError(5);
    if (r < INT32_MIN || r > INT32_MAX)
        raiseError(6);
    return Variant::longInt(int32_t(r));
}

Variant fnDatePart(Machine&, Args a)
{
    const QString interval = intervalArg(a);
    if (nullArg(a, 1))
        return Variant::null();
    const double d = dateArg(a, 1);
    const int firstDay = firstDayArg(a, 2);
    const int32_t firstWeek = argLong(a, 3, 1);
    int y, m, dd, h, mi, s;
    dates::split(d, y, m, dd);
    dates::splitTime(d, h, mi, s);
    int r = 0;
    if (interval == QLatin1String("yyyy"))
        r = y;
    else if (interval == QLatin1String("q"))
        r = (m - 1) / 3 + 1;
    else if (interval == QLatin1String("m"))
        r = m;
    else if (interval == QLatin1String("y"))
        r = int(dayNumber(d) - int64_t(dates::serial(y, 1, 1))) + 1;
    else if (interval == QLatin1String("d"))
        r = dd;
    else if (interval == QLatin1String("w"))
        r = dates::weekday(d, firstDay);
    else if (interval == QLatin1String("ww"))
        r = weekOfYear(d, firstDay, firstWeek == 0 ? 1 : firstWeek);
    else if (interval == QLatin1String("h"))
        r = h;
    else if (interval == QLatin1String("n"))
        r = mi;
    else if (interval == QLatin1String("s"))
        r = s;
    else
        raiseError(5);
    return Variant::integer(int16_t(r));
}

Variant fnIsDate(Machine&, Args a)
{
    const Variant& v = a[0].deref();
    if (v.type() == VarType::Date)
        return Variant::boolean(true);
    double d = 0;
    return Variant::boolean(v.isString() && dates::parse(v.rawString(), d));
}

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
