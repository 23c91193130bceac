// Date serials as the platform counts them: whole days since 1899-12-30 (day 0), the fraction
// the time of day. Before day 0 the fraction still counts forward from midnight, so -1.25 is
// 1899-12-29 06:00. Years run from 100 to 9999 (proleptic Gregorian calendar).
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

constexpr double dateSerialMin = -657434.0;  // 0100-01-01 00:00:00
constexpr double dateSerialMax = 2958465.0 + 86399.0 / 86400.0;  // 9999-12-31 23:59:59

// The parts of a date serial, the time rounded to the whole second.
struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

enum class DateInterval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" in any letter case.
std::optional<DateInterval> dateIntervalFromText(const QString& text);

// Weekday numbers count from 1 (Sunday) to 7 (Saturday); a first day of the week of 0 or out of
// range means Sunday. First week of the year: 1 the week of 1 January, 2 the first week with at
// least four days in the new year, 3 the first full week; 0 or out of range means 1.

// DateSerial: month and day outside their ranges carry over (month 13 is January of the next
// year, day 0 the last day of the month before); years 0 to 29 mean 2000 to 2029 and 30 to 99
// mean 1930 to 1999. Empty when the result lies outside the years 100 to 9999.
std::optional<double> dateSerial(int year, int month, int day);

// TimeSerial: the time of day as a date serial; whole days carry over (25 hours is day 1 01:00,
// -1 hour is 1899-12-29 23:00).
double timeSerial(int hour, int minute, int second);

// The date serial of a calendar day number (days since 1899-12-30) and a second of that day.
double makeDateSerial(int64_t dayNumber, int secondOfDay);

// The calendar day number of a serial (the day its date part names) and its second of the day,
// rounded to the whole second (a time that rounds to 24:00 is the next day's midnight).
struct DayAndSecond {
    int64_t day = 0;
    int second = 0;
};
DayAndSecond splitDateSerial(double serial);

DateParts dateParts(double serial);
int dateYear(double serial);
int dateMonth(double serial);
int dateDay(double serial);
int dateHour(double serial);
int dateMinute(double serial);
int dateSecond(double serial);
int dateWeekday(double serial, int firstDayOfWeek = 1);

// The serial of the same date at midnight.
double dateOnly(double serial);

// DateAdd: whole months keep the day where the month has it, else take the month's last day
// (31 January plus one month is 28 or 29 February). The number is cut to a whole number.
// Empty when the result leaves the years 100 to 9999 or the serial is out of range.
std::optional<double> dateAdd(DateInterval interval, double number, double serial);

// DateDiff: the number of interval boundaries between the two serials (negative when the second
// lies before the first); "w" counts whole weeks of seven days, "ww" the first days of the week.
int64_t dateDiff(DateInterval interval, double from, double to, int firstDayOfWeek = 1);

// DatePart: year, quarter, month, day of the year, day, weekday, week of the year, hour,
// minute or second of the serial. A day before the first week of its year belongs to the last
// week of the year before; under rule 2 the last days of a year may be week 1 of the next.
int datePart(DateInterval interval, double serial, int firstDayOfWeek = 1, int firstWeekOfYear = 1);

// Days since 1899-12-30 of a calendar date (no range check; year 0 and below are allowed).
int64_t dayNumberFromDate(int64_t year, int month, int day);

// True for a valid calendar date of the years 100 to 9999.
bool isValidDate(int year, int month, int day);

int daysInMonth(int64_t year, int month);

} // namespace korva
