#include "store/ValueNormalize.h"

#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "store/DateTimeText.h"
#include "store/RecordLookup.h"
#include "store/TextTruth.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <algorithm>

namespace korva {

namespace {

// Digits that any double reads and writes back unchanged.
constexpr qsizetype exactDigits = 15;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// True when the text is a number as cstr writes it, so that reading and writing it would give
// the same text: "-" or nothing, a whole part without leading zeros, perhaps a point and a
// fraction that does not end in 0, at most 15 digits, and not "-0". A number below 1 keeps at
// most three zeros after the point (a smaller one is written with an exponent).
bool isStoredNumber(const QString& text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView number = QStringView(text).sliced(negative ? 1 : 0);
    const qsizetype point = number.indexOf(u'.');
    const QStringView whole = point < 0 ? number : number.first(point);
    const QStringView fraction = point < 0 ? QStringView() : number.sliced(point + 1);
    if (whole.isEmpty() || whole.size() + fraction.size() > exactDigits
        || (whole.size() > 1 && whole.front() == u'0') || !std::all_of(whole.begin(), whole.end(), isDigit)
        || !std::all_of(fraction.begin(), fraction.end(), isDigit))
        return false;
    if (point >= 0 && (fraction.isEmpty() || fraction.back() == u'0'))
        return false;
    if (whole == u"0")
        return point < 0 ? !negative : !fraction.startsWith(u"0000");
    return true;
}

// Numbers are stored with "." as the decimal point whatever the locale, so that every reader
// of the stored text finds the same number. One already stored so stays as it is.
QString storedNumber(const QString& value)
{
    return isStoredNumber(value) ? value : cstr(mathSafeVal(value, true));
}

} // namespace

void qeNormalizeValue(int16_t formIndex, int32_t fieldId, QString& value)
{
    qeNormalizeTypedValue(qeValueType(formIndex, fieldId, false), value);
}

void qeNormalizeTypedValue(int valueType, QString& value)
{
    QString canonical;
    switch (valueType) {
    case vtNone:
        value.clear();
        break;
    case vtDate:
        (void)ieNormalizeDate(value, canonical); // canonical is empty for a text that reads as no date
        value = canonical;
        break;
    case vtTime:
        (void)ieNormalizeTime(value, canonical); // canonical is empty for a text that reads as no time
        value = canonical;
        break;
    case vtFile:
        if (!neIsFileValue(value))
            value.clear();
        break;
    case vtRecordLink:
        if (!neRecordVisible(int32_t(roundHalfEven(mathClampLong(mathSafeVal(value, true))))))
            value.clear();
        break;
    case vtCheck:
        value = neIsTrueText(value) ? QStringLiteral("1") : QString();
        break;
    case vtNumber:
        value = storedNumber(value);
        break;
    case vtFormula:
        if (!neIsFormulaValue(value))
            value = storedNumber(value);
        break;
    default:
        break;
    }
}

} // namespace korva
