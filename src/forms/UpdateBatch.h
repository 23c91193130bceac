// The batch of deferred field updates: while it is open, changed fields do not propagate to the
// fields and views that depend on them; closing the last level applies what was queued.
#pragma once

#include <cstdint>

namespace korva {

extern int32_t gUpdateBatchDepth;

void frBeginUpdateBatch();
// Nothing is queued yet: field propagation comes with the input forms.
void frEndUpdateBatch();
// Applies every queued change now, whatever the depth.
void frFlushUpdateBatch();

} // namespace korva
