// Preparing a print run: the record set, the records of one record type, the style copy with
// its printer settings and sorting, group marks, value texts and chart data.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ReportElement;
struct RecordData;

// Shows the preparation's progress: 0 to 99 show or update it, 100 and above hide it.
void repShowProgress(int16_t percent);
void repClearRecordSet();
// Appends one record to the record set.
void repAddRecord(int32_t recordId);
// Empties the record set and fills it from a record-set specification.
void repResolveRecordSet(const QString& specification, const RecordData& context);
// Makes the records of that record type, in set order, the records of the report.
void repSelectRecordType(int32_t formId);
// Takes the style (index into gReportStyles) for the run, applies its printer settings and sorts.
void repPrepareStyle(int32_t styleIndex);
// Builds chart data, group marks and value texts; with pageAreasOnly the record area's values
// are left empty.
void repBuildValues(bool pageAreasOnly);
// The value text of one value element for one record; slot is the area slot 0 to 5.
QString repElementValue(const RecordData& record, const ReportElement& element, int32_t slot);

} // namespace korva
