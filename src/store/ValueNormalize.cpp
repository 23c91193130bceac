#include "store/ValueNormalize.h"

#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "store/DateTimeText.h"
#include "store/RecordLookup.h"
#include "store/TextTruth.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

namespace korva {

namespace {

// Numbers are stored with "." as the decimal point whatever the locale, so that every reader
// of the stored text finds the same number.
QString storedNumber(const QString& value) { return cstr(mathSafeVal(value, true)); }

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
        ieNormalizeDate(value, canonical);
        value = canonical;
        break;
    case vtTime:
        ieNormalizeTime(value, canonical);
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
