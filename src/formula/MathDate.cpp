/*
 * Cuts a date serial to its day, with today's date for a serial out of range or NaN.
 */
#include "formula/MathDate.h"

#include "common/DateSerial.h"

#include <QDate>

namespace korva {

double mathDateOnly(double serial)
{
    if (serial >= dateSerialMin && serial <= dateSerialMax)
        return dateOnly(serial);
    const QDate today = QDate::currentDate();
    return dateSerial(today.year(), today.month(), today.day()).value_or(0);
}

} // namespace korva
