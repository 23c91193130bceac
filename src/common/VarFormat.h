// The platform's general format function: numbers, dates and times, and texts written through
// a format text (named formats, up to four numeric sections, date and time letters, AM/PM, text
// placeholders). Separators, month and day names come from the current locale (QLocale()).
#pragma once

#include <QString>

namespace korva {

struct WeekRules {
    int firstDayOfWeek = 1;   // 1 Sunday .. 7 Saturday
    int firstWeekOfYear = 1;  // 1 the week of 1 January, 2 first four-day week, 3 first full week
};

// Format of a value given as text: a text that reads as a number is formatted as that number,
// one that reads as a date or time as that date serial; any other text goes through the text
// placeholders ("@", "&", "<", ">", "!") and is left as it is by a number or date format.
// An empty format leaves the value unchanged.
QString varFormat(const QString& value, const QString& format, WeekRules weeks = {});

// Format of a number; a date format reads it as a date serial.
QString varFormatNumber(double value, const QString& format, WeekRules weeks = {});

// Format of a date serial; a number format writes the serial as a number.
QString varFormatDate(double serial, const QString& format, WeekRules weeks = {});

} // namespace korva
