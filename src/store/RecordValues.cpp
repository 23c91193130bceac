#include "store/RecordValues.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"

#include "store/OpenRecordPool.h"
#include "store/RecordData.h"

#include <algorithm>

namespace korva {

int16_t qeFindField(const RecordData& record, int32_t fieldId)
{
    const int32_t count = std::min<int32_t>(record.Count, int32_t(std::min(record.FieldIds.size(), record.Values.size())));
    const auto first = record.FieldIds.begin();
    const auto last = first + count;
    const auto found = std::lower_bound(first, last, fieldId);
    return found != last && *found == fieldId ? int16_t(found - first) : int16_t(-1);
}

QString qeGetData(const RecordData& handle, int32_t fieldId)
{
    if (handle.Id == -1)
        return {};
    const RecordData& record = qePooledRecord(handle);
    if (record.NoAccess)
        return {};
    const int16_t index = qeFindField(record, fieldId);
    return index < 0 ? QString() : record.Values[size_t(index)];
}

int32_t qeGetDataNum(const RecordData& record, int32_t fieldId)
{
    const double value = roundHalfEven(mathSafeVal(qeGetData(record, fieldId), false));
    return value >= 2147483647.0 ? INT32_MAX : value <= -2147483648.0 ? INT32_MIN : int32_t(value);
}

void qePutData(RecordData& handle, int32_t fieldId, QString value, int16_t& position)
{
    RecordData& record = qePooledRecord(handle);
    if (position == -2)
        position = qeFindField(record, fieldId);
    if (position >= 0) {
        if (position < record.Count && size_t(position) < record.Values.size())
            record.Values[size_t(position)] = std::move(value);
        return;
    }
    if (position != -1 || value.isEmpty() || record.Count >= maxRecordValues)
        return;
    const size_t count = size_t(record.Count);
    const size_t entries = count + 1 + size_t(recordValueSpare);
    record.FieldIds.resize(std::max(record.FieldIds.size(), entries));
    record.Values.resize(std::max(record.Values.size(), entries));
    const auto idsEnd = record.FieldIds.begin() + ptrdiff_t(count);
    const size_t at = size_t(std::upper_bound(record.FieldIds.begin(), idsEnd, fieldId) - record.FieldIds.begin());
    std::move_backward(record.FieldIds.begin() + ptrdiff_t(at), idsEnd, idsEnd + 1);
    std::move_backward(record.Values.begin() + ptrdiff_t(at), record.Values.begin() + ptrdiff_t(count),
                       record.Values.begin() + ptrdiff_t(count) + 1);
    record.FieldIds[at] = fieldId;
    record.Values[at] = std::move(value);
    ++record.Count;
}

bool qeDeleteData(RecordData& handle, int32_t fieldId)
{
    RecordData& record = qePooledRecord(handle);
    const int16_t index = qeFindField(record, fieldId);
    if (index < 0)
        return false;
    const auto count = ptrdiff_t(record.Count);
    std::move(record.FieldIds.begin() + index + 1, record.FieldIds.begin() + count, record.FieldIds.begin() + index);
    std::move(record.Values.begin() + index + 1, record.Values.begin() + count, record.Values.begin() + index);
    record.Values[size_t(count - 1)].clear();
    --record.Count;
    return true;
}

} // namespace korva
