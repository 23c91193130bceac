#include "forms/UpdateBatch.h"

namespace korva {

int32_t gUpdateBatchDepth = 0;

void frBeginUpdateBatch() { ++gUpdateBatchDepth; }

void frEndUpdateBatch()
{
    if (gUpdateBatchDepth > 0)
        --gUpdateBatchDepth;
}

// Stand-in: nothing is queued; the change spreads when it is made.
void frQueueFieldChange(const RecordData&, int32_t, bool, bool) {}

// Stand-in: with nothing queued, flushing only closes the batch.
void frFlushUpdateBatch()
{
    gUpdateBatchDepth = 1;
    frEndUpdateBatch();
}

} // namespace korva
