#include "store/RecordLocks.h"

#include <QStringList>

namespace korva {

std::vector<RecordLock> gRecLocks;
int32_t gRecLockCount = 0;
QString gChangingRecs;

bool neRecBeingChanged(int32_t recordId)
{
    const QString id = QString::number(recordId);
    const QStringList ids = gChangingRecs.split(u' ', Qt::SkipEmptyParts);
    return ids.contains(id);
}

void neEndRecordChange(int32_t recordId)
{
    QStringList ids = gChangingRecs.split(u' ', Qt::SkipEmptyParts);
    ids.removeAll(QString::number(recordId));
    gChangingRecs = ids.join(u' ');
}

bool neUnlockRecord(int32_t recordId)
{
    if (recordId <= 0)
        return false;
    for (int32_t i = 0; i < gRecLockCount && size_t(i) < gRecLocks.size(); ++i) {
        if (gRecLocks[size_t(i)].RecordId != recordId)
            continue;
        gRecLocks[size_t(i)] = gRecLocks[size_t(gRecLockCount - 1)];
        --gRecLockCount;
        return true;
    }
    return false;
}

} // namespace korva
