/*
 * Reads values kept in the old marker forms by finding each token and cutting out the text between
 * them. A date without its tokens is then tried as a serial and as plain text, a time as plain
 * text only. What can't be read comes back as the struct's defaults, with day or hour at -1. File
 * descriptors are split at a mark put in place of their tokens.
 */
#include "store/OldValueForms.h"

#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/DateTimeText.h"

#include <QStringList>

namespace korva {

namespace {

// Must stay above the tokens built from it: these constants are initialised in the order they are
// defined.
const QString oldMark = QStringLiteral("\x08");
const QString oldDayToken = oldMark + QStringLiteral("*d:");
const QString oldHourToken = oldMark + QStringLiteral("*h:");
const QString oldMinuteToken = QStringLiteral("*m:"); // the month in a date, the minute in a time
const QString oldYearToken = QStringLiteral("*y:");
const QString oldSecondToken = QStringLiteral("*s:");
const QString oldRecIdToken = oldMark + QStringLiteral("*recid:");
const QString oldRealIdToken = QStringLiteral("*realid:");
const QString oldCommentToken = oldMark + QStringLiteral("*comment:");
const QString oldAddedFromToken = QStringLiteral("*addedfrom:");
const QString oldFileIdToken = QStringLiteral("*fileid:");
const QString oldModifiedToken = QStringLiteral("*modified:");

constexpr int oldFileDescParts = 4;

// Numbers are whole as the platform makes them: halves to even, 0 outside the range.
int32_t oldWholeNumber(const QString& text)
{
    // The range is applied before the cast, since a double that doesn't fit an int32_t has no
    // defined conversion. 2.5 gives 2 and 3.5 gives 4.
    return int32_t(roundHalfEven(mathClampLong(mathSafeVal(text, false))));
}

int16_t oldWholeNumber16(const QString& text)
{
    return mathClampInt16(mathSafeVal(text, false));
}

// The text from one position up to another; "" when the end lies before the start.
QString oldTextBetween(const QString& value, qsizetype from, qsizetype to)
{
    return to > from ? value.mid(from, to - from) : QString();
}

// The three parts of a marker form: after the first token up to the second, oldTextBetween the second
// and the third, after the third.
struct OldMarkerParts {
    QString first, second, third;
};

// All three tokens must be present, since a missing one leaves indexOf at -1 and shifts the cuts.
// For the mark followed by "*d:7*m:3*y:1999" the day runs from 4 to 5, the month from 8 to 9 and
// the year from 12 on, giving 7, 3 and 1999.
OldMarkerParts cutOldMarkers(const QString& value, const QString& a, const QString& b, const QString& c)
{
    const qsizetype start = value.indexOf(a) + a.size();
    const qsizetype atB = value.indexOf(b);
    const qsizetype atC = value.indexOf(c);
    return { oldTextBetween(value, start, atB), oldTextBetween(value, atB + b.size(), atC),
        value.mid(atC + c.size()) };
}

bool hasAllOldTokens(const QString& value, std::initializer_list<const QString*> tokens)
{
    for (const QString* token : tokens)
        if (!value.contains(*token))
            return false;
    return true;
}

OldDate oldDateOfSerial(double serial)
{
    const DateParts p = dateParts(serial);
    return { int16_t(p.year), int16_t(p.month), int16_t(p.day) };
}

} // namespace

bool ieIsOldDateValue(const QString& value)
{
    return hasAllOldTokens(value, { &oldDayToken, &oldMinuteToken, &oldYearToken });
}

bool ieIsOldTimeValue(const QString& value)
{
    return hasAllOldTokens(value, { &oldHourToken, &oldMinuteToken, &oldSecondToken });
}

bool ieIsOldFileDesc(const QString& value)
{
    return hasAllOldTokens(value, { &oldCommentToken, &oldAddedFromToken, &oldFileIdToken });
}

OldDate ieParseOldDate(const QString& value)
{
    if (ieIsOldDateValue(value)) {
        const OldMarkerParts p = cutOldMarkers(value, oldDayToken, oldMinuteToken, oldYearToken);
        // The text holds day, month, year; OldDate takes them the other way round.
        return { oldWholeNumber16(p.third), oldWholeNumber16(p.second), oldWholeNumber16(p.first) };
    }
    if (mathIsNumberText(value, true)) {
        const double serial = mathSafeVal(value, false);
        // Zero and numbers out of range go on to readDateTime rather than being refused here.
        if (serial != 0 && serial >= dateSerialMin && serial <= dateSerialMax)
            return oldDateOfSerial(serial);
    }
    if (const std::optional<double> serial = readDateTime(value))
        return oldDateOfSerial(*serial);
    return {};
}

OldTime ieParseOldTime(const QString& value)
{
    if (ieIsOldTimeValue(value)) {
        const OldMarkerParts p = cutOldMarkers(value, oldHourToken, oldMinuteToken, oldSecondToken);
        return { oldWholeNumber16(p.first), oldWholeNumber16(p.second), oldWholeNumber16(p.third) };
    }
    if (glIsTime(value)) {
        if (const std::optional<double> serial = readDateTime(value)) {
            const DateParts p = dateParts(*serial);
            return { int16_t(p.hour), int16_t(p.minute), int16_t(p.second) };
        }
    }
    // Hour -1 marks failure because 0 is a real hour, midnight.
    return {};
}

QString oldDateText(const OldDate& date)
{
    return ieMakeDateText(QString::number(date.year), QString::number(date.month), QString::number(date.day));
}

QString oldTimeText(const OldTime& time)
{
    return ieMakeTimeText(
        QString::number(time.hour), QString::number(time.minute), QString::number(time.second));
}

int32_t ieOldRelationRecId(const QString& value)
{
    const qsizetype at = value.indexOf(oldRecIdToken);
    const qsizetype end = value.indexOf(oldRealIdToken);
    if (value.isEmpty() || at < 0 || end < 0)
        return -1;
    // For the mark followed by "*recid:42*realid:" the cut runs from 8 to 10 and gives 42.
    return oldWholeNumber(oldTextBetween(value, at + oldRecIdToken.size(), end));
}

OldFileDesc ieSplitOldFileDesc(const QString& descriptor)
{
    QString text = descriptor;
    // Taken out whole, mark included; otherwise the split would begin with an empty part and push
    // the comment into second place.
    glReplaceNoCase(text, oldCommentToken, QString(), false);
    for (const QString* token : { &oldAddedFromToken, &oldFileIdToken, &oldModifiedToken })
        glReplaceNoCase(text, *token, oldMark, false);
    QStringList parts = text.split(oldMark);
    // The return reads four parts by position, so a short list is filled up at its end; parts
    // after the fourth are dropped.
    while (parts.size() < oldFileDescParts)
        parts.append(QString());
    return { parts[0], parts[1], parts[2], parts[3] };
}

int32_t ieOldDescFileId(const QString& descriptor)
{
    // With the time cut off first, only the id is left after "*fileid:". Unlike in
    // ieSplitOldFileDesc, letter case must match.
    const QString kept = descriptor.left(descriptor.indexOf(oldModifiedToken)); // whole text when absent
    const qsizetype at = kept.indexOf(oldFileIdToken);
    return at < 0 ? 0 : oldWholeNumber(kept.mid(at + oldFileIdToken.size()));
}

} // namespace korva
