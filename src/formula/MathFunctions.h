// The computations behind the catalogue's function codes: mathematics, logic and dates; the
// record and aggregate functions live in FormulaRecordFunctions and FormulaAggregates.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FormulaContext;

// Calls the function of the code with the arguments. Check-only mode only checks the argument
// count against the catalogue and gives 1. A failing computation sets the context's ErrCode 1
// and gives 0; a code without a computation gives 0.
double mathCallFunction(FormulaContext& context, int16_t code, const double* args, int argCount);

// The message of a failed computation: the error number, ": " and its description.
QString formulaRunErrorText(int number, const QString& description);

// Parts of a date value (day number): 0 outside the dates the program knows.
int16_t mathYearOf(double date);
int16_t mathMonthOf(double date);
int16_t mathDayOf(double date);

// part 0 the day, 1 the month, 2 the year; other parts 0.
double mathDatePart(double date, int16_t part);
// a minus b in boundaries of the unit (0 days, 1 months, 2 years), both without their time.
double mathDateDiff(double a, double b, int16_t unit);
// The date without its time plus n (rounded) days, months or years; 0 when out of range.
double mathDateAdd(double date, double n, int16_t unit);
// op 0 =, 1 >, 2 <, 3 >=, 4 <=: 1 when it holds, else 0 (also for other ops).
double mathCompare(double a, int16_t op, double b);

} // namespace korva
