// The date window of a chart the user restricts to a range: the preset ranges of the chart
// panel's interval list and the widening of a range to whole months or years.
#pragma once

#include <QDate>

#include <cstdint>
#include <optional>

namespace korva {

struct ChartDateRange {
    QDate from;
    QDate to;
};

// Items of the interval list; the first lets the user type the dates.
inline constexpr int chartRangeTyped = 0;

// The range of a preset item on the day today; empty for the typed range and unknown items.
// firstDayOfWeek is a weekday number (1 Sunday .. 7 Saturday) that starts the week.
std::optional<ChartDateRange> cdPresetRange(int item, const QDate& today, int firstDayOfWeek);

// The range widened to whole months (interval 1) or whole years (interval 2); other intervals
// keep it.
ChartDateRange cdWidenRange(int16_t interval, const ChartDateRange& range);

} // namespace korva
