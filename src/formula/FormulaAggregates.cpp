/*
 * Reduces one field over a list of records to a single number, such as a sum, an average or an
 * extreme. The entry points differ mainly in where the ids come from: a folder, a saved query, a
 * record's links, the report or its group, the text output, or a variable. They gather ids, a
 * count and a form id and hand them to mathAggregate, which loads the records one after another
 * and skips those of other forms. Report and output lists are read from shared state as it stands
 * at the moment of the call.
 */
#include "formula/FormulaAggregates.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaHostLink.h"
#include "formula/FormulaRecordFunctions.h"
#include "formula/OutputRunState.h"
#include "formula/SavedQueryLookups.h"
#include "store/FieldDependencies.h"
#include "store/FolderRecordList.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordLookup.h"
#include "store/VarStore.h"

#include <QElapsedTimer>

#include <algorithm>

namespace korva {

namespace {

// Walks longer than this show the progress display.
constexpr qint64 progressAfterMs = 2000;
// The element kind of a multi-relational grid, whose links an aggregate can follow.
constexpr int16_t linkElementKind = 9;

double rawNumber(const RecordData& record, int32_t fieldId)
{
    return mathSafeVal(qeFieldText(record, fieldId, true, false, QString()), false);
}

// A record that cannot be loaded gives 0, the same as a stored zero.
double fieldOfRecord(int32_t recordId, int32_t fieldId)
{
    RecordData record;
    return neLoadQeRec(recordId, record, false, false) ? rawNumber(record, fieldId) : 0.0;
}

} // namespace

// Cuts the range first, answers the first and last modes with a single load, and otherwise walks
// the ids once while keeping a sum, an extreme and the number of records taken. An id listed twice
// is taken twice.
double mathAggregate(FormulaContext& context, int32_t count, const std::vector<int32_t>& ids, int32_t formId,
    int32_t fieldId, int16_t mode, bool skipSelf, int32_t start)
{
    start = std::max(start, 0);
    // With 5 ids, start 3 and count 10 the count becomes 2, and a start beyond the list leaves 0,
    // so the indexing below stays inside ids.
    count = std::min<int32_t>(count, std::max<int32_t>(int32_t(ids.size()) - start, 0));
    if (count <= 0)
        return 0.0;
    // This mode and the next return before the walk, so skipSelf has no effect on them and no
    // other record is tried when the load fails.
    if (mode == AggFirst)
        return fieldOfRecord(ids[size_t(start)], fieldId);
    if (mode == AggLast)
        return fieldOfRecord(ids[size_t(start + count - 1)], fieldId);
    const RecordData& self = context.record();
    QElapsedTimer clock;
    clock.start();
    bool progressShown = false;
    double sum = 0.0;
    double extreme = 0.0;
    int32_t taking = 0;
    RecordData record;
    for (int32_t i = start; i < start + count; ++i) {
        if (!progressShown && clock.elapsed() > progressAfterMs)
            progressShown = true;
        if (progressShown) {
            QString value = QStringLiteral("?") + QString::number(i - start);
            suShowProgress(value, txGetText(1157, 1));
        }
        // Skipped ids leave taking unchanged and so carry no weight in an average: values 4 and 8
        // beside one record of another form give 12 / 2 = 6.
        if (!neLoadQeRec(ids[size_t(i)], record, false, false) || record.FormId != formId)
            continue;
        // Only the field being computed is left out, as its value would feed on itself: a formula
        // in field 12 of record 6 skips record 6 when aggregating field 12, but takes it for field
        // 13.
        if (skipSelf && record.Id == self.Id && fieldId == context.FieldId)
            continue;
        ++taking;
        if (mode == AggCount) {
            sum += 1.0;
            // Counting reads no field value, so the dependency on the record is noted explicitly.
            qeNoteDependency(record, -2);
            continue;
        }
        const double value = rawNumber(record, fieldId);
        // The first value taken seeds the extreme; starting from 0 would turn the minimum of 5 and
        // 9 into 0.
        if (taking == 1)
            extreme = value;
        switch (mode) {
        case AggSum:
        case AggAverage:
            sum = mathAdd(sum, value);
            break;
        case AggSumOfSquares:
            sum = mathAdd(sum, mathClampRange(value * value));
            break;
        case AggMin:
            extreme = std::min(extreme, value);
            break;
        case AggMax:
            extreme = std::max(extreme, value);
            break;
        default:
            break;
        }
    }
    if (progressShown)
        suShowProgress(200.0);
    // The test avoids a division by zero when every id was skipped.
    if (mode == AggAverage)
        return taking > 0 ? sum / taking : 0.0;
    if (mode == AggMin || mode == AggMax)
        return extreme;
    return sum;
}

double mathFolderAggregate(FormulaContext& context, int32_t folderId, int32_t formId, int32_t fieldId, int16_t mode)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    if (!folderRecordIds(folderId, ids, count))
        return 0.0;
    // This is the one caller that passes skipSelf, since the formula's own record may lie in the
    // folder it aggregates.
    return mathAggregate(context, count, ids, formId, fieldId, mode, true, 0);
}

