// Reading field texts of records in memory: the stored value, a formula field's computed value,
// and the raw number behind a value for formulas and conditions.
#include "store/RecordLookup.h"

#include "common/DateRead.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "store/FormulaValues.h"
#include "store/TypedValues.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QRegularExpression>

#include <cmath>

namespace korva {

namespace {

// A value read as a number for formulas: dates as day numbers, times as hours, anything else as
// its normalised number limited to -1e100 .. 1e100.
QString rawNumberText(const QString& value)
{
    static const QRegularExpression storedDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    static const QRegularExpression storedTime(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
    double number = 0;
    if (storedTime.match(value).hasMatch()) {
        number = readDateTime(value).value_or(0.0) * 24.0;
    } else if (storedDate.match(value).hasMatch()) {
        number = readDateTime(value).value_or(0.0);
    } else {
        number = mathClampRange(mathSafeVal(value, false));
    }
    QString text = cstr(number);
    return glNormalizeNumTextInPlace(text);
}

} // namespace

bool neRecordVisible(int32_t recordId)
{
    RecordData record;
    return recordId > 0 && neLoadQeRec(recordId, record, false, true) && !record.NoAccess;
}

QString qeFieldText(const RecordData& record, int32_t fieldId, bool raw, bool, const QString&)
{
    if (fieldId == -7)
        return QString::number(record.Id);
    QString value = qeGetData(record, fieldId);
    if (neIsFormulaValue(value)) {
        CalcCacheEntry cached;
        value = mathCacheLookup(record.Id, fieldId, cached) ? mathResultText(cached.Value, cached.IsDate)
                                                           : mathCalcField(record, fieldId, neParseFormulaValue(value));
    }
    return raw ? rawNumberText(value) : value;
}

} // namespace korva
