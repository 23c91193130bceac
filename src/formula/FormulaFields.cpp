/*
 * Computes the formula fields of records and turns the results into field text.
 * mathCalcFieldWithVars pushes the record and field on a stack in gFormulaState, evaluates, pops,
 * and then either caches the value or makes an error pending. While an error is pending, further
 * computations give the error text at once, until mathClearCalcError runs. The cache fills only
 * between mathCacheBegin and mathCacheEnd, so those calls must come in pairs.
 */
#include "formula/FormulaFields.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/DateSerial.h"
#include "common/NumberText.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaHostLink.h"
#include "formula/FormulaRecordFunctions.h"
#include "formula/FormulaState.h"
#include "store/DateTimeText.h"
#include "store/FieldDependencies.h"
#include "store/MathDate.h"
#include "store/RecordData.h"
#include "store/ValueType.h"
#include "store/VarStore.h"

#include <QLocale>

#include <unordered_map>

namespace korva {

namespace {

// The first cache entry of each (record, field) pair, so a fill of many records looks up in
// constant time what a walk from the first entry would find.
std::unordered_map<uint64_t, int32_t>& cacheIndex()
{
    static std::unordered_map<uint64_t, int32_t> index;
    return index;
}

// The record id takes the high 32 bits and the field id the low ones. The casts through uint32_t
// stop a negative field id from spilling into the record's half: record 1 with field -1 gives
// 0x00000001FFFFFFFF.
uint64_t cacheKey(int32_t recordId, int32_t fieldId) { return (uint64_t(uint32_t(recordId)) << 32) | uint32_t(fieldId); }

bool onStack(int32_t recordId, int32_t fieldId)
{
    for (int i = 0; i < gFormulaState.formulaCalcDepth; ++i)
        if (gFormulaState.formulaCalcStack[size_t(i)].RecordId == recordId
            && gFormulaState.formulaCalcStack[size_t(i)].FieldId == fieldId)
            return true;
    return false;
}

} // namespace

QString formulaResultText(double value, int16_t isDate)
{
    if (isDate == -1) {
        const DateParts d = dateParts(mathDateOnly(value));
        return ieMakeDateText(QString::number(d.year), QString::number(d.month), QString::number(d.day));
    }
    // The text is expected with a "." here, which is then swapped for the locale's sign: 1.5 reads
    // "1,5" where the decimal sign is a comma.
    QString text = cstr(value);
    if (!text.contains(u'.'))
        return text;
    const QString point = QLocale().decimalPoint();
    if (point != u".")
        text.replace(u'.', point);
    return text;
}

namespace {

void remember(int32_t recordId, int32_t fieldId, double value, int16_t isDate)
{
    if (gFormulaState.formulaCacheDepth <= 0)
        return;
    // Grows before the write below, so the slot at formulaCacheCount exists. With the initial 4
    // slots the third entry (count 2, and 2 > 1) resizes the vector to 13.
    if (gFormulaState.formulaCacheCount > int32_t(gFormulaState.formulaCache.size()) - 1 - 2)
        gFormulaState.formulaCache.resize(size_t(gFormulaState.formulaCacheCount) + 11);
    // emplace leaves an existing key alone, so a pair stored twice is still found at its first
    // entry, although the vector holds both.
    cacheIndex().emplace(cacheKey(recordId, fieldId), gFormulaState.formulaCacheCount);
    gFormulaState.formulaCache[size_t(gFormulaState.formulaCacheCount++)]
        = { recordId, fieldId, value, isDate };
}

} // namespace

QString mathShowCalcError(const QString& message, const RecordData& record)
{
    formulaHostLink().showCalcErrorBar(message);
    if (!message.isEmpty())
        suMsgBox(message, MsgBoxExclamation);
    gFormulaState.formulaErrorPending = -1;
    gFormulaState.formulaErrorRecId = record.Id;
    return txGetText(1160, 3);
}

void mathClearCalcError()
{
    gFormulaState.formulaErrorPending = 0;
    formulaHostLink().hideCalcErrorBar();
}

QString mathCalcFieldWithVars(const RecordData& record, int32_t fieldId, const CompiledFormula& formula,
    const VarStore& vars)
{
    gFormulaState.formulaAskCancelled = 0;
    gFormulaState.formulaLastIsDate = 0;
    // Stops a failure in one field from raising a message for each field computed after it.
    if (gFormulaState.formulaErrorPending != 0)
        return txGetText(1160, 3);
    // A formula without a field (-1) skips this test, since all such formulas share that id and
    // would look circular when nested.
    if (fieldId != -1 && onStack(record.Id, fieldId)) {
        const QString message = txGetText(1160, 0) + QStringLiteral(" \n\n") + describeFieldPlace(record, fieldId);
        return mathShowCalcError(message, record);
    }
    FormulaContext context;
    // A chain of fields can be too deep without being circular; the last usable index is
    // formulaCalcStackSize - 1.
    if (gFormulaState.formulaCalcDepth >= formulaCalcStackSize) {
        context.ErrCode = 1;
        context.ErrText = txGetText(1156, 3);
    } else {
        gFormulaState.formulaCalcStack[size_t(gFormulaState.formulaCalcDepth++)] = {record.Id, fieldId};
        context.Record = &record;
        context.FormIndex = frFormIndex(record.FormId);
        context.FieldId = fieldId;
        context.Vars = &vars;
        const double value = mathEvalCopy(context, formula);
        // Popped before the result is judged, so success and failure alike leave the depth as it
        // was.
        --gFormulaState.formulaCalcDepth;
        if (context.ErrCode == 0 && gFormulaState.formulaErrorPending == 0) {
            gFormulaState.formulaLastIsDate = context.IsDate;
            remember(record.Id, fieldId, value, context.IsDate);
            return formulaResultText(value, context.IsDate);
        }
        if (context.ErrCode == 0) {
            // A nested formula field failed and told the user: keep the record it named for the
            // error bar's more-information button.
            formulaHostLink().showCalcErrorBar(QString());
            return txGetText(1160, 3);
        }
    }
    // Only the Id of this fresh record is used: it goes into formulaErrorRecId, so that the error
    // does not name the current record.
    RecordData noRecord;
    return mathShowCalcError(context.ErrText, noRecord);
}

QString mathCalcField(const RecordData& record, int32_t fieldId, const CompiledFormula& formula)
{
    static const VarStore noVars;
    return mathCalcFieldWithVars(record, fieldId, formula, noVars);
}

void mathCacheBegin() { ++gFormulaState.formulaCacheDepth; }

void mathCacheEnd()
{
    // Only the end of the outermost pair empties the cache, and an end without a begin does
    // nothing. The index must be cleared along with the count, or its positions would point at
    // entries of a later fill.
    if (gFormulaState.formulaCacheDepth > 0 && --gFormulaState.formulaCacheDepth == 0) {
        gFormulaState.formulaCacheCount = 0;
        cacheIndex().clear();
    }
}

bool lookUpCalcCache(int32_t recordId, int32_t fieldId, CalcCacheEntry& entry)
{
    if (gFormulaState.formulaCacheCount <= 0)
        return false;
    const auto found = cacheIndex().find(cacheKey(recordId, fieldId));
    if (found == cacheIndex().end() || found->second >= gFormulaState.formulaCacheCount)
        return false;
    entry = gFormulaState.formulaCache[size_t(found->second)];
    return true;
}

void mathNoteDependency(const FormulaContext& context, int32_t fieldId)
{
    if (gFormulaState.formulaDepTracking != 0)
        noteFieldUse(context.record(), fieldId, context.FieldId);
}

void resetCalcState()
{
    // The cache depth and the pending error are left as they are.
    gFormulaState.formulaCalcDepth = 0;
    gFormulaState.formulaCacheCount = 0;
    cacheIndex().clear();
    gFormulaState.formulaCache.assign(4, CalcCacheEntry{});
}

} // namespace korva
