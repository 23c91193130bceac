// Date serials (days since 1899-12-30, the fraction is the time of day) and their texts, over
// the program's shared date conversions.
#pragma once

#include <QString>

namespace korva::vbscript::dates {

// DateSerial: months and days out of range roll over into the next or previous ones; NaN
// outside the years 100 to 9999.
double serial(int year, int month, int day);
double timeSerial(int hour, int minute, int second);
// Year, month, day of a serial; hour, minute, second of its time part (rounded to the second).
void split(double serial, int& year, int& month, int& day);
void splitTime(double serial, int& hour, int& minute, int& second);
// Day of the week, 1 = firstDayOfWeek (1 = Sunday .. 7 = Saturday).
int weekday(double serial, int firstDayOfWeek = 1);
// CStr of a date: "M/D/YYYY h:mm:ss AM"; the date alone at midnight, the time alone on day 0.
QString text(double serial);
QString dateText(double serial); // short date "M/D/YYYY"
QString timeText(double serial); // long time "h:mm:ss AM"
// CDate of a text: a date and/or time written the usual ways ("2024-03-05", "3/5/2024",
// "March 5, 2024", "14:30", "2:30:10 PM"). False when it is not a date.
bool parse(const QString& text, double& out);
QString monthName(int month, bool abbreviate);
QString weekdayName(int day, bool abbreviate); // 1 = Sunday

} // namespace korva::vbscript::dates
