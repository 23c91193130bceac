/*
 * Builds the stored date and time texts and turns typed input into them. Both normalizers copy the
 * input, empty the result, accept a text of the stored shape, refuse blanks, and only then try to
 * read the rest. The shape test looks at length and separators alone, so 2024-99-99 passes
 * unchanged.
 */
#include "store/DateTimeText.h"

#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/MathDate.h"

#include <cmath>

namespace korva {

namespace {

QString dateTextOf(const DateParts& p)
{
    return ieMakeDateText(QString::number(p.year), QString::number(p.month), QString::number(p.day));
}

} // namespace

QString ieZeroPad(const QString& text, int width) { return text.rightJustified(width, u'0'); }

QString ieMakeDateText(const QString& year, const QString& month, const QString& day)
{
    return ieZeroPad(year, 4) + u'-' + ieZeroPad(month, 2) + u'-' + ieZeroPad(day, 2);
}

QString ieMakeTimeText(const QString& hour, const QString& minute, const QString& second)
{
    return ieZeroPad(hour, 2) + u':' + ieZeroPad(minute, 2) + u':' + ieZeroPad(second, 2);
}

bool ieNormalizeDate(const QString& text, QString& canonical)
{
    const QString input = text;  // canonical may be the same variable as text
    canonical.clear();
    if (input.size() == 10 && input.at(4) == u'-' && input.at(7) == u'-') {
        canonical = input;
        return true;
    }
    if (trimBlanks(input).isEmpty())
        return false;
    if (const auto serial = readDateTime(input)) {
        canonical = dateTextOf(dateParts(*serial));
        return true;
    }
    // Reached only when the date reader refused the text; canonical is filled, yet the answer
    // stays false.
    if (mathIsNumberText(input, false))
        canonical = dateTextOf(dateParts(mathDateOnly(mathSafeVal(input, false))));
    return false;
}

bool ieNormalizeTime(const QString& text, QString& canonical)
{
    const QString input = text;
    canonical.clear();
    if (input.size() == 8 && input.at(2) == u':' && input.at(5) == u':') {
        canonical = input;
        return true;
    }
    if (trimBlanks(input).isEmpty())
        return false;

    double v = mathSafeVal(input, false);
    // A colon sends the text to the date reader whatever number was read. What goes on from here
    // lies above -24 and below 48.01, so one step of 24 hours is enough below.
    if (v >= 48.01 || v <= -24 || input.contains(u':')) {
        const auto serial = readDateTime(input);
        if (!serial)
            return false;
        const DateParts p = dateParts(*serial);
        canonical = ieMakeTimeText(QString::number(p.hour), QString::number(p.minute), QString::number(p.second));
        return true;
    }

    // A number of hours: 25.25 is 01:15:00, -1.5 is 22:30:00.
    if (v > 24)
        v -= 24;
    if (v < 0)
        v += 24;
    int h = static_cast<int>(std::floor(v));
    int m = static_cast<int>(std::floor((v - h) * 60));
    // Rounding can give 60 seconds, which must carry upward: 23.9999 splits into 23, 59 and 60 and
    // ends as 00:00:00.
    int s = static_cast<int>(roundHalfEven((v - h - m / 60.0) * 3600));
    if (s == 60) {
        s = 0;
        ++m;
    }
    if (m == 60) {
        m = 0;
        ++h;
    }
    // Exactly 24 also arrives here, since only larger values were reduced above.
    if (h == 24)
        h = 0;
    canonical = ieMakeTimeText(QString::number(h), QString::number(m), QString::number(s));
    return true;
}

} // namespace korva
