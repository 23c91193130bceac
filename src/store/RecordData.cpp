#include "store/RecordData.h"

namespace korva {

void sizeRecordValues(RecordData& record, int16_t count)
{
    record.Count = count;
    const size_t entries = size_t(count) + size_t(recordValueSpare);
    record.FieldIds.assign(entries, 0);
    record.Values.assign(entries, QString());
}

} // namespace korva
