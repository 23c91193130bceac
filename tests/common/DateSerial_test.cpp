/*
 * Checks date serials: doubles whose whole part counts days from 1899-12-30 and whose fraction is
 * the time of day. The tests build serials from parts, split them again, and then use them for
 * weekdays, adding, differences and parts of a date. Below zero the fraction still counts forward
 * from midnight, so -1.25 is 06:00 on day -1, and several cases guard that rule. Functions that
 * can leave the years 100 to 9999 return an optional, which is empty outside that range.
 */
#include "common/DateSerial.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Builds a serial by plain addition, with two conditions on the caller. The date must be in range,
// because the optional is dereferenced unchecked. Before 1899-12-30 the time must be midnight,
// because adding a positive fraction to a negative day would give a different time.
double dateOf(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return *dateSerial(y, m, d) + timeSerial(h, n, s);
}

// Writes a serial to the second, which makes any rounding or carry into the next day visible in
// the comparison.
QString partsText(double serial)
{
    const DateParts p = dateParts(serial);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

} // namespace

TEST(DateSerial, CountsDaysFromTheEpochAndCarriesParts)
{
    // Parts outside their usual range carry over: month 14 of 2024 is February 2025, month 0 is
    // the December before, and day 0 is the last day of the month before. Day -30 of January is 30
    // days before 31 December, so 1 December. Years below 100 are moved into a century: 5 becomes
    // 2005, while 30 becomes 1930.
    const struct {
        int y, m, d;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},
        {1900, 1, 1, 2},
        {2023, 3, 15, 45000},
        {100, 1, 1, -657434},
        {9999, 12, 31, 2958465},
        {2024, 14, 1, 45689},  // 2025-02-01
        {2024, 3, 0, 45351},   // 2024-02-29
        {2024, 0, 1, 45261},   // 2023-12-01
        {2024, 1, -30, 45261}, // 2023-12-01
        {5, 1, 1, 38353},      // 2005-01-01
        {99, 1, 1, 36161},     // 1999-01-01
        {30, 1, 1, 10959},     // 1930-01-01
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << '-' << c.m << '-' << c.d);
        const auto serial = dateSerial(c.y, c.m, c.d);
        ASSERT_TRUE(serial.has_value());
        EXPECT_EQ(*serial, c.serial);
    }
    // The range is checked after the parts are carried: day 0 of January 100 is the last day of
    // year 99, one day too early.
    EXPECT_FALSE(dateSerial(10000, 1, 1).has_value());
    EXPECT_FALSE(dateSerial(100, 1, 0).has_value());
    EXPECT_FALSE(dateSerial(2024, 1, 1000000000).has_value());
}

