// No view shows records yet.
#include "forms/RecordViews.h"

namespace korva {

void frRefreshRecordViews(const RecordData&, bool) {}

} // namespace korva
