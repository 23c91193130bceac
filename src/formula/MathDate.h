// Dates as formulas see them: day numbers of the date serial.
#pragma once

namespace korva {

// The same date at midnight; a serial outside the years 100 to 9999 gives today's date.
double mathDateOnly(double serial);

} // namespace korva
