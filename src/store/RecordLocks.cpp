#include "store/RecordLocks.h"

#include "store/Database.h"
#include "store/IdList.h"
#include "store/ShareLink.h"

#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace korva {

namespace {

// Where the ID stands in the blank-separated list as a whole piece; -1 when it is not there.
// The list is read in place: a record committed in a large selection does not copy or
// split the whole list of records being changed.
qsizetype idPieceAt(const QString& list, const QString& id)
{
    for (qsizetype at = list.indexOf(id); at != -1; at = list.indexOf(id, at + 1)) {
        const qsizetype end = at + id.size();
        if ((at == 0 || list.at(at - 1) == u' ') && (end == list.size() || list.at(end) == u' '))
            return at;
    }
    return -1;
}

// The ids of gDatabase.changingRecs as a set, kept beside the list so that asking for an id and
// adding one cost the same however many records are being changed (an import begins the edit
// of each record it makes). It is made again from the list whenever the list is not the text it
// was last made from or kept in step with: another buffer or another length.
struct ChangingIndex {
    const QChar* data = nullptr;
    qsizetype size = -1;
    std::unordered_set<int32_t> ids;
};

ChangingIndex& changingIndex()
{
    static ChangingIndex index;
    return index;
}

void noteListInStep(ChangingIndex& index)
{
    index.data = gDatabase.changingRecs.constData();
    index.size = gDatabase.changingRecs.size();
}

ChangingIndex& currentChangingIndex()
{
    ChangingIndex& index = changingIndex();
    const QString& list = gDatabase.changingRecs;
    if (index.data == list.constData() && index.size == list.size())
        return index;
    std::vector<int32_t> listed;
    int32_t count = 0;
    pvParseIdList(list.trimmed(), listed, count, QStringLiteral(" "));
    index.ids = std::unordered_set<int32_t>(listed.begin(), listed.end());
    noteListInStep(index);
    return index;
}

// Where each record's lock stands in gDatabase.recLocks, kept beside it so that taking, finding
// and releasing a lock cost the same however many records are locked (an import locks each
// record it makes). It is made again from the list whenever the list is not the one it was kept
// in step with (another count or buffer), and when a slot it names holds another record.
struct LockIndex {
    int32_t count = -1;
    const RecordLock* data = nullptr;
    std::unordered_map<int32_t, int32_t> slots; // record id -> slot
};

LockIndex& lockIndex()
{
    static LockIndex index;
    return index;
}

void noteLocksInStep(LockIndex& index)
{
    index.count = gDatabase.recLockCount;
    index.data = gDatabase.recLocks.data();
}

LockIndex& currentLockIndex()
{
    LockIndex& index = lockIndex();
    if (index.count == gDatabase.recLockCount && index.data == gDatabase.recLocks.data())
        return index;
    index.slots.clear();
    for (int32_t i = 0; i < gDatabase.recLockCount && size_t(i) < gDatabase.recLocks.size(); ++i)
        index.slots.emplace(gDatabase.recLocks[size_t(i)].RecordId, i);
    noteLocksInStep(index);
    return index;
}

// The slot holding the record's lock; -1 when none does.
int32_t lockSlot(int32_t recordId)
{
    const auto holds = [recordId](int32_t slot) {
        return slot < gDatabase.recLockCount && size_t(slot) < gDatabase.recLocks.size()
            && gDatabase.recLocks[size_t(slot)].RecordId == recordId;
    };
    LockIndex& index = currentLockIndex();
    auto found = index.slots.find(recordId);
    if (found == index.slots.end() || holds(found->second))
        return found == index.slots.end() ? -1 : found->second;
    // The list was changed in place: the index is made again.
    index.count = -1;
    LockIndex& fresh = currentLockIndex();
    found = fresh.slots.find(recordId);
    return found == fresh.slots.end() ? -1 : found->second;
}

} // namespace

bool neRecBeingChanged(int32_t recordId) { return currentChangingIndex().ids.count(recordId) > 0; }

bool neAllBeingChanged(const std::vector<int32_t>& recordIds)
{
    const ChangingIndex& index = currentChangingIndex();
    return std::all_of(recordIds.begin(), recordIds.end(), [&index](int32_t id) { return index.ids.count(id) > 0; });
}

// The list holds an ID once (neAddIdsToList adds none twice), so the search ends at the first.
void endRecordChange(int32_t recordId)
{
    const QString id = QString::number(recordId);
    qsizetype at = idPieceAt(gDatabase.changingRecs, id);
    if (at == -1)
        return;
    qsizetype end = at + id.size();
    while (end < gDatabase.changingRecs.size() && gDatabase.changingRecs.at(end) == u' ')
        ++end;
    // The last piece takes the blanks before it with it.
    while (end == gDatabase.changingRecs.size() && at > 0 && gDatabase.changingRecs.at(at - 1) == u' ')
        --at;
    gDatabase.changingRecs.remove(at, end - at);
    ChangingIndex& index = changingIndex();
    if (index.ids.erase(recordId) > 0)
        noteListInStep(index);
}

bool neUnlockRecord(int32_t recordId)
{
    const int32_t slot = recordId > 0 ? lockSlot(recordId) : -1;
    if (slot < 0)
        return false;
    LockIndex& index = currentLockIndex();
    const int32_t last = gDatabase.recLockCount - 1;
    const RecordLock moved = gDatabase.recLocks[size_t(last)];
    gDatabase.recLocks[size_t(slot)] = moved;
    --gDatabase.recLockCount;
    index.slots.erase(recordId);
    if (slot != last)
        index.slots[moved.RecordId] = slot;
    noteLocksInStep(index);
    neUpdateClientsList();
    return true;
}

bool neLockRecord(int32_t userId, int32_t recordId)
{
    if (recordId <= 0 || lockSlot(recordId) >= 0)
        return false;
    LockIndex& index = currentLockIndex();
    const RecordLock lock{recordId, userId};
    const int32_t slot = gDatabase.recLockCount;
    if (size_t(slot) < gDatabase.recLocks.size())
        gDatabase.recLocks[size_t(slot)] = lock;
    else
        gDatabase.recLocks.push_back(lock);
    ++gDatabase.recLockCount;
    index.slots[recordId] = slot;
    noteLocksInStep(index);
    neUpdateClientsList();
    return true;
}

int32_t neRecordLockHolder(int32_t recordId)
{
    const int32_t slot = lockSlot(recordId);
    return slot < 0 ? -1 : gDatabase.recLocks[size_t(slot)].UserId;
}

// The IDs already listed are read once into a set, so that adding a large selection does not
// search the whole list again for every ID.
void neAddIdsToList(QString& list, const QString& idText)
{
    std::unordered_set<int32_t> listed;
    const bool changing = &list == &gDatabase.changingRecs;
    if (!changing) {
        std::vector<int32_t> parsed;
        int32_t listedCount = 0;
        pvParseIdList(list.trimmed(), parsed, listedCount, QStringLiteral(" "));
        listed.insert(parsed.begin(), parsed.end());
    }
    std::unordered_set<int32_t>& present = changing ? currentChangingIndex().ids : listed;
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(idText.trimmed(), ids, count, QStringLiteral(" "));
    for (int32_t id : ids) {
        if (id == 0 || !present.insert(id).second)
            continue;
        if (!list.isEmpty())
            list += u' ';
        list += QString::number(id);
    }
    if (changing)
        noteListInStep(changingIndex());
}

void neUpdateClientsList() { shareLink().updateClientsList(); }

} // namespace korva
