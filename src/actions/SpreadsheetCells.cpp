/*
 * Converts between spreadsheet serial numbers and Qt date and time values, and filters text for
 * XML. cellValueOfSerial serves reading and cellNumberOf writing; both count days from
 * cellSerialBase, so a change to one direction must be matched in the other.
 */
#include "actions/SpreadsheetCells.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace korva {

namespace {

// Day 0. Serial 61 is 1900-03-01, as in the usual 1900 date system of spreadsheets.
const QDate cellSerialBase(1899, 12, 30);

QTime timeOfFraction(double fraction)
{
    const int seconds = int(std::llround(fraction * 86400.0));
    // The cap keeps a fraction just below 1 on its day: 0.999999 rounds to 86400 seconds, which
    // addSecs would wrap round to midnight.
    return QTime(0, 0).addSecs(qMin(seconds, 86399));
}

// The shortest text that reads back as the same number: 499.99, not 499.99000000000001.
QString cellFullNumber(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

} // namespace

QVariant cellValueOfSerial(double serial, CellTimeKind kind)
{
    // Has to precede the cast of the day count to an integer, which NaN or infinity would not
    // survive. Such values stay plain doubles.
    if (kind == CellTimeKind::None || !std::isfinite(serial) || std::abs(serial) > 3.0e6)
        return serial;
    // Rounding down, not towards zero, keeps the time part non-negative: -0.25 becomes day -1 at
    // 18:00.
    const double days = std::floor(serial);
    const QTime time = timeOfFraction(serial - days);
    // A time with whole days in it cannot be a QTime: 1.5 comes out as 1899-12-31 12:00, a
    // QDateTime.
    if (kind == CellTimeKind::Time && days == 0)
        return time;
    const QDate date = cellSerialBase.addDays(qint64(days));
    if (kind == CellTimeKind::Date && time == QTime(0, 0))
        return date;
    return QDateTime(date, time);
}

CellNumber cellNumberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return {true, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"), CellTimeKind::None};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {true, value.toString(), CellTimeKind::None};
    case QMetaType::Double:
    case QMetaType::Float:
        return {true, cellFullNumber(value.toDouble()), CellTimeKind::None};
    case QMetaType::QDate:
        return {true, QString::number(cellSerialBase.daysTo(value.toDate())), CellTimeKind::Date};
    case QMetaType::QTime:
        return {true, cellFullNumber(QTime(0, 0).secsTo(value.toTime()) / 86400.0), CellTimeKind::Time};
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return {true, cellFullNumber(double(cellSerialBase.daysTo(moment.date())) + QTime(0, 0).secsTo(moment.time()) / 86400.0),
            CellTimeKind::DateTime};
    }
    default:
        return {};
    }
}

QString xmlSafeText(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            safe += c;
    return safe;
}

} // namespace korva
