/*
 * Supplies today's date for charts and converts between QDate, day serials and short date texts,
 * with the serial as the middle step in both text directions.
 */
#include "chart/ChartDates.h"

#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/VarFormat.h"

#include <QLocale>

namespace korva {

namespace {

// Empty until a clock is set; cdToday then asks the system.
std::function<QDate()>& chartClock()
{
    static std::function<QDate()> clock;
    return clock;
}

} // namespace

QDate cdToday()
{
    const auto& clock = chartClock();
    return clock ? clock() : QDate::currentDate();
}

void setChartClock(std::function<QDate()> clock)
{
    chartClock() = std::move(clock);
}

// Sunday 7 becomes 7 % 7 + 1 = 1, Monday 1 becomes 2, Saturday 6 becomes 7.
int cdSystemFirstDayOfWeek()
{
    // Qt counts Monday 1 .. Sunday 7; weekday numbers count Sunday 1 .. Saturday 7.
    return int(QLocale().firstDayOfWeek()) % 7 + 1;
}

double cdDateSerial(const QDate& date)
{
    return double(dayNumberFromDate(date.year(), date.month(), date.day()));
}

QDate cdDateOfSerial(double serial)
{
    const DateParts parts = dateParts(serial);
    return QDate(parts.year, parts.month, parts.day);
}

QString cdDateText(const QDate& date)
{
    return varFormatDate(cdDateSerial(date), QStringLiteral("Short Date"));
}

std::optional<QDate> cdReadDate(const QString& text)
{
    const std::optional<double> serial = readDateTime(text);
    if (!serial)
        return std::nullopt;
    // Only year, month and day are taken over, which drops a time of day.
    const QDate date = cdDateOfSerial(*serial);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace korva
