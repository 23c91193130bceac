// Choosing a saved query.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The saved query chosen, starting on the current one; formId -1 offers the queries of any
// record type, and skipHidden leaves out those kept off the menus. -1 when cancelled, 0 when
// the user may not open the query editor.
int32_t suPickQuery(int32_t queryId, const QString& title, const QString& mode, int32_t formId, bool skipHidden);

} // namespace korva
