// Choosing a saved query.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The saved query chosen from the list, starting on the current one; formId -1 offers the
// queries of any record type, and skipHidden leaves out those kept off the menus. The current
// id when cancelled (the selection window's CancelButt Tag is "1") or when none is listed.
// With the label "edit", or while the formula editor, the action editor or the settings dialog
// is shown, the choice is made in the query editor instead (unless that is open already), which
// answers 0 when the user may not use it.
int32_t suPickQuery(int32_t queryId, const QString& title, const QString& label, int32_t formId, bool skipHidden);

} // namespace korva
