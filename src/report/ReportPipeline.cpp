#include "report/ReportPipeline.h"

#include "report/ReportRunState.h"

namespace korva {

// Stand-in: shows nothing until the print pipeline is built.
void repShowProgress(int16_t) { }

// Stand-in: the record set stays empty until the print pipeline is built.
void repClearRecordSet() { }
void repAddRecord(int32_t) { }
void repResolveRecordSet(const QString&, const RecordData&) { }
void repSelectRecordType(int32_t) { }
void repPrepareStyle(int32_t) { }
void repBuildValues(bool) { }
QString repElementValue(int32_t, const ReportElement&, int32_t) { return {}; }

} // namespace korva
