/*
 * Sizes a record's parallel value lists and works out how many of their entries can be stored.
 */
#include "store/RecordData.h"

#include <algorithm>

namespace korva {

void sizeRecordValues(RecordData& record, int16_t count, size_t room)
{
    record.Count = count;
    const size_t entries = size_t(count) + size_t(recordValueSpare) + std::min(room, size_t(maxRecordValues));
    record.FieldIds.assign(entries, 0);
    record.Values.assign(entries, QString());
}

int16_t packableValueCount(const RecordData& record)
{
    // Count 5 with lists of 4 and 6 entries gives 4; a negative Count gives 0.
    const auto lists = std::min(record.FieldIds.size(), record.Values.size());
    return int16_t(
        std::clamp<int32_t>(record.Count, 0, int32_t(std::min<size_t>(lists, size_t(maxRecordValues)))));
}

} // namespace korva
