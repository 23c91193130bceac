#include "store/RecordLocks.h"

#include "store/Database.h"
#include "store/IdList.h"
#include "store/ShareLink.h"

#include <QStringList>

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

} // namespace

bool neRecBeingChanged(int32_t recordId)
{
    return idPieceAt(gDatabase.changingRecs, QString::number(recordId)) != -1;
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
}

bool neUnlockRecord(int32_t recordId)
{
    if (recordId <= 0)
        return false;
    for (int32_t i = 0; i < gDatabase.recLockCount && size_t(i) < gDatabase.recLocks.size(); ++i) {
        if (gDatabase.recLocks[size_t(i)].RecordId != recordId)
            continue;
        gDatabase.recLocks[size_t(i)] = gDatabase.recLocks[size_t(gDatabase.recLockCount - 1)];
        --gDatabase.recLockCount;
        neUpdateClientsList();
        return true;
    }
    return false;
}

bool neLockRecord(int32_t userId, int32_t recordId)
{
    if (recordId <= 0 || neRecordLockHolder(recordId) != -1)
        return false;
    const RecordLock lock{recordId, userId};
    if (size_t(gDatabase.recLockCount) < gDatabase.recLocks.size())
        gDatabase.recLocks[size_t(gDatabase.recLockCount)] = lock;
    else
        gDatabase.recLocks.push_back(lock);
    ++gDatabase.recLockCount;
    neUpdateClientsList();
    return true;
}

int32_t neRecordLockHolder(int32_t recordId)
{
    for (int32_t i = 0; i < gDatabase.recLockCount && size_t(i) < gDatabase.recLocks.size(); ++i)
        if (gDatabase.recLocks[size_t(i)].RecordId == recordId)
            return gDatabase.recLocks[size_t(i)].UserId;
    return -1;
}

// The IDs already listed are read once into a set, so that adding a large selection does not
// search the whole list again for every ID.
void neAddIdsToList(QString& list, const QString& idText)
{
    std::vector<int32_t> listed;
    int32_t listedCount = 0;
    pvParseIdList(list.trimmed(), listed, listedCount, QStringLiteral(" "));
    std::unordered_set<int32_t> present(listed.begin(), listed.end());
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
}

void neUpdateClientsList() { shareLink().updateClientsList(); }

} // namespace korva
