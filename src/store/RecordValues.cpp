/*
 * Reads, stores and removes the values of a record held in memory as two parallel lists, field ids
 * and texts. The ids are kept ascending, which the binary search in qeFindField depends on, and
 * qePutData and qeDeleteData shift both lists together to keep the pairs matched. Entries beyond
 * Count are spare room and hold no values. Except for qeFindField, the functions first go through
 * pooledRecord, so a handle acts on the data it stands for. Two counters outlive the calls: the
 * nesting depth of reads and the last list position found.
 */
#include "store/RecordValues.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"

#include "base/MsgBox.h"
#include "store/Database.h"
#include "store/FieldDependencies.h"
#include "store/FolderInfo.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"

#include <algorithm>

namespace korva {

namespace {

// Reads nested deeper than this (a pooled record read while reading it) stop with "".
constexpr int32_t maxGetDataDepth = 5;

int32_t gGetDataDepth = 0;
// The index at which qeRecListPosition last found a record; only a starting guess, checked again
// on each use.
int32_t gListPosHint = 0;

} // namespace

int16_t qeFindField(const RecordData& record, int32_t fieldId)
{
    // The search ends at the smallest of Count and the two list sizes, so spare entries are not
    // searched and the index found is valid in both lists.
    const int32_t count = std::min<int32_t>(record.Count, int32_t(std::min(record.FieldIds.size(), record.Values.size())));
    const auto first = record.FieldIds.begin();
    const auto last = first + count;
    // With ids -200, 3, 8, field 3 gives index 1; field 5 lands on 8, which is not equal, and
    // gives -1.
    const auto found = std::lower_bound(first, last, fieldId);
    return found != last && *found == fieldId ? int16_t(found - first) : int16_t(-1);
}

QString qeGetData(const RecordData& handle, int32_t fieldId)
{
    if (handle.Id == -1)
        return {};
    // Five reads may be nested; the sixth is refused before the counter is raised, so the count
    // stays balanced.
    if (gGetDataDepth >= maxGetDataDepth) {
        suMsgBox(QStringLiteral("qeGetData Recursion"), MsgBoxExclamation);
        return {};
    }
    ++gGetDataDepth;
    const RecordData& record = pooledRecord(handle);
    QString value;
    if (!record.NoAccess) {
        // Noted before the search, so a field the record does not hold yet is noted too.
        qeNoteDependency(record, fieldId);
        const int16_t index = qeFindField(record, fieldId);
        if (index >= 0)
            value = record.Values[size_t(index)];
    }
    --gGetDataDepth;
    return value;
}

int32_t qeGetDataNum(const RecordData& record, int32_t fieldId)
{
    const double value = roundHalfEven(mathSafeVal(qeGetData(record, fieldId), false));
    // Numbers beyond 32 bits stop at the nearest limit, since casting them would be undefined. 2.5
    // gives 2 and 3.5 gives 4.
    return value >= 2147483647.0 ? INT32_MAX : value <= -2147483648.0 ? INT32_MIN : int32_t(value);
}

// A position of -2 is replaced by what the lookup found. It stays -1 after an insert as well as
// after a refusal, so qeSetData searches once more to tell a full record from a stored value.
void qePutData(RecordData& handle, int32_t fieldId, QString value, int16_t& position)
{
    RecordData& record = pooledRecord(handle);
    const size_t count = size_t(record.Count);
    // A field after the last one held (values put in the order of their ids) needs no search.
    const bool last = position == -2 && count < record.FieldIds.size()
        && (count == 0 || record.FieldIds[count - 1] < fieldId);
    if (last)
        position = -1;
    else if (position == -2)
        position = qeFindField(record, fieldId);
    if (position >= 0) {
        // Replacing with an empty text keeps the pair; only qeDeleteData removes it. An index
        // outside the held values changes nothing.
        if (position < record.Count && size_t(position) < record.Values.size())
            record.Values[size_t(position)] = std::move(value);
        return;
    }
    // No lookup is made for a -1 from the caller, who must know that the field is absent, or the
    // record would hold it twice.
    if (position != -1 || value.isEmpty() || record.Count >= maxRecordValues)
        return;
    // The room asked for leaves at least recordValueSpare free entries after the insert.
    const size_t entries = count + 1 + size_t(recordValueSpare);
    // Lists too short grow to twice what they need: values added one by one (a new record's
    // defaults and stamps) do not resize them each time.
    if (record.FieldIds.size() < entries)
        record.FieldIds.resize(2 * entries);
    if (record.Values.size() < entries)
        record.Values.resize(2 * entries);
    // Taken after the lists have grown, as resizing can invalidate iterators.
    const auto idsEnd = record.FieldIds.begin() + ptrdiff_t(count);
    const size_t at
        = last ? count : size_t(std::upper_bound(record.FieldIds.begin(), idsEnd, fieldId) - record.FieldIds.begin());
    // Moved from the back because the ranges overlap: inserting 5 into 3, 8, 12 shifts 12 and then
    // 8, and leaves index 1 free.
    std::move_backward(record.FieldIds.begin() + ptrdiff_t(at), idsEnd, idsEnd + 1);
    std::move_backward(record.Values.begin() + ptrdiff_t(at), record.Values.begin() + ptrdiff_t(count),
                       record.Values.begin() + ptrdiff_t(count) + 1);
    record.FieldIds[at] = fieldId;
    record.Values[at] = std::move(value);
    ++record.Count;
}

bool qeDeleteData(RecordData& handle, int32_t fieldId)
{
    RecordData& record = pooledRecord(handle);
    const int16_t index = qeFindField(record, fieldId);
    if (index < 0)
        return false;
    const auto count = ptrdiff_t(record.Count);
    std::move(record.FieldIds.begin() + index + 1, record.FieldIds.begin() + count, record.FieldIds.begin() + index);
    std::move(record.Values.begin() + index + 1, record.Values.begin() + count, record.Values.begin() + index);
    // The entry that drops out of Count must not keep its text; when the last pair is removed
    // nothing is shifted and this alone empties it.
    record.Values[size_t(count - 1)].clear();
    --record.Count;
    return true;
}

bool qeRecNoAccess(const RecordData& record) { return pooledRecord(record).NoAccess != 0; }

bool qeRecChanged(const RecordData& record) { return pooledRecord(record).Changed != 0; }

int32_t qeRecFolderId(const RecordData& record) { return pooledRecord(record).FolderId; }

void qeSetRecFolderId(RecordData& record, int32_t folderId) { pooledRecord(record).FolderId = folderId; }

RecordData qeRecordCopy(const RecordData& record)
{
    RecordData copy = pooledRecord(record);
    // With its slots kept, the copy would still lead pooledRecord to the pool.
    copy.PoolSlot = -1;
    copy.OwnSlot = -1;
    return copy;
}

int32_t qeRecListPosition(const RecordData& handle)
{
    const RecordData& record = pooledRecord(handle);
    if (record.FolderId != gDatabase.curFolder.Id)
        return 0;
    const int32_t count
        = std::min<int32_t>(gDatabase.curFolder.RecordCount, int32_t(gDatabase.curFolder.RecordIds.size()));
    if (count <= 0)
        return 0;
    const auto& ids = gDatabase.curFolder.RecordIds;
    // The folder's list may have become shorter since the hint was stored.
    gListPosHint = std::clamp(gListPosHint, 0, count - 1);
    // With the hint at 4, the indexes 4, 5 and 3 are tried, then the last one, which covers
    // repeated calls, steps either way and a jump to the end. Other places need the full search
    // below.
    for (const int32_t at : {gListPosHint, gListPosHint + 1, gListPosHint - 1, count - 1}) {
        if (at >= 0 && at < count && ids[size_t(at)] == record.Id) {
            gListPosHint = at;
            return at + 1;
        }
    }
    for (int32_t at = 0; at < count; ++at) {
        if (ids[size_t(at)] == record.Id) {
            gListPosHint = at;
            return at + 1;
        }
    }
    return 0;
}

} // namespace korva
