/*
 * Computes date serials for formulas, answering today or 0 instead of failing.
 */
#include "store/MathDate.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/DateSerial.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

#include <QDate>

namespace korva {

double todayDayNumber()
{
    const QDate today = QDate::currentDate();
    return dateSerial(today.year(), today.month(), today.day()).value_or(0);
}

double mathDateOnly(double serial)
{
    if (serial >= dateSerialMin && serial <= dateSerialMax)
        return dateOnly(serial);
    txLogEvent(glFillPlaceholder(txGetText(1137, 0), cstr(serial)), QStringLiteral("error"));
    return todayDayNumber();
}

double mathMakeDate(double year, double month, double day)
{
    // Half-even rounding takes -32768.5 to -32768, which fits 16 bits, but 32767.5 to 32768, which
    // does not; hence one closed and one open bound. NaN fails both tests.
    const auto fits = [](double x) { return x >= -32768.5 && x < 32767.5; };
    if (!fits(year) || !fits(month) || !fits(day))
        return 0.0;
    return dateSerial(int(roundHalfEven(year)), int(roundHalfEven(month)), int(roundHalfEven(day))).value_or(0.0);
}

} // namespace korva
