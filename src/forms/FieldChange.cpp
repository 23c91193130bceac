// Until the input forms keep formula fields, lookups and rule-dependent elements, a change
// refreshes the views of the record.
#include "forms/FieldChange.h"

#include "forms/RecordViews.h"

namespace korva {

void frPropagateFieldChange(const RecordData& record, int32_t, const QString&) { frRefreshRecordViews(record, false); }

} // namespace korva
