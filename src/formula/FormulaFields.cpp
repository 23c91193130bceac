#include "formula/FormulaFields.h"

#include "store/VarStore.h"
#include "common/DateSerial.h"
#include "common/NumberText.h"
#include "store/DateTimeText.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaRecordFunctions.h"
#include "store/MathDate.h"
#include "formula/FormulaHostLink.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/FieldDependencies.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

#include <QLocale>

#include <unordered_map>

namespace korva {

std::array<FormulaCalcEntry, formulaCalcStackSize> gFormulaCalcStack;
int16_t gFormulaCalcDepth = 0;
int16_t gFormulaErrorPending = 0;
int32_t gFormulaErrorRecId = -1;
int16_t gFormulaAskCancelled = 0;
int16_t gFormulaLastIsDate = 0;
std::vector<CalcCacheEntry> gFormulaCache(4);
int32_t gFormulaCacheCount = 0;
int32_t gFormulaCacheDepth = 0;
int16_t gFormulaDepTracking = 0;

namespace {

// The first cache entry of each (record, field) pair, so a fill of many records looks up in
// constant time what a walk from the first entry would find.
std::unordered_map<uint64_t, int32_t>& cacheIndex()
{
    static std::unordered_map<uint64_t, int32_t> index;
    return index;
}

uint64_t cacheKey(int32_t recordId, int32_t fieldId) { return (uint64_t(uint32_t(recordId)) << 32) | uint32_t(fieldId); }

bool onStack(int32_t recordId, int32_t fieldId)
{
    for (int i = 0; i < gFormulaCalcDepth; ++i)
        if (gFormulaCalcStack[size_t(i)].RecordId == recordId && gFormulaCalcStack[size_t(i)].FieldId == fieldId)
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
    if (gFormulaCacheDepth <= 0)
        return;
    if (gFormulaCacheCount > int32_t(gFormulaCache.size()) - 1 - 2)
        gFormulaCache.resize(size_t(gFormulaCacheCount) + 11);
    cacheIndex().emplace(cacheKey(recordId, fieldId), gFormulaCacheCount);
    gFormulaCache[size_t(gFormulaCacheCount++)] = {recordId, fieldId, value, isDate};
}

} // namespace

QString mathShowCalcError(const QString& message, const RecordData& record)
{
    formulaHostLink().showCalcErrorBar(message);
    if (!message.isEmpty())
        suMsgBox(message, MsgBoxExclamation);
    gFormulaErrorPending = -1;
    gFormulaErrorRecId = record.Id;
    return txGetText(1160, 3);
}

void mathClearCalcError()
{
    gFormulaErrorPending = 0;
    formulaHostLink().hideCalcErrorBar();
}

QString mathCalcFieldWithVars(const RecordData& record, int32_t fieldId, const CompiledFormula& formula,
    const VarStore& vars)
{
    gFormulaAskCancelled = 0;
    gFormulaLastIsDate = 0;
    if (gFormulaErrorPending != 0)
        return txGetText(1160, 3);
    if (fieldId != -1 && onStack(record.Id, fieldId)) {
        const QString message = txGetText(1160, 0) + QStringLiteral(" \n\n") + describeFieldPlace(record, fieldId);
        return mathShowCalcError(message, record);
    }
    FormulaContext context;
    if (gFormulaCalcDepth >= formulaCalcStackSize) {
        context.ErrCode = 1;
        context.ErrText = txGetText(1156, 3);
    } else {
        gFormulaCalcStack[size_t(gFormulaCalcDepth++)] = {record.Id, fieldId};
        context.Record = &record;
        context.FormIndex = frFormIndex(record.FormId);
        context.FieldId = fieldId;
        context.Vars = &vars;
        const double value = mathEvalCopy(context, formula);
        --gFormulaCalcDepth;
        if (context.ErrCode == 0 && gFormulaErrorPending == 0) {
            gFormulaLastIsDate = context.IsDate;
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
    RecordData noRecord;
    return mathShowCalcError(context.ErrText, noRecord);
}

QString mathCalcField(const RecordData& record, int32_t fieldId, const CompiledFormula& formula)
{
    static const VarStore noVars;
    return mathCalcFieldWithVars(record, fieldId, formula, noVars);
}

void mathCacheBegin() { ++gFormulaCacheDepth; }

void mathCacheEnd()
{
    if (gFormulaCacheDepth > 0 && --gFormulaCacheDepth == 0) {
        gFormulaCacheCount = 0;
        cacheIndex().clear();
    }
}

bool lookUpCalcCache(int32_t recordId, int32_t fieldId, CalcCacheEntry& entry)
{
    if (gFormulaCacheCount <= 0)
        return false;
    const auto found = cacheIndex().find(cacheKey(recordId, fieldId));
    if (found == cacheIndex().end() || found->second >= gFormulaCacheCount)
        return false;
    entry = gFormulaCache[size_t(found->second)];
    return true;
}

void mathNoteDependency(const FormulaContext& context, int32_t fieldId)
{
    if (gFormulaDepTracking != 0)
        noteFieldUse(context.record(), fieldId, context.FieldId);
}

void resetCalcState()
{
    gFormulaCalcDepth = 0;
    gFormulaCacheCount = 0;
    cacheIndex().clear();
    gFormulaCache.assign(4, CalcCacheEntry{});
}

} // namespace korva
