/*
 * Date arithmetic on serials whose whole part counts days from 1899-12-30 and whose fraction is
 * the time of day. Calculations take a serial apart with splitDateSerial, work in whole days and
 * seconds, and build the result with makeDateSerial, so rounding errors of the fraction do not add
 * up. Calendar dates come from the pair daysFromCivil and civilFromDays, shifted by epochOffset.
 * Routines that return an optional serial answer empty when the resulting year falls outside 100
 * to 9999.
 */
#include "common/DateSerial.h"

#include <cmath>

namespace korva {

namespace {

constexpr int secondsPerDay = 86400;

// C++ division cuts toward zero, which would put days before the epoch into the wrong era, week or
// hour: -1 / 12 is 0, but floorDiv gives -1. For a positive divisor floorMod then lies in 0..b-1.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

// Days between 1970-01-01 and a proleptic Gregorian date, by eras of 400 years.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Day of that March-based year, from 0: 1 March gives 0, and 1 January gives (153 * 10 + 2) /
    // 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years always has 146097 days; 719468 days separate 0000-03-01 from 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil; its constants and the March-based year must stay in step with it.
CivilDate civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days so that dividing by 365 gives 0..399. The last term
    // matters only for the final day of an era: 146096 would otherwise give year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr int64_t epochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

CivilDate civilFromDayNumber(int64_t dayNumber) { return civilFromDays(dayNumber - epochOffset); }

// A first day outside 1..7 counts as 1, Sunday.
int firstDay(int firstDayOfWeek) { return firstDayOfWeek >= 1 && firstDayOfWeek <= 7 ? firstDayOfWeek : 1; }

// 1 .. 7 counted from the first day of the week; day 0 (1899-12-30) was a Saturday.
int weekdayOfDayNumber(int64_t dayNumber, int firstDayOfWeek)
{
    const int64_t sundayBased = floorMod(dayNumber + 6, 7);  // 0 = Sunday
    // Day 0 is 6 when counted from Sunday; with Monday (2) as first day it becomes 5 + 1 = 6, the
    // sixth day of the week.
    return static_cast<int>(floorMod(sundayBased - (firstDay(firstDayOfWeek) - 1), 7)) + 1;
}

int64_t weekStart(int64_t dayNumber, int firstDayOfWeek)
{
    return dayNumber - (weekdayOfDayNumber(dayNumber, firstDayOfWeek) - 1);
}

// The day number on which week 1 of the year begins.
int64_t firstWeekStart(int64_t year, int firstDayOfWeek, int firstWeekOfYear)
{
    const int64_t jan1 = dayNumberFromDate(year, 1, 1);
    const int64_t start = weekStart(jan1, firstDayOfWeek);
    // How many days of the week holding 1 January lie in the new year. 1 January 2021 was a
    // Friday, so with Monday first it is 3: rule 2 needs four and starts week 1 on 4 January.
    const int daysInYear = 7 - static_cast<int>(jan1 - start);
    switch (firstWeekOfYear) {
    case 2:
        return daysInYear >= 4 ? start : start + 7;
    case 3:
        return start == jan1 ? start : start + 7;
    default:
        return start;
    }
}

int weekOfYear(int64_t dayNumber, int firstDayOfWeek, int firstWeekOfYear)
{
    const int64_t year = civilFromDayNumber(dayNumber).year;
    const int64_t start = firstWeekStart(year, firstDayOfWeek, firstWeekOfYear);
    // Early January can lie before week 1 and then continues the old year's count. Under rule 2
    // with Monday first, 1 January 2021 is 368 days after the start for 2020, so 368 / 7 + 1 = 53.
    if (dayNumber < start)
        return static_cast<int>((dayNumber - firstWeekStart(year - 1, firstDayOfWeek, firstWeekOfYear)) / 7 + 1);
    // Under rule 2 the last days of December can already belong to week 1 of the next year, as
    // Monday 30 December 2024 does with Monday first. Rule 3 never starts a week 1 before 1
    // January, and rule 1 keeps counting in the old year.
    if (firstWeekOfYear == 2 && dayNumber >= firstWeekStart(year + 1, firstDayOfWeek, firstWeekOfYear))
        return 1;
    return static_cast<int>((dayNumber - start) / 7 + 1);
}

int64_t absoluteSecond(double serial)
{
    const DayAndSecond ds = splitDateSerial(serial);
    return ds.day * secondsPerDay + ds.second;
}

std::optional<double> serialInRange(int64_t dayNumber, int secondOfDay)
{
    const CivilDate c = civilFromDayNumber(dayNumber);
    if (c.year < 100 || c.year > 9999)
        return std::nullopt;
    return makeDateSerial(dayNumber, secondOfDay);
}

std::optional<double> addMonths(double serial, int64_t months)
{
    const DayAndSecond ds = splitDateSerial(serial);
    const CivilDate c = civilFromDayNumber(ds.day);
    // Counting months from year 0 lets any step cross years in either direction: January 2024
    // minus one gives year 2023, month 12.
    const int64_t total = c.year * 12 + (c.month - 1) + months;
    const int64_t year = floorDiv(total, 12);
    const int month = static_cast<int>(floorMod(total, 12)) + 1;
    if (year < 100 || year > 9999)
        return std::nullopt;
    // The day is cut to the length of the target month, so 31 January plus one month is the last
    // day of February; the time of day is kept.
    const int day = std::min(c.day, daysInMonth(year, month));
    return makeDateSerial(dayNumberFromDate(year, month, day), ds.second);
}

} // namespace

// Case does not matter. Note the near pairs: "m" is the month and "n" the minute, "y" the day of
// the year and "yyyy" the year.
std::optional<DateInterval> dateIntervalFromText(const QString& text)
{
    const QString t = text.toLower();
    if (t == u"yyyy")
        return DateInterval::Year;
    if (t == u"q")
        return DateInterval::Quarter;
    if (t == u"m")
        return DateInterval::Month;
    if (t == u"y")
        return DateInterval::DayOfYear;
    if (t == u"d")
        return DateInterval::Day;
    if (t == u"w")
        return DateInterval::Weekday;
    if (t == u"ww")
        return DateInterval::Week;
    if (t == u"h")
        return DateInterval::Hour;
    if (t == u"n")
        return DateInterval::Minute;
    if (t == u"s")
        return DateInterval::Second;
    return std::nullopt;
}

// Checks nothing: the month must be 1..12, while a day past the end of the month simply counts on.
int64_t dayNumberFromDate(int64_t year, int month, int day)
{
    return daysFromCivil(year, month, day) + epochOffset;
}

int daysInMonth(int64_t year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    // An impossible month has 0 days.
    return month >= 1 && month <= 12 ? days[month - 1] : 0;
}

bool isValidDate(int year, int month, int day)
{
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// Month and day may lie outside their ranges and carry over: year 2024, month 14, day 0 is the day
// before 1 February 2025. The two-digit year is widened first, so the carry works on the full
// year.
std::optional<double> dateSerial(int year, int month, int day)
{
    int64_t y = year;
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    const int64_t months = static_cast<int64_t>(month) - 1;
    y += floorDiv(months, 12);
    const int m = static_cast<int>(floorMod(months, 12)) + 1;
    return serialInRange(dayNumberFromDate(y, m, 1) + static_cast<int64_t>(day) - 1, 0);
}

double timeSerial(int hour, int minute, int second)
{
    const int64_t total = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
    // Hours past a day, or negative totals, move to other days: -1 hour becomes day -1 at 23:00.
    return makeDateSerial(floorDiv(total, secondsPerDay), static_cast<int>(floorMod(total, secondsPerDay)));
}

double makeDateSerial(int64_t dayNumber, int secondOfDay)
{
    const double fraction = static_cast<double>(secondOfDay) / secondsPerDay;
    const double day = static_cast<double>(dayNumber);
    // Before day 0 the fraction still counts forward within the day but is subtracted: noon of day
    // -1 is -1.5. splitDateSerial relies on this by reading the fraction's absolute value.
    return dayNumber >= 0 ? day + fraction : day - fraction;
}

DayAndSecond splitDateSerial(double serial)
{
    // Infinity and NaN cannot be converted to integers, so they give the default value.
    if (!std::isfinite(serial))
        return {};
    const double whole = std::trunc(serial);
    auto second = static_cast<int64_t>(std::llround(std::fabs(serial - whole) * secondsPerDay));
    auto day = static_cast<int64_t>(whole);
    // Rounding to the nearest second can reach 86400; it then becomes midnight of the next day, so
    // the second stays within 0..86399.
    if (second >= secondsPerDay) {
        second -= secondsPerDay;
        ++day;
    }
    return {day, static_cast<int>(second)};
}

DateParts dateParts(double serial)
{
    const DayAndSecond ds = splitDateSerial(serial);
    const CivilDate c = civilFromDayNumber(ds.day);
    return {static_cast<int>(c.year), c.month, c.day, ds.second / 3600, ds.second / 60 % 60, ds.second % 60};
}

int dateYear(double serial) { return dateParts(serial).year; }
int dateMonth(double serial) { return dateParts(serial).month; }
int dateDay(double serial) { return dateParts(serial).day; }
int dateHour(double serial) { return dateParts(serial).hour; }
int dateMinute(double serial) { return dateParts(serial).minute; }
int dateSecond(double serial) { return dateParts(serial).second; }

int dateWeekday(double serial, int firstDayOfWeek)
{
    return weekdayOfDayNumber(splitDateSerial(serial).day, firstDayOfWeek);
}

double dateOnly(double serial) { return static_cast<double>(splitDateSerial(serial).day); }

std::optional<double> dateAdd(DateInterval interval, double number, double serial)
{
    // The limit on number keeps its conversion and the later products, at most n * 3600, within 64
    // bits.
    if (!std::isfinite(number) || !std::isfinite(serial) || std::fabs(number) > 1e12)
        return std::nullopt;
    // A fraction of the count is dropped: 1.9 and -1.9 move by 1 and -1.
    const auto n = static_cast<int64_t>(std::trunc(number));
    const DayAndSecond ds = splitDateSerial(serial);
    switch (interval) {
    case DateInterval::Year:
        return addMonths(serial, n * 12);
    case DateInterval::Quarter:
        return addMonths(serial, n * 3);
    case DateInterval::Month:
        return addMonths(serial, n);
    case DateInterval::DayOfYear:
    case DateInterval::Day:
    // Weekday adds plain days here and does not skip weekends.
    case DateInterval::Weekday:
        return serialInRange(ds.day + n, ds.second);
    case DateInterval::Week:
        return serialInRange(ds.day + n * 7, ds.second);
    case DateInterval::Hour:
    case DateInterval::Minute:
    case DateInterval::Second: {
        const int64_t unit = interval == DateInterval::Hour ? 3600 : interval == DateInterval::Minute ? 60 : 1;
        // Floor division lets a step cross midnight backwards: 0:30 minus one hour is -1800
        // seconds, giving the day before at 84600, 23:30.
        const int64_t total = ds.day * secondsPerDay + ds.second + n * unit;
        return serialInRange(floorDiv(total, secondsPerDay), static_cast<int>(floorMod(total, secondsPerDay)));
    }
    }
    return std::nullopt;
}

// Mostly counts boundaries crossed, not elapsed time: 31 December to 1 January is one year, and
// 10:59 to 11:01 is one hour. The result is negative when to lies before from.
int64_t dateDiff(DateInterval interval, double from, double to, int firstDayOfWeek)
{
    const DateParts a = dateParts(from);
    const DateParts b = dateParts(to);
    const int64_t dayA = splitDateSerial(from).day;
    const int64_t dayB = splitDateSerial(to).day;
    switch (interval) {
    case DateInterval::Year:
        return b.year - a.year;
    case DateInterval::Quarter:
        return (static_cast<int64_t>(b.year) * 4 + (b.month - 1) / 3) - (static_cast<int64_t>(a.year) * 4 + (a.month - 1) / 3);
    case DateInterval::Month:
        return (static_cast<int64_t>(b.year) * 12 + b.month) - (static_cast<int64_t>(a.year) * 12 + a.month);
    case DateInterval::DayOfYear:
    case DateInterval::Day:
        return dayB - dayA;
    case DateInterval::Weekday:
        // Weekday counts full spans of seven days, while Week counts week starts passed: Saturday
        // to the following Sunday gives 0 and, with Sunday first, 1.
        return (dayB - dayA) / 7;
    case DateInterval::Week:
        return (weekStart(dayB, firstDayOfWeek) - weekStart(dayA, firstDayOfWeek)) / 7;
    case DateInterval::Hour:
        return floorDiv(absoluteSecond(to), 3600) - floorDiv(absoluteSecond(from), 3600);
    case DateInterval::Minute:
        return floorDiv(absoluteSecond(to), 60) - floorDiv(absoluteSecond(from), 60);
    case DateInterval::Second:
        return absoluteSecond(to) - absoluteSecond(from);
    }
    return 0;
}

int datePart(DateInterval interval, double serial, int firstDayOfWeek, int firstWeekOfYear)
{
    const DateParts p = dateParts(serial);
    const int64_t day = splitDateSerial(serial).day;
    switch (interval) {
    case DateInterval::Year:
        return p.year;
    case DateInterval::Quarter:
        return (p.month - 1) / 3 + 1;
    case DateInterval::Month:
        return p.month;
    case DateInterval::DayOfYear:
        return static_cast<int>(day - dayNumberFromDate(p.year, 1, 1)) + 1;
    case DateInterval::Day:
        return p.day;
    case DateInterval::Weekday:
        return weekdayOfDayNumber(day, firstDayOfWeek);
    case DateInterval::Week: {
        // An unknown week rule counts as 1, the week that contains 1 January.
        const int rule = firstWeekOfYear >= 1 && firstWeekOfYear <= 3 ? firstWeekOfYear : 1;
        return weekOfYear(day, firstDay(firstDayOfWeek), rule);
    }
    case DateInterval::Hour:
        return p.hour;
    case DateInterval::Minute:
        return p.minute;
    case DateInterval::Second:
        return p.second;
    }
    return 0;
}

} // namespace korva
