#include "chart/ChartDateWindow.h"

#include "chart/ChartKeys.h"

namespace korva {

namespace {

// The weekday number of the date counted from the first day of the week (1 .. 7).
int chartWeekdayFrom(const QDate& date, int firstDayOfWeek)
{
    const int sundayBased = date.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

// The last complete week before today: walking back from yesterday (at most 22 days) the first
// last day of a week ends it; walking on from there the first first day starts it.
ChartDateRange lastCompleteChartWeek(const QDate& today, int firstDayOfWeek)
{
    constexpr int longestWalk = 22;
    ChartDateRange range { today, today };
    QDate day = today;
    int walked = 0;
    for (; walked < longestWalk; ++walked) {
        day = day.addDays(-1);
        if (chartWeekdayFrom(day, firstDayOfWeek) == 7) {
            range.to = day;
            break;
        }
    }
    for (; walked < longestWalk; ++walked) {
        if (chartWeekdayFrom(day, firstDayOfWeek) == 1) {
            range.from = day;
            break;
        }
        day = day.addDays(-1);
    }
    return range;
}

QDate chartMonthStart(const QDate& date)
{
    return QDate(date.year(), date.month(), 1);
}
QDate chartMonthEnd(const QDate& date)
{
    return chartMonthStart(date).addMonths(1).addDays(-1);
}

} // namespace

std::optional<ChartDateRange> cdPresetRange(int item, const QDate& today, int firstDayOfWeek)
{
    switch (item) {
    case 1:
        return ChartDateRange { today.addDays(-9), today };
    case 2:
        return ChartDateRange { today.addDays(-29), today };
    case 3:
        return ChartDateRange { today.addDays(-49), today };
    case 4:
        return lastCompleteChartWeek(today, firstDayOfWeek);
    case 5: {
        const QDate lastMonth = today.addMonths(-1);
        return ChartDateRange { chartMonthStart(lastMonth), chartMonthEnd(lastMonth) };
    }
    case 6:
        return ChartDateRange { QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31) };
    case 7:
        return ChartDateRange { chartMonthStart(today), chartMonthEnd(today) };
    case 8:
        return ChartDateRange { QDate(today.year(), 1, 1), QDate(today.year(), 12, 31) };
    case 9:
        return ChartDateRange { QDate(1000, 1, 1), QDate(2500, 1, 1) };
    default:
        return std::nullopt;
    }
}

ChartDateRange cdWidenRange(int16_t interval, const ChartDateRange& range)
{
    switch (interval) {
    case chartIntervalMonths:
        return { chartMonthStart(range.from), chartMonthEnd(range.to) };
    case chartIntervalYears:
        return { QDate(range.from.year(), 1, 1), QDate(range.to.year(), 12, 31) };
    default:
        return range;
    }
}

} // namespace korva
