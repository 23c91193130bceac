// Reading dates and times out of texts typed in the user's style, as the platform's CDate and
// IsDate do: numeric dates in the locale's day-month-year order (with the other orders tried when
// that one gives no valid date), ISO dates, month and weekday names, times with or without
// seconds and AM/PM, a date and a time together.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace korva {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The order of the numbers in the locale's short date form.
DateOrder localeDateOrder(const QLocale& locale = QLocale());

// The locale's short date form with the year in four digits, as the platform writes short dates:
// a date written so reads back as the same date, whatever its century.
QString shortDateForm(const QLocale& locale = QLocale());

// CDate of a text: the date serial it names (DateSerial.h); empty when it names no date or time.
// A text with a time only gives that time on day 0; a bare number is not a date.
// Numeric dates follow the order of the given locale (by default the current one, QLocale()),
// whose month, weekday and AM/PM names are accepted besides the English ones.
std::optional<double> readDateTime(const QString& text, const QLocale& locale = QLocale());

// IsDate of a text.
bool isDateText(const QString& text);

// True when the platform's time-of-day conversion accepts the value: the text reads as a time,
// a date or both.
bool glIsTime(const QString& value);

} // namespace korva
