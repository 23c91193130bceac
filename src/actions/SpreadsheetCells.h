// Cell values of spreadsheet files: dates and times as the serial numbers cells hold them in
// (days since 1899-12-30, the fraction the time of day), and text safe for XML.
#pragma once

#include <QString>
#include <QVariant>

namespace korva {

enum class CellTimeKind { None, Date, DateTime, Time };

// The value of a number cell shown with a format of the kind: a double for None, else a QDate,
// QDateTime or QTime (rounded to the second).
QVariant cellValueOfSerial(double serial, CellTimeKind kind);

// How a value is written as a number cell: the shortest text that reads back as the same number
// ("1"/"0" for flags)
// and the kind of its format; IsNumber false for a text.
struct CellNumber {
    bool IsNumber = false;
    QString Text;
    CellTimeKind Kind = CellTimeKind::None;
};
CellNumber cellNumberOf(const QVariant& value);

// The text without the control characters that XML 1.0 cannot hold (all below 0x20 but tab,
// line feed and carriage return).
QString xmlSafeText(const QString& text);

} // namespace korva
