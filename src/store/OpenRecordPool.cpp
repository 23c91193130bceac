#include "store/OpenRecordPool.h"

namespace korva {

std::vector<OpenRecSlot> gOpenRecs;
int32_t gOpenRecCount = 0;

namespace {
bool slotInUse(int32_t slot)
{
    return slot >= 0 && slot < gOpenRecCount && size_t(slot) < gOpenRecs.size() && gOpenRecs[size_t(slot)].InUse;
}
} // namespace

RecordData& qePooledRecord(RecordData& record)
{
    return slotInUse(record.PoolSlot) ? gOpenRecs[size_t(record.PoolSlot)].Record : record;
}

const RecordData& qePooledRecord(const RecordData& record)
{
    return slotInUse(record.PoolSlot) ? gOpenRecs[size_t(record.PoolSlot)].Record : record;
}

int32_t neFindOpenRecSlot(int32_t recordId)
{
    for (int32_t slot = 0; slot < gOpenRecCount && size_t(slot) < gOpenRecs.size(); ++slot) {
        const OpenRecSlot& entry = gOpenRecs[size_t(slot)];
        if (entry.InUse && entry.Record.Id == recordId)
            return slot;
    }
    return -1;
}

} // namespace korva
