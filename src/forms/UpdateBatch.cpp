#include "forms/UpdateBatch.h"

namespace korva {

int32_t gUpdateBatchDepth = 0;

void frBeginUpdateBatch() { ++gUpdateBatchDepth; }

void frEndUpdateBatch()
{
    if (gUpdateBatchDepth > 0)
        --gUpdateBatchDepth;
}

void frFlushUpdateBatch()
{
    gUpdateBatchDepth = 1;
    frEndUpdateBatch();
}

} // namespace korva