TEST(DateSerial, SplitsSerialsIntoDateAndTime)
{
    // Times are rounded to the nearest second and may carry: 0.99999999 of a day is 86399.999
    // seconds, which becomes midnight of the next day. Likewise -1.99999999 is the end of day -1
    // and becomes day 0. Since the sign belongs to the day, -0.5 is noon on day 0, just as 0.5 is.
    const struct {
        double serial;
        const char* text;
    } cases[] = {
        {0, "1899-12-30 00:00:00"},
        {45000.75, "2023-03-15 18:00:00"},
        {-1.25, "1899-12-29 06:00:00"},
        {-0.5, "1899-12-30 12:00:00"},
        {0.99999999, "1899-12-31 00:00:00"},
        {-1.99999999, "1899-12-30 00:00:00"},
        {timeSerial(25, 0, 0), "1899-12-31 01:00:00"},
        {timeSerial(-1, 0, 0), "1899-12-29 23:00:00"},
        {timeSerial(0, 90, 61), "1899-12-30 01:31:01"},
        {2958465 + 86399.0 / 86400, "9999-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(partsText(c.serial), QString::fromLatin1(c.text));
    }
    // The day is cut towards zero. Rounding down would give -2 here, a day too early.
    EXPECT_EQ(dateOnly(-1.25), -1);
    EXPECT_EQ(dateOnly(45000.75), 45000);
    // 21600 seconds are a quarter of a day, taken away from a negative day number: -1 - 0.25 =
    // -1.25.
    EXPECT_EQ(makeDateSerial(-1, 21600), -1.25);
}

TEST(DateSerial, WeekdaysCountFromTheChosenFirstDay)
{
    // Weekdays run from 1 to 7, and the second argument names the first day, with 1 for Sunday.
    // Wednesday is therefore 4 from Sunday, 3 from Monday (2) and 1 from itself (4).
    const double wednesday = dateOf(2023, 3, 15);
    EXPECT_EQ(dateWeekday(wednesday), 4);
    EXPECT_EQ(dateWeekday(wednesday, 2), 3);
    EXPECT_EQ(dateWeekday(wednesday, 4), 1);
    EXPECT_EQ(dateWeekday(0), 7);           // 1899-12-30 was a Saturday
    EXPECT_EQ(dateWeekday(-1.25), 6);       // the day before, a Friday
    EXPECT_EQ(dateWeekday(wednesday, 0), 4); // 0 means Sunday
}

TEST(DateSerial, AddingKeepsTheDayWhereTheMonthHasIt)
{
    // A day the target month lacks becomes that month's last day: 31 January plus one month is 29
    // February in 2024 and 28 February in 2023. Fractions of a count are cut, so 1.9 days add 1.
    // Both "y" and "w" add days just as "d" does, "n" stands for minutes, and capitals are
    // accepted. The "n" case crosses zero: 45 minutes before 00:30 on day 0 is 23:45 on day -1.
    const struct {
        const char* interval;
        double number;
        double from;
        const char* to;
    } cases[] = {
        {"m", 1, dateOf(2024, 1, 31), "2024-02-29 00:00:00"},
        {"m", 1, dateOf(2023, 1, 31), "2023-02-28 00:00:00"},
        {"M", -2, dateOf(2024, 1, 15, 8, 30), "2023-11-15 08:30:00"},
        {"yyyy", -1, dateOf(2024, 2, 29), "2023-02-28 00:00:00"},
        {"q", 2, dateOf(2024, 8, 31), "2025-02-28 00:00:00"},
        {"d", 1.9, dateOf(2024, 3, 5), "2024-03-06 00:00:00"},
        {"y", -1, dateOf(2024, 3, 1), "2024-02-29 00:00:00"},
        {"w", 3, dateOf(2024, 3, 5), "2024-03-08 00:00:00"},
        {"ww", 2, dateOf(2024, 12, 25), "2025-01-08 00:00:00"},
        {"h", 1, dateOf(2024, 3, 5, 23, 30), "2024-03-06 00:30:00"},
        {"n", -45, dateOf(1899, 12, 30, 0, 30), "1899-12-29 23:45:00"},
        {"s", 86400, dateOf(2024, 3, 5, 1, 2, 3), "2024-03-06 01:02:03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.interval << ' ' << c.number);
        const auto interval = dateIntervalFromText(QString::fromLatin1(c.interval));
        // A fatal check, because the lines after it dereference the optional; a failure here ends
        // the test and skips the cases left.
        ASSERT_TRUE(interval.has_value());
        const auto result = dateAdd(*interval, c.number, c.from);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(partsText(*result), QString::fromLatin1(c.to));
    }
    // Both results would fall just outside the years 100 to 9999, so there is no date to give.
    EXPECT_FALSE(dateAdd(DateInterval::Year, 1, dateOf(9999, 6, 1)).has_value());
    EXPECT_FALSE(dateAdd(DateInterval::Day, -1, dateOf(100, 1, 1)).has_value());
    EXPECT_FALSE(dateIntervalFromText(QStringLiteral("x")).has_value());
}

TEST(DateSerial, DifferencesCountBoundariesCrossed)
{
    // Most intervals count the boundaries between two dates, not the time elapsed: 23:00 to 01:00
    // is one day, and 10:59 to 11:00 one hour. Weekday counts full spans of seven days, whereas
    // Week counts how often the first weekday is reached. From Saturday 9 to Sunday 10 March 2024
    // that gives 0 and 1. Subtracting raw serials would be wrong below zero: -1.25 to 0.25 is 24
    // hours, not 36.
    const struct {
        DateInterval interval;
        double from;
        double to;
        int firstDay;
        int64_t diff;
    } cases[] = {
        {DateInterval::Day, dateOf(2000, 1, 1, 23), dateOf(2000, 1, 2, 1), 1, 1},
        {DateInterval::Day, dateOf(2000, 1, 2), dateOf(2000, 1, 1), 1, -1},
        {DateInterval::Hour, dateOf(2000, 1, 1, 10, 59), dateOf(2000, 1, 1, 11, 0), 1, 1},
        {DateInterval::Minute, dateOf(2000, 1, 1, 10, 59, 59), dateOf(2000, 1, 1, 11, 0, 0), 1, 1},
        {DateInterval::Second, dateOf(2000, 1, 1), dateOf(2000, 1, 2), 1, 86400},
        {DateInterval::Year, dateOf(2023, 12, 31), dateOf(2024, 1, 1), 1, 1},
        {DateInterval::Quarter, dateOf(2023, 12, 31), dateOf(2024, 4, 1), 1, 2},
        {DateInterval::Month, dateOf(2024, 1, 31), dateOf(2024, 2, 1), 1, 1},
        {DateInterval::Weekday, dateOf(2024, 3, 9), dateOf(2024, 3, 10), 1, 0},
        {DateInterval::Weekday, dateOf(2024, 3, 1), dateOf(2024, 3, 15), 1, 2},
        {DateInterval::Week, dateOf(2024, 3, 9), dateOf(2024, 3, 10), 1, 1},
        {DateInterval::Week, dateOf(2024, 3, 10), dateOf(2024, 3, 11), 2, 1},
        {DateInterval::Week, dateOf(2024, 3, 10), dateOf(2024, 3, 9), 1, -1},
        {DateInterval::Day, -1.25, 0.5, 1, 1},
        {DateInterval::Hour, -1.25, 0.25, 1, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.interval) << ' ' << c.from << ' ' << c.to);
        EXPECT_EQ(dateDiff(c.interval, c.from, c.to, c.firstDay), c.diff);
    }
}

TEST(DateSerial, DatePartsFollowTheWeekRules)
{
    // Week 1 depends on firstWeek: with 1 it holds 1 January, with 2 it is the first week with at
    // least four days in the year, and with 3 the first full week. Days near New Year can thus
    // belong to the neighbouring year. Monday 30 December 2024 starts a week with five days in
    // 2025, so rule 2 gives 1. Sunday 1 January 2023 comes before the first full Monday week, so
    // rule 3 gives 52.
    const struct {
        DateInterval interval;
        double date;
        int firstDay;
        int firstWeek;
        int part;
    } cases[] = {
        {DateInterval::Week, dateOf(2024, 1, 1), 1, 1, 1},
        {DateInterval::Week, dateOf(2024, 1, 7), 1, 1, 2},    // a Sunday starts week 2
        {DateInterval::Week, dateOf(2024, 12, 31), 1, 1, 53},
        {DateInterval::Week, dateOf(2021, 1, 1), 2, 2, 53},   // Friday: last week of 2020
        {DateInterval::Week, dateOf(2024, 12, 30), 2, 2, 1},  // Monday of 2025's first week
        {DateInterval::Week, dateOf(2026, 1, 1), 2, 2, 1},
        {DateInterval::Week, dateOf(2024, 1, 1), 2, 3, 1},
        {DateInterval::Week, dateOf(2023, 1, 1), 2, 3, 52},
        {DateInterval::Week, dateOf(2022, 1, 2), 1, 3, 1},
        {DateInterval::DayOfYear, dateOf(2024, 3, 1), 1, 1, 61},
        {DateInterval::Quarter, dateOf(2024, 7, 1), 1, 1, 3},
        {DateInterval::Weekday, dateOf(2024, 3, 11), 2, 1, 1},
        {DateInterval::Hour, dateOf(2024, 3, 11, 17, 4, 5), 1, 1, 17},
        {DateInterval::Minute, dateOf(2024, 3, 11, 17, 4, 5), 1, 1, 4},
        {DateInterval::Second, dateOf(2024, 3, 11, 17, 4, 5), 1, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << partsText(c.date) << " interval "
                                        << static_cast<int>(c.interval) << " rules " << c.firstDay << '/'
                                        << c.firstWeek);
        EXPECT_EQ(datePart(c.interval, c.date, c.firstDay, c.firstWeek), c.part);
    }
}
