#include "net/ShareClient.h"

#include "shell/Log.h"
#include "store/RecordLocks.h"

namespace korva {

// Stand-in: no connection can be made yet: the lock table is emptied and the answer is false.
bool netConnect(const QString& address, int32_t port, const QString& userName, const QString& password, bool silent)
{
    Q_UNUSED(userName);
    Q_UNUSED(password);
    Q_UNUSED(silent);
    gRecLocks.clear();
    gRecLockCount = 0;
    txWriteLogLine(QStringLiteral("netConnect ") + address + QLatin1Char(':') + QString::number(port)
                   + QStringLiteral(": sharing is not available"));
    return false;
}

// Stand-in: no connection exists yet.
bool netReadServerDatabase() { return false; }
// Stand-in: no connection exists yet.
void netDisconnect() {}
// Stand-in: no connection exists yet.
void netOnConnectionEnded() {}

} // namespace korva
