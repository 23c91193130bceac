// Dates as formulas see them: day numbers of the date serial.
#pragma once

namespace korva {

// The same date at midnight; a serial outside the years 100 to 9999 is logged and gives today's
// date.
double mathDateOnly(double serial);

// The date of the three numbers rounded to 16-bit integers (months and days beyond their range
// roll over); 0 when a number is no 16-bit integer or the date leaves the years 100 to 9999.
double mathMakeDate(double year, double month, double day);

// Today's date at midnight.
double todayDayNumber();

} // namespace korva
