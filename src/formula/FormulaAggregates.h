// Aggregates of a field over lists of records: folders, saved queries, links, reports, text
// outputs and id lists held in variables.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct FormulaContext;

// Modes of an aggregate.
enum MathAggregateMode : int16_t {
    AggSum = 0,
    AggSumOfSquares = 1,
    AggAverage = 2,
    AggCount = 3,
    AggMin = 4,
    AggMax = 5,
    AggFirst = 6, // the field of the first record, whatever its form
    AggLast = 7   // the field of the last record, whatever its form
};

// Aggregates ids[start] .. ids[start + count - 1] (cut to the list) over the records of the form;
// with skipSelf the context's own record and field do not count.
double mathAggregate(FormulaContext& context, int32_t count, const std::vector<int32_t>& ids, int32_t formId,
    int32_t fieldId, int16_t mode, bool skipSelf, int32_t start);

double mathFolderAggregate(FormulaContext& context, int32_t folderId, int32_t formId, int32_t fieldId, int16_t mode);
// Mode -1 gives the number of records the query selects, whatever their form.
double mathQueryAggregate(FormulaContext& context, int32_t queryId, int32_t formId, int32_t fieldId, int16_t mode,
    double value1, double value2);
double mathLinkAggregate(FormulaContext& context, int32_t linkFieldId, int32_t fieldId, int16_t mode);
double mathReportAggregate(FormulaContext& context, int32_t fieldId, int16_t mode);
double mathGroupAggregate(FormulaContext& context, int32_t fieldId, int16_t mode);
double mathOutputAggregate(FormulaContext& context, int32_t fieldId, int16_t mode);
double mathIdListAggregate(FormulaContext& context, const QString& varKey, int32_t formId, int32_t fieldId,
    int16_t mode);
int32_t mathIdListCount(const FormulaContext& context, const QString& varKey);

int32_t reportRecordCount();
int32_t groupRecordCount();
int32_t outputRecordCount();

} // namespace korva
