#include "platform/vbscript/DateTime.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace korva::vbscript::dates {

namespace {

constexpr qint64 julianOfDayZero = 2415019; // 1899-12-30

const char* const monthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};
const char* const dayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int monthOfName(const QString& word)
{
    if (word.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (QString::fromLatin1(monthNames[m]).startsWith(word, Qt::CaseInsensitive))
            return m + 1;
    return 0;
}

// The whole seconds of a day fraction, rounded so 0.99999999 is midnight of the next day.
qint64 secondsOf(double serial)
{
    const double day = std::trunc(serial);
    return qint64(std::llround(std::fabs(serial - day) * 86400.0));
}

bool validYmd(int y, int m, int d)
{
    return QDate::isValid(y, m, d);
}

} // namespace

double serial(int year, int month, int day)
{
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    const int m0 = month - 1;
    year += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    const int mm = ((m0 % 12) + 12) % 12 + 1;
    const QDate first(year, mm, 1);
    return double(first.toJulianDay() - julianOfDayZero + day - 1);
}

double timeSerial(int hour, int minute, int second)
{
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

void split(double serial, int& year, int& month, int& day)
{
    double d = std::trunc(serial);
    if (secondsOf(serial) >= 86400)
        d += serial < 0 ? -1 : 1;
    const QDate date = QDate::fromJulianDay(julianOfDayZero + qint64(d));
    year = date.year();
    month = date.month();
    day = date.day();
}

void splitTime(double serial, int& hour, int& minute, int& second)
{
    const qint64 s = secondsOf(serial) % 86400;
    hour = int(s / 3600);
    minute = int(s / 60 % 60);
    second = int(s % 60);
}

int weekday(double serial, int firstDayOfWeek)
{
    int y, m, d;
    split(serial, y, m, d);
    const int sundayBased = QDate(y, m, d).dayOfWeek() % 7 + 1; // 1 = Sunday
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

QString dateText(double serial)
{
    int y, m, d;
    split(serial, y, m, d);
    return QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y);
}

QString timeText(double serial)
{
    int h, mi, s;
    splitTime(serial, h, mi, s);
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12)
        .arg(mi, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString text(double serial)
{
    const bool hasTime = secondsOf(serial) % 86400 != 0;
    const bool hasDate = std::trunc(serial) != 0 || !hasTime;
    if (hasDate && hasTime)
        return dateText(serial) + QLatin1Char(' ') + timeText(serial);
    return hasDate ? dateText(serial) : timeText(serial);
}

bool parse(const QString& input, double& out)
{
    const QString s = input.trimmed();
    if (s.isEmpty() || s.size() > 64)
        return false;
    // Split into words of digits, letters and separators.
    static const QRegularExpression timeRe(
        QStringLiteral("(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm]?)?"));
    QString rest = s;
    double timePart = 0;
    bool hasTime = false;
    const QRegularExpressionMatch tm = timeRe.match(rest);
    if (tm.hasMatch()) {
        int h = tm.captured(1).toInt();
        const int mi = tm.captured(2).toInt();
        const int sec = tm.captured(3).isEmpty() ? 0 : tm.captured(3).toInt();
        const QString ap = tm.captured(4).toUpper();
        if (!ap.isEmpty()) {
            if (h < 1 || h > 12)
                return false;
            if (ap.startsWith(QLatin1Char('P')) && h != 12)
                h += 12;
            else if (ap.startsWith(QLatin1Char('A')) && h == 12)
                h = 0;
        }
        if (h > 23 || mi > 59 || sec > 59)
            return false;
        timePart = timeSerial(h, mi, sec);
        hasTime = true;
        rest = rest.left(tm.capturedStart()) + rest.mid(tm.capturedEnd());
        if (rest.contains(QLatin1Char(':')))
            return false;
    } else {
        static const QRegularExpression hourAmPm(QStringLiteral("\\b(\\d{1,2})\\s*([AaPp][Mm])$"));
        const QRegularExpressionMatch hm = hourAmPm.match(rest);
        if (hm.hasMatch()) {
            int h = hm.captured(1).toInt();
            if (h < 1 || h > 12)
                return false;
            const bool pm = hm.captured(2).startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
            h = h % 12 + (pm ? 12 : 0);
            timePart = timeSerial(h, 0, 0);
            hasTime = true;
            rest = rest.left(hm.capturedStart());
        }
    }
    rest = rest.trimmed();
    if (rest.endsWith(QLatin1Char('T'), Qt::CaseInsensitive) && rest.size() > 8)
        rest.chop(1);
    if (rest.isEmpty()) {
        if (!hasTime)
            return false;
        out = timePart;
        return true;
    }
    static const QRegularExpression wordRe(QStringLiteral("[0-9]+|[A-Za-z]+"));
    static const QRegularExpression junkRe(QStringLiteral("^[\\s/.,\\-0-9A-Za-z]*$"));
    if (!junkRe.match(rest).hasMatch())
        return false;
    QList<int> numbers;
    QList<int> numberLengths;
    int month = 0;
    int monthPos = -1;
    auto it = wordRe.globalMatch(rest);
    int index = 0;
    while (it.hasNext()) {
        const QString w = it.next().captured();
        if (w.at(0).isDigit()) {
            if (w.size() > 4)
                return false;
            numbers << w.toInt();
            numberLengths << int(w.size());
        } else {
            const int mo = monthOfName(w);
            if (mo) {
                if (month)
                    return false;
                month = mo;
                monthPos = index;
            } else {
                bool weekdayWord = false;
                for (const char* dn : dayNames)
                    if (QString::fromLatin1(dn).startsWith(w, Qt::CaseInsensitive) && w.size() >= 3)
                        weekdayWord = true;
                if (!weekdayWord)
                    return false;
                continue;
            }
        }
        ++index;
    }
    int y = 0, m = 0, d = 0;
    if (month) {
        // "March 5, 2024", "5 March 2024", "March 2024", "5 March"
        m = month;
        if (numbers.size() == 2) {
            if (numberLengths[0] == 4) {
                y = numbers[0];
                d = numbers[1];
            } else {
                d = numbers[0];
                y = numbers[1];
            }
        } else if (numbers.size() == 1) {
            if (numbers[0] > 31 || numberLengths[0] == 4) {
                y = numbers[0];
                d = 1;
            } else {
                d = numbers[0];
                y = QDate::currentDate().year();
            }
        } else {
            return false;
        }
        Q_UNUSED(monthPos);
    } else if (numbers.size() == 3) {
        if (numberLengths[0] >= 3) { // y-m-d
            y = numbers[0];
            m = numbers[1];
            d = numbers[2];
        } else if (rest.contains(QLatin1Char('.'))) { // d.m.y
            d = numbers[0];
            m = numbers[1];
            y = numbers[2];
        } else { // m/d/y, or d/m/y when the first cannot be a month
            m = numbers[0];
            d = numbers[1];
            y = numbers[2];
            if (m > 12 && d <= 12)
                std::swap(m, d);
        }
    } else if (numbers.size() == 2) {
        m = numbers[0];
        d = numbers[1];
        y = QDate::currentDate().year();
        if (numberLengths[1] == 4 || numbers[1] > 31) { // month and year
            y = numbers[1];
            d = 1;
        } else if (m > 12 && d <= 12) {
            std::swap(m, d);
        }
    } else {
        return false;
    }
    if (y < 100 && (numberLengths.isEmpty() || numberLengths.last() <= 2 || numberLengths.first() <= 2))
        y += y < 30 ? 2000 : 1900;
    if (!validYmd(y, m, d) || y < 100 || y > 9999)
        return false;
    const double day = serial(y, m, d);
    out = day < 0 ? day - timePart : day + timePart;
    return true;
}

QString monthName(int month, bool abbreviate)
{
    const QString n = QString::fromLatin1(monthNames[(month - 1) % 12]);
    return abbreviate ? n.left(3) : n;
}

QString weekdayName(int day, bool abbreviate)
{
    const QString n = QString::fromLatin1(dayNames[(day - 1) % 7]);
    return abbreviate ? n.left(3) : n;
}

} // namespace korva::vbscript::dates
