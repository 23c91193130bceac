/*
 * Checks the calendar arithmetic behind a chart's date choices: a preset item and a given today
 * become a first and last day, and typed dates widen to the interval they are grouped by. Both
 * tests walk a table of cases, and today and the first day of the week are passed in, so the
 * results depend on neither the clock nor the locale.
 */
#include "chart/ChartDateWindow.h"
#include "chart/ChartKeys.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva::testing {

namespace {

// Days count from Sunday as 1 here, unlike QDate::dayOfWeek(), where Monday is 1 and Sunday 7.
constexpr int sunday = 1;
constexpr int monday = 2;

TEST(ChartDateWindow, PresetRangesOnTheirDay)
{
    // Both ends belong to the range: ten days up to 15 March start on 6 March, not on 5 March.
    const struct {
        const char* name;
        int item;
        QDate today;
        int firstDayOfWeek;
        QDate from;
        QDate to;
    } cases[] = {
        { "ten days including today", 1, { 2026, 3, 15 }, monday, { 2026, 3, 6 }, { 2026, 3, 15 } },
        { "thirty days", 2, { 2026, 3, 15 }, monday, { 2026, 2, 14 }, { 2026, 3, 15 } },
        { "fifty days", 3, { 2026, 3, 15 }, monday, { 2026, 1, 25 }, { 2026, 3, 15 } },
        { "last week from a Wednesday", 4, { 2026, 3, 18 }, monday, { 2026, 3, 9 }, { 2026, 3, 15 } },
        { "last week from a Monday", 4, { 2026, 3, 16 }, monday, { 2026, 3, 9 }, { 2026, 3, 15 } },
        { "last week from a Sunday", 4, { 2026, 3, 15 }, monday, { 2026, 3, 2 }, { 2026, 3, 8 } },
        { "last week beginning on Sunday", 4, { 2026, 3, 18 }, sunday, { 2026, 3, 8 }, { 2026, 3, 14 } },
        { "last month of a leap year", 5, { 2024, 3, 31 }, monday, { 2024, 2, 1 }, { 2024, 2, 29 } },
        { "last month across the year", 5, { 2026, 1, 10 }, monday, { 2025, 12, 1 }, { 2025, 12, 31 } },
        { "last year", 6, { 2026, 3, 15 }, monday, { 2025, 1, 1 }, { 2025, 12, 31 } },
        { "this month", 7, { 2026, 2, 10 }, monday, { 2026, 2, 1 }, { 2026, 2, 28 } },
        { "this year", 8, { 2026, 3, 15 }, monday, { 2026, 1, 1 }, { 2026, 12, 31 } },
        { "all", 9, { 2026, 3, 15 }, monday, { 1000, 1, 1 }, { 2500, 1, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto range = cdPresetRange(c.item, c.today, c.firstDayOfWeek);
        // The range is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(range);
        EXPECT_EQ(range->from, c.from);
        EXPECT_EQ(range->to, c.to);
    }
    EXPECT_FALSE(cdPresetRange(chartRangeTyped, { 2026, 3, 15 }, monday)) << "typed dates have no preset";
}

TEST(ChartDateWindow, UpdateWidensToWholeMonthsOrYears)
{
    // The typed days fall inside their months, so widening has to move both ends.
    const ChartDateRange typed { { 2026, 1, 17 }, { 2026, 3, 3 } };
    const struct {
        int16_t interval;
        QDate from;
        QDate to;
    } cases[] = {
        { chartIntervalDays, { 2026, 1, 17 }, { 2026, 3, 3 } },
        { chartIntervalMonths, { 2026, 1, 1 }, { 2026, 3, 31 } },
        { chartIntervalYears, { 2026, 1, 1 }, { 2026, 12, 31 } },
        { chartIntervalWeekdays, { 2026, 1, 17 }, { 2026, 3, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        const ChartDateRange whole = cdWidenRange(c.interval, typed);
        EXPECT_EQ(whole.from, c.from);
        EXPECT_EQ(whole.to, c.to);
    }
}

} // namespace

} // namespace korva::testing
