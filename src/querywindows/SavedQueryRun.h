// Running a saved query: its pre-query script, the selection, the result shown in the result
// pane or the large result area, the per-record action, the totals line and the final action.
#pragma once

#include "platform/grid/Grid.h"

#include <QPointer>

#include <array>
#include <cstdint>

namespace korva {

struct RecordData;
struct VarStore;

// Runs the query and shows its records; answers the number shown, 0 when nothing was found,
// the run was cancelled or the query does not exist (which is said in a message).
// showInResultArea: a folder shows the query, always in the large area, shown.
int32_t qeRunSavedQuery(int32_t queryId, RecordData& context, VarStore& vars, bool showInResultArea);

// qeRunSavedQuery with new empty variables, in the place the query names.
int32_t qeShowSavedQuery(int32_t queryId, RecordData& context);

} // namespace korva