double mathQueryAggregate(FormulaContext& context, int32_t queryId, int32_t formId, int32_t fieldId, int16_t mode,
    double value1, double value2)
{
    // An unknown query gives 0 before the host is asked to select anything, in the counting mode
    // too.
    const int32_t index = neSavedQueryExists(queryId) ? qeFindSavedQuery(queryId) : -1;
    if (index < 0)
        return 0.0;
    const VarStore noVars;
    std::vector<int32_t> ids;
    int32_t count = 0;
    formulaHostLink().savedQueryRecords(index, context.Vars ? *context.Vars : noVars, context.record(),
        cstr(value1), cstr(value2), ids, count);
    // Returning here means that no record is loaded just to be counted.
    if (mode == -1)
        return double(count);
    return mathAggregate(context, count, ids, formId, fieldId, mode, false, 0);
}

double mathLinkAggregate(FormulaContext& context, int32_t linkFieldId, int32_t fieldId, int16_t mode)
{
    const RecordData& self = context.record();
    int16_t kind = -1;
    QString params;
    if (!elementKindAndParams(self.FormId, linkFieldId, kind, params) || kind != linkElementKind)
        return 0.0;
    // Noted before the links are read, so the dependency stands even when nothing is linked yet.
    mathNoteDependency(context, linkFieldId);
    const int32_t formId = ParGetNum(params, QStringLiteral("rel_rectype"));
    std::vector<int32_t> ids;
    int32_t count = 0;
    neGetRelLinks(self, formId, count, ids, ParGetNum(params, QStringLiteral("link_id")), false);
    return mathAggregate(context, count, ids, formId, fieldId, mode, false, 0);
}

double mathReportAggregate(FormulaContext& context, int32_t fieldId, int16_t mode)
{
    FormulaHostLink& report = formulaHostLink();
    return mathAggregate(context, report.reportRecordCount(), report.reportRecordIds(), report.reportFormId(),
        fieldId, mode, false, 0);
}

double mathGroupAggregate(FormulaContext& context, int32_t fieldId, int16_t mode)
{
    FormulaHostLink& report = formulaHostLink();
    int32_t first = 0;
    int32_t last = -1;
    report.reportGroup(first, last);
    // Both bounds are inclusive: first 3 and last 5 aggregate three records from position 3. The
    // presets 0 and -1 amount to an empty group, which gives 0.
    return mathAggregate(context, last - first + 1, report.reportRecordIds(), report.reportFormId(), fieldId,
        mode, false, first);
}

double mathOutputAggregate(FormulaContext& context, int32_t fieldId, int16_t mode)
{
    return mathAggregate(context, gOutputRecCount, gOutputRecIds, gOutputFormId, fieldId, mode, false, 0);
}

double mathIdListAggregate(FormulaContext& context, const QString& varKey, int32_t formId, int32_t fieldId,
    int16_t mode)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(variableValueByKey(context.Vars, varKey), ids, count, QStringLiteral(" "));
    return mathAggregate(context, count, ids, formId, fieldId, mode, false, 0);
}

int32_t mathIdListCount(const FormulaContext& context, const QString& varKey)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(variableValueByKey(context.Vars, varKey), ids, count, QStringLiteral(" "));
    return count;
}

int32_t reportRecordCount() { return formulaHostLink().reportRecordCount(); }

int32_t groupRecordCount()
{
    int32_t first = 0;
    int32_t last = -1;
    formulaHostLink().reportGroup(first, last);
    return last - first + 1;
}
int32_t outputRecordCount() { return gOutputRecCount; }

} // namespace korva
