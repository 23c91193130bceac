// Reading field texts of records in memory: the stored value, a formula field's computed value,
// and the raw number behind a value for formulas and conditions.
#include "store/RecordLookup.h"

#include "common/DateRead.h"
#include "common/IntMap.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "exchange/ImportState.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "platform/engine/Engine.h"
#include "shell/ProgramGlobals.h"
#include "store/FolderAccess.h"
#include "store/FormulaValues.h"
#include "store/IdMaps.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "store/UserLookup.h"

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
    if (gDbClosed != 0 || recordId < 1)
        return false;
    if (!gImportSourceOpen) {
        const int32_t known = txIntMapGet(gRecVisibleMap, recordId, false);
        if (known != intMapAbsent)
            return known == 1;
    }
    int32_t groupId = 0;
    int32_t userId = 0;
    neEngineIdentity(groupId, userId);
    int32_t folderId = 0;
    engine::ffProGetRecInfo(recordId, groupId, userId, folderId);
    const int32_t answer = folderId > 0 ? (qeFolderAccess(folderId, -1, 0) >= accessRead ? 1 : 0) : folderId;
    if (!gImportSourceOpen)
        txIntMapSet(gRecVisibleMap, recordId, answer);
    return answer > 0;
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
